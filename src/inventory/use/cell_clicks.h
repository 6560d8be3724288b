#pragma once

#include <cstdint>

#include "inventory/hub/hub_parts.h"
#include "sdk/client/hook_records.h"

namespace orvandel {
class IHaversack;
class IHostItem;
class LuaCall;
}  // namespace orvandel

namespace orvandel::inventory {

class ItemRequests;
class TargetedUse;
class UseChecks;
class UseDispatch;
struct HubState;
struct Services;

/// What a click on a cell does in the hub: lock or unlock it, use the item on the cursor on it, put its link into the
/// chat, or offer the closed cells of the two bags for sale.
class CellClicks {
public:
    struct Parts : HubParts {
        TargetedUse& targeted;
        UseDispatch& dispatch;
    };

    explicit CellClicks(const Parts& parts) : parts_(parts) {}

    int OnCellClick(const CellRecord& record);

    // The scripts' ends of the drag and of the lock cursor.
    int EndItemDragFromScript(LuaCall& call);
    int UseTimeLockFromScript(LuaCall& call);
    int CancelTimeLockFromScript(LuaCall& call);

private:
    int ClickTimeLock(bool lock, const CellRecord& record) const;
    void InsertItemLink(const CellRecord& record) const;
    bool OfferBagCells(const CellRecord& record) const;
    bool OfferGodSkillBagCells(const CellRecord& record) const;

    Parts parts_;
};

/// The text id of the reason why the item may not be locked or unlocked, or 0.
int32_t CheckTimeLockable(IHaversack& hub, IHostItem& item, bool lock);

/// The price of one cell of the god-skill bag, by its index.
uint32_t GodSkillCellPrice(int32_t index);

}  // namespace orvandel::inventory
