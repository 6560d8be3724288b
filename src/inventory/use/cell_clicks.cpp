/*
 * Leads a click on a cell through a chain of modes, of which the first that applies wins: the lock
 * cursor, a drag, the Ctrl key. Only a click that none of them takes can use a shortcut cell or
 * bring up an offer of closed bag cells. The lock mode and the sizes of the offers live in the
 * shared `HubState`, and the script functions at the end switch the modes off from outside.
 */
#include "inventory/use/cell_clicks.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lua_call.h"
#include "framework/numbers.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/queries/item_values.h"
#include "inventory/requests/item_requests.h"
#include "inventory/use/targeted_use.h"
#include "inventory/use/use_dispatch.h"
#include "sdk/client/input_state.h"
#include "sdk/client/remind_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/hp_mp_container.h"

namespace orvandel::inventory {
namespace {

constexpr ContainerId kReserveCells{109};
/// The containers whose click keeps the client's own cursor.
constexpr int32_t kCursorKeepingContainers[] = {1,  3,  7,  24, 25,  26,   27,   39,   40,   41,   42,
                                                43, 44, 66, 68, 105, 1800, 1801, 1802, 1870, 1970, 1971};
constexpr uint32_t kPricePerBagCell = 1000;
constexpr int32_t kBagCellItems[] = {20726011, 20726012};

constexpr TextId kNotLockableHere{20772};
constexpr TextId kNotLockable{20773};
constexpr TextId kNotUnlockable{54154};
constexpr TextId kLockQuestion{54155};
constexpr TextId kStackInUse{54158};
constexpr TextId kOfferBagCells{51030};
constexpr TextId kOfferGodSkillCells{51113};
constexpr TextId kTooLittleForCells{55450};
constexpr HiddenText kItemIdFormat = "%d"_hidden;
constexpr HiddenText kLinkFormat = "/[WPI=%d&%d]"_hidden;
constexpr size_t kLinkSize = 1024;

/// The kinds whose link the chat can show.
constexpr ItemKind kLinkedKinds[] = {ItemKind::kConsumable, ItemKind::kEquipment, ItemKind::kPet,
                                     ItemKind::kTaskItem,   ItemKind::kMaterial,  ItemKind::kCard,
                                     ItemKind::kSkillItem,  ItemKind::kMount,     ItemKind::kPetEgg,
                                     ItemKind::kTrump,      ItemKind::kSpirit};

bool KeepsCursor(ContainerId container) {
    return std::ranges::find(kCursorKeepingContainers, ToNumber(container)) != std::end(kCursorKeepingContainers);
}

bool IsLockableContainer(ContainerId container) {
    return container == ContainerId::kBag || IsStoragePage(container) || IsRentedStoragePage(container);
}

}  // namespace

// The first four cells cost nothing. From there the price climbs by 200,000 a cell, from 500,000
// at index 4 to 2,700,000 at index 15; index 16 costs 3,000,000 and each later one 5,000,000.
uint32_t GodSkillCellPrice(int32_t index) {
    if (index < 4) return 0;
    if (index <= 15) return static_cast<uint32_t>(index) * 200'000 - 300'000;
    return index == 16 ? 3'000'000 : 5'000'000;
}

// Unlocking asks only whether the item is locked now. For locking, the order of the tests decides
// which reason the player reads: a stack of 2 is reported as not lockable even if it is locked
// already.
int32_t CheckTimeLockable(IHaversack& hub, IHostItem& item, bool lock) {
    const TimeLimitState state = hub.GetTimeLimitState(&item);
    if (!lock) return state == TimeLimitState::kLocked ? 0 : ToNumber(kNotUnlockable);
    const int32_t stack = item.GetAttribute(ItemAttribute::kStackCount);
    if (!DefinitionAllowsLocking(&item) || stack > 1) return ToNumber(kNotLockable);
    if (state == TimeLimitState::kLocked) return ToNumber(TextId::kItemLocked);
    // Added in 64 bits, so that two large counts cannot overflow. A single item with one reserved
    // and no links gives 1 <= 1 and is in use.
    const int64_t taken =
        int64_t{item.GetAttribute(ItemAttribute::kReservedCount)} + item.GetAttribute(ItemAttribute::kLinkCount);
    return stack <= taken ? ToNumber(kStackInUse) : 0;
}

int CellClicks::OnCellClick(const CellRecord& record) {
    const Services& services = parts_.services;
    HubState& state = parts_.state;
    // Comes before the drag and the Ctrl key, so that a click made to lock an item can neither use
    // it nor link it.
    if (state.lock_cursor != LockCursorMode::kNone) {
        services.ui.ResetCursor();
        ClickTimeLock(state.lock_cursor == LockCursorMode::kLock, record);
        return 1;
    }
    if (parts_.targeted.IsDragging()) {
        // A drag may be on while its item can no longer be found; the click then just ends the
        // drag.
        if (parts_.targeted.DraggedItem()) {
            parts_.targeted.UseDraggedItemOn(record);
            services.ui.ResetCursor();
        } else {
            parts_.targeted.EndItemDrag();
        }
        return 0;
    }
    // Must stay ahead of the shortcut bar below, or a Ctrl click there would use the item as well
    // as link it.
    if (services.input && services.input->IsKeyDown(virtual_keys::kCtrl)) {
        InsertItemLink(record);
        services.ui.ResetCursor();
        return 1;
    }
    // The use of a shortcut cell depends on this test too: with the shortcut bar among the
    // cursor-keeping containers, a click on it would no longer use anything.
    if (!KeepsCursor(record.cell.container)) {
        services.ui.ResetCursor();
        if (record.cell.container == ContainerId::kShortcutBar) parts_.dispatch.UseShortcutCell(record);
    }
    if (OfferBagCells(record) || OfferGodSkillBagCells(record)) return 1;
    return 0;
}

// The click names a cell of the container on show, while the number of open cells comes from the
// one that holds the items. False means that there is nothing to sell here, and the next offer
// gets its turn.
bool CellClicks::OfferBagCells(const CellRecord& record) const {
    if (record.cell.container != kMainBag.shown_in) return false;
    IItemContainer* bag = ContainerOf(parts_.services.item_system, kMainBag.held_in);
    const int32_t cells = bag ? kMainBag.CellsToBuy(record.cell.slot, bag->GetCount()) : 0;
    if (cells == 0) return false;
    parts_.state.offered_bag_cells = cells;
    char first[255];
    char second[255];
    FormatString(first, sizeof first, kItemIdFormat, kBagCellItems[0]);
    FormatString(second, sizeof second, kItemIdFormat, kBagCellItems[1]);
    // The arguments have to match the five places of the format in type and order: price, cells,
    // both item ids as text, and the cells again. For 3 cells the first two are 3000 and 3.
    parts_.services.ui.ShowText(RemindMode::kDefault, kOfferBagCells, "%d %d %s %s %d",
                                static_cast<int32_t>(cells * kPricePerBagCell), cells, static_cast<const char*>(first),
                                static_cast<const char*>(second), cells);
    return true;
}

bool CellClicks::OfferGodSkillBagCells(const CellRecord& record) const {
    if (record.cell.container != kGodSkillBag.shown_in) return false;
    IItemContainer* bag = ContainerOf(parts_.services.item_system, kGodSkillBag.held_in);
    const int32_t cells = bag ? kGodSkillBag.CellsToBuy(record.cell.slot, bag->GetCount()) : 0;
    if (cells == 0) return false;
    uint64_t cost = 0;
    // Adds up the cells from the first closed one to the clicked one, since each has its own
    // price. With 5 cells open, a click on slot 6 costs 700,000 + 900,000 = 1,600,000.
    for (int32_t index = bag->GetCount(); index <= record.cell.slot; ++index) cost += GodSkillCellPrice(index);
    parts_.state.offered_god_skill_cells = cells;
    const Ui& ui = parts_.services.ui;
    if (static_cast<uint32_t>(parts_.hub.GetCurrencyD()) < cost) {
        ui.ShowText(RemindMode::kDefault, kTooLittleForCells, "%d", cells);
        // Withdrawn again, so that no offer stands that the player cannot pay for. The click still
        // counts as handled.
        parts_.state.offered_god_skill_cells = 0;
    } else {
        ui.ShowText(RemindMode::kDefault, kOfferGodSkillCells, "%d %d", static_cast<int32_t>(cost), cells);
    }
    ui.ResetCursor();
    return true;
}

int CellClicks::ClickTimeLock(bool lock, const CellRecord& record) const {
    const Services& services = parts_.services;
    if (!IsLockableContainer(record.cell.container)) {
        services.ui.ShowMessage(kNotLockableHere);
        return 0;
    }
    IHostItem* item = parts_.hub.GetItemInCell(record.cell.container, record.cell.slot);
    if (!item || !item->GetItemObject() || !services.ui.script_host || !services.ui.remind) return 1;
    // A refusal is itself the id of the text to show, and 0 lets the click go on. The lock mode
    // stays set after a refusal.
    if (const int32_t refusal = CheckTimeLockable(parts_.hub, *item, lock)) {
        services.ui.ShowMessage(TextId{refusal});
        return 1;
    }
    // Locking first puts a question to the player, with the cell attached to it, and ends the
    // mode. Unlocking sends its request at once.
    if (lock) {
        parts_.state.lock_cursor = LockCursorMode::kNone;
        services.ui.remind->Ask(RemindMode::kDefault, kLockQuestion, record.cell, "%d", item->GetId());
    } else {
        parts_.requests.SendTimeUnlock(record.cell);
    }
    return 1;
}

// A link names a container and a slot, so a cell that merely stands for an item elsewhere is first
// traced to the place where the item lies.
void CellClicks::InsertItemLink(const CellRecord& record) const {
    IHostItem* item = parts_.hub.GetItemInCell(record.cell.container, record.cell.slot);
    if (!item) return;
    ItemKind kind = item->GetKind();
    int32_t container = ToNumber(record.cell.container);
    int32_t slot = record.cell.slot;
    const bool counted = kind == ItemKind::kConsumable || kind == ItemKind::kSkillItem || kind == ItemKind::kMount;
    if (record.cell.container == ContainerId::kShortcutBar && counted) {
        const int32_t counted_in = item->GetAttribute(ItemAttribute::kCountedIn);
        // A source of 0 stands for the bag.
        const ContainerId source = counted_in == 0 ? ContainerId::kBag : ContainerId{counted_in};
        IHostItem* found = nullptr;
        int32_t found_slot = kNoSlot;
        const bool has = parts_.hub.FindFirstItemById(item->GetId(), source, &found, &found_slot);
        // An item that has run out still gets a link, with container -1 and the slot of the
        // shortcut cell: slot 5 gives "/[WPI=-1&5]".
        container = has ? ToNumber(source) : -1;
        if (has) slot = found_slot;
    } else if (record.cell.container == kReserveCells && parts_.services.reserve) {
        container = ToNumber(ContainerId::kBag);
        slot = parts_.services.reserve->GetActiveBagSlot();
        // The reserve's cell holds only a reference: the bead in the bag that the link names decides.
        IHostItem* bead = parts_.hub.GetItemInCell(ContainerId::kBag, slot);
        if (bead) kind = bead->GetKind();
    }
    // Tested last, because the kind may have been replaced by that of the bead.
    if (std::ranges::find(kLinkedKinds, kind) == std::end(kLinkedKinds)) return;
    char link[kLinkSize];
    FormatString(link, sizeof link, kLinkFormat, container, slot);
    parts_.services.ui.Call(UiCallback::kOnInsertUrlText, "'%s'", static_cast<const char*>(link));
}

int CellClicks::EndItemDragFromScript(LuaCall& call) {
    // Read before the drag is ended, as the script is told whether one was on when it called.
    const bool dragging = parts_.targeted.IsDragging();
    parts_.targeted.EndItemDrag();
    return call.Return(dragging ? 1 : 0);
}

int CellClicks::UseTimeLockFromScript(LuaCall& /*call*/) {
    parts_.state.lock_cursor = LockCursorMode::kNone;
    return 0;
}

int CellClicks::CancelTimeLockFromScript(LuaCall& /*call*/) {
    parts_.state.lock_cursor = LockCursorMode::kNone;
    return 0;
}

}  // namespace orvandel::inventory
