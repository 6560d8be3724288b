// What the scripts may do with items, with the bag and the storages, and with the item panels.

#include <algorithm>

#include "framework/hidden_text.h"
#include "framework/lua_call.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/cells/cell_selection.h"
#include "inventory/cells/containers.h"
#include "inventory/hooks/move_hook.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/hub/use_outlets.h"
#include "inventory/requests/item_requests.h"
#include "inventory/scripts/item_scripts.h"
#include "sdk/client/actors.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/skills.h"
#include "sdk/client/trade.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TextId kTooLittleHp{20311};
constexpr TextId kBuyBagSlots{20827};
constexpr int32_t kBagSlotsPrice = 500;
constexpr int32_t kSecondSlotsBought = 6;
constexpr HiddenText kUnlockPanel = "ItemUnlockPanel"_hidden;
// Page 0 covers cells 0 to 59 and page 2 covers cells 120 to 179.
constexpr int32_t kBagPageCells = 60;
constexpr int32_t kShowBagSize = 1;

/// Gives back the last argument as the result, as the scripts expect of these functions; nil when there is none.
int ReturnLastArgument(LuaCall& call) {
    // A returned 1 tells Lua that the top of the stack is the result, so the last argument goes
    // back without being pushed again. A value left on the stack before this runs would be
    // returned in its place.
    return call.Count() > 0 ? 1 : call.Return(nullptr);
}

// Reads two arguments in a row, the container and then the slot. A move therefore has its source
// in arguments 1 and 2, its target in 3 and 4, and its count in 5.
Cell CellAt(LuaCall& call, int first) {
    return {ContainerId{call.Int(first)}, call.Int(first + 1)};
}

// The small panel's switches need this check because a missing argument reads as 0, which would
// otherwise count as switching off.
bool IsOneInteger(LuaCall& call) {
    return call.Count() == 1 && call.IsNumber(1);
}

}  // namespace

int ItemScripts::lua_Item_MoveCell(LuaCall& call) const {
    CellMoveRecord record{.source = CellAt(call, 1), .target = CellAt(call, 3), .count = call.Int(5)};
    parts_.move_hook.OnCellMove(record);
    return ReturnLastArgument(call);
}

int ItemScripts::lua_Item_UseCell(LuaCall& call) const {
    parts_.use.UseCell(CellAt(call, 1), 0, 0, 0);
    return ReturnLastArgument(call);
}

// Changes the player's target around a single UseItem call. The item id also serves as the key of
// the skill record.
int ItemScripts::lua_Item_UseSkillItemOnTarget(LuaCall& call) const {
    const int32_t target = call.Int(1);
    const int32_t item_id = call.Int(2);
    const Services& services = parts_.services;
    const SkillRecord skill(services.skills ? services.skills->GetSkillRecord(item_id) : ByteView());
    // Without a skill record the check is skipped and the use goes on. With a cost of 50, 49 HP
    // stops the use with a warning and 50 HP lets it through.
    if (skill && LocalPlayerAttribute(services.actors, ActorAttribute::kHp) < skill.HpCost()) {
        const std::string name(skill.Name());
        services.ui.ShowText(RemindMode::kWarning, kTooLittleHp, "%s", name.c_str());
        return 0;
    }
    IActorMgr* actors = services.actors;
    // This id is read before the target changes and is set back after the use. An early return
    // added between the two SetTarget calls would leave the script's target in place.
    const int32_t saved = actors ? actors->GetCurrentActorId() : 0;
    if (actors) actors->SetTarget(target);
    parts_.hub.UseItem(item_id, 0, ContainerId::kNone, 0, 0, 0, 0);
    if (actors) actors->SetTarget(saved);
    return 0;
}

int ItemScripts::lua_Item_PutNewItemInCell(LuaCall& call) const {
    // A call with any other number of arguments gives false and does not reach the hub.
    if (call.Count() != 4) return call.Return(false);
    return call.Return(parts_.hub.PutNewItemInCell(call.Int(1), call.Int(2), ContainerId{call.Int(3)}, call.Int(4)));
}

int ItemScripts::lua_Item_PutItemReference(LuaCall& call) const {
    if (call.Count() != 6) return call.Return(false);
    return call.Return(parts_.hub.PutItemReference(ContainerId{call.Int(1)}, call.Int(2), call.Int(3),
                                                   ContainerId{call.Int(4)}, call.Int(5), call.Int(6)));
}

int ItemScripts::lua_Item_SetCellLimit(LuaCall& call) const {
    // The script gets its last argument back whether or not the limit was set, so the result does
    // not report a wrong argument count or a container that was not found.
    if (call.Count() == 3) {
        if (IItemContainer* container = Container(ContainerId{call.Int(1)}, call.Int(2))) {
            container->SetCellLimit(call.Int(3));
        }
    }
    return ReturnLastArgument(call);
}

int ItemScripts::lua_Item_ReleaseUseLink(LuaCall& /*call*/) const {
    const int32_t slot = parts_.use.LinkedUseSlot();
    IItemContainer* bag = Container(ContainerId::kBag);
    // The linked slot is checked against the bag's present size: with 60 cells, slots 0 to 59
    // pass, and a negative slot means that nothing is cleared.
    IHostItem* item = bag && slot >= 0 && slot < bag->GetCount() ? bag->GetItem(slot) : nullptr;
    if (item) item->SetAttribute(ItemAttribute::kLinkCount, 0);
    return 0;
}

int ItemScripts::lua_Item_ReleaseReservedCell(LuaCall& /*call*/) const {
    parts_.hub.ReleaseReservedCell();
    return 0;
}

int ItemScripts::lua_Item_ToggleUseMode(LuaCall& /*call*/) const {
    ToggleItemMode(parts_.state, parts_.services.ui);
    return 0;
}

int ItemScripts::lua_Item_ToggleUnlockMode(LuaCall& /*call*/) const {
    LockCursorMode& mode = parts_.state.lock_cursor;
    // The reference writes straight into the shared hub state. A second call leaves the unlock
    // mode, while a call in another mode replaces that mode; the panel is invoked only on the way
    // in.
    if (mode == LockCursorMode::kUnlock) {
        mode = LockCursorMode::kNone;
        return 0;
    }
    mode = LockCursorMode::kUnlock;
    parts_.services.ui.InvokeByName(kUnlockPanel);
    return 0;
}

int ItemScripts::lua_Item_RefreshBagSize(LuaCall& call) const {
    HubState& state = parts_.state;
    // Only 1 shows the size; a missing argument reads as 0 and hides it. The flag is stored even
    // when there is no bag to report.
    state.bag_shown = call.Int(1) == kShowBagSize;
    IItemContainer* bag = Container(ContainerId::kBag);
    if (state.bag_shown && bag) {
        parts_.services.ui.Call(UiCallback::kOnSetBagSlotCount, "%d,%d,%d", bag->GetCount(), state.bag_bonus,
                                kMaxBagSlots);
    }
    return 0;
}

int ItemScripts::lua_Item_SetBagPage(LuaCall& call) const {
    parts_.state.bag_page = call.Int(1);
    return 0;
}

int ItemScripts::lua_Item_ArrangeBag(LuaCall& call) const {
    // One argument, whatever its value, arranges the whole bag, for which -1 and -1 stand in place
    // of a range. Any other count, none included, arranges just the current page.
    if (call.Count() == 1) {
        parts_.hub.ArrangeContainer(ContainerId::kBag, -1, -1);
        return 0;
    }
    // The page comes unchecked from a script, so the product is formed in 64 bits and then brought
    // into the 32-bit range. Page 2 gives cells 120 to 179; page 100,000,000 would overflow 32
    // bits.
    const int64_t first = int64_t{parts_.state.bag_page} * kBagPageCells;
    parts_.hub.ArrangeContainer(ContainerId::kBag, Saturate<int32_t>(first),
                                Saturate<int32_t>(first + kBagPageCells - 1));
    return 0;
}

int ItemScripts::lua_Item_RentPortableStorage(LuaCall& call) const {
    const int32_t amount = call.Int(1);
    // A missing argument reads as 0 and so opens the dialog instead of sending a request.
    if (amount <= 0) {
        parts_.services.ui.Call(UiCallback::kOnOpenPortableStorageBuyDlg, "%d,%d", 0, 0);
    } else {
        parts_.requests.SendBuyPortableStorage(amount);
    }
    return ReturnLastArgument(call);
}

int ItemScripts::lua_Item_OpenPortableStorage(LuaCall& /*call*/) const {
    const Services& services = parts_.services;
    const HubState& state = parts_.state;
    const int32_t now = ServerNow(services.sync).seconds;
    IActor* player = LocalPlayer(services.actors);
    const int32_t right = player ? player->GetStorageRight() : 0;
    // The purchase dialog appears only when the rent, the grant and the player's storage right all
    // fail. A rent that ends exactly now has expired: at second 1000, an expiry of 1000 fails and
    // 1001 passes.
    if (state.storage_rent.expiry <= now && !state.storage_granted && right <= 0) {
        services.ui.Call(UiCallback::kOnOpenPortableStorageBuyDlg, "%d,%d", 0, 1);
    } else if (services.portable_storage) {
        // The storage gets the rent's expiry even when the grant or the right gave access, so that
        // time may already have passed.
        services.portable_storage->Open(state.storage_rent.expiry);
    }
    return 0;
}

int ItemScripts::lua_Item_AskBuyBagSlots(LuaCall& /*call*/) const {
    // This only shows the offer with its price; no request leaves here.
    parts_.services.ui.ShowText(RemindMode::kOffer, kBuyBagSlots, "%d", kBagSlotsPrice);
    return 0;
}

int ItemScripts::lua_Item_BuySlotsKind2(LuaCall& /*call*/) const {
    parts_.requests.SendBuySecondSlots(kSecondSlotsBought);
    return 0;
}

int ItemScripts::lua_ClearRClickItemID(LuaCall& /*call*/) const {
    // Nothing fills the right-click record any more; the scripts still call this.
    return 0;
}

int ItemScripts::lua_PutClearResult(LuaCall& /*call*/) const {
    parts_.selection.SetObject(nullptr);
    return 0;
}

int ItemScripts::lua_PutClearEquipPack(LuaCall& call) const {
    IItemContainer* panel = parts_.selection.Panel();
    const int32_t cell = call.Int(1);
    // The index comes from a script, so it is checked against the panel's size before the cell is
    // cleared.
    if (panel && cell >= 0 && cell < panel->GetCount()) panel->ClearCell(cell);
    return 0;
}

int ItemScripts::lua_PutUnlockEuip(LuaCall& call) const {
    parts_.selection.ReleaseSelectedCell(call.Int(1));
    return 0;
}

int ItemScripts::lua_PutGetPutItemCommIdx(LuaCall& call) const {
    return call.Return(parts_.selection.SlotAt(call.Int(1)));
}

int ItemScripts::SmallUI_Lua_SetDoing(LuaCall& call) const {
    if (IsOneInteger(call)) parts_.use.SetSmallPanelDoing(call.Int(1) == 1);
    return 0;
}

int ItemScripts::SmallUI_Lua_Show(LuaCall& call) const {
    if (IsOneInteger(call)) parts_.use.ShowSmallPanel(call.Int(1) == 1);
    return 0;
}

int ItemScripts::SmallUI_Lua_UnLockItem(LuaCall& /*call*/) const {
    parts_.use.UnmarkSmallPanelItem();
    return 0;
}

int ItemScripts::SmallUI_Lua_ClearUI(LuaCall& /*call*/) const {
    parts_.use.ClearSmallPanel();
    return 0;
}

int ItemScripts::SmallUI_Lua_Exec(LuaCall& /*call*/) const {
    parts_.use.RunSmallPanel();
    return 0;
}

}  // namespace orvandel::inventory
