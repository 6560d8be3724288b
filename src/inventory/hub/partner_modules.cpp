// The other modules of the library, as the hub hands them out.

#include "inventory/bars/new_arrival_bar.h"
#include "inventory/bars/shortcut_mgr.h"
#include "inventory/cooldown/cooldown_mgr.h"
#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

ICoolDownMgr2* CHaversack::GetCoolDownMgr() {
    return CCoolDownMgr2::Instance();
}

IShortCutMgr* CHaversack::GetShortcutMgr() {
    return CShortcutMgr::Instance();
}

NewArrivalOffers* CHaversack::NewArrivals() {
    return CNewArrivalBarLogic::Instance();
}

}  // namespace orvandel::inventory
