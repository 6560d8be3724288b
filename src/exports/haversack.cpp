// The factories of the library Haversack.

#include "framework/factory.h"
