// The factories of the library Gatehouse.

#include "framework/factory.h"
