// The factories of the library Haversack.

#include "inventory/hub/haversack.h"

#include "framework/factory.h"
#include "inventory/bars/new_arrival_bar.h"
#include "inventory/bars/shortcut_mgr.h"
#include "inventory/cooldown/cooldown_mgr.h"
#include "inventory/overlays/overlay_painter.h"

ORVANDEL_FACTORY(CreateHaversack, orvandel::inventory::CHaversack)
ORVANDEL_FACTORY(CreateCoolDownMgr2, orvandel::inventory::CCoolDownMgr2)
ORVANDEL_FACTORY(CreateShortcutMgr, orvandel::inventory::CShortcutMgr)
ORVANDEL_FACTORY(CreateNewArrivalBarLogic, orvandel::inventory::CNewArrivalBarLogic)
ORVANDEL_FACTORY(CreateItemDrawLastLogic, orvandel::inventory::CItemDrawLastLogic)
