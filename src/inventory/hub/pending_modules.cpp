#include "inventory/cooldown/cooldown_mgr.h"
#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

ICoolDownMgr2* CHaversack::GetCoolDownMgr() {
    return CCoolDownMgr2::Instance();
}

IShortCutMgr* CHaversack::GetShortcutMgr() {
    return {};
}

}  // namespace orvandel::inventory
