// The factories of the library Forgeworks.

#include "framework/factory.h"
