#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

ICoolDownMgr2* CHaversack::GetCoolDownMgr() {
    return {};
}

IShortCutMgr* CHaversack::GetShortcutMgr() {
    return {};
}

}  // namespace orvandel::inventory
