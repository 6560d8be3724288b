// The factories of the library Haversack.

#include "inventory/hub/haversack.h"

#include "framework/factory.h"

ORVANDEL_FACTORY(CreateHaversack, orvandel::inventory::CHaversack)
