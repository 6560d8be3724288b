// The factories of the library Mainspring.

#include "framework/factory.h"
