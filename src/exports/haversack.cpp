// The factories of the library Haversack.

#include "inventory/hub/haversack.h"

#include "framework/factory.h"
#include "inventory/cooldown/cooldown_mgr.h"

ORVANDEL_FACTORY(CreateHaversack, orvandel::inventory::CHaversack)
ORVANDEL_FACTORY(CreateCoolDownMgr2, orvandel::inventory::CCoolDownMgr2)
