/*
 * Answers the client's hooks for item cells: how a cell may be shown and dragged, what a press or
 * drop does, which tooltip it has, and what follows from a dialog's answer or a counted move.
 * Press and drop work as a pair through the shared state: a press on equipment remembers the cell,
 * and the drop uses it to announce the opposite change and then forgets it. Each hook returns
 * kHandled or kPassOn, and several fill the caller's record before they return.
 */
#include "inventory/hooks/cell_hooks.h"

#include <algorithm>
#include <array>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/text.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/drawing/cell_painter.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/moves/item_moves.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/skills.h"
#include "sdk/client/trade.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_other.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/item.h"
#include "sdk/modules/items.h"
#include "sdk/modules/shortcut_mgr.h"

namespace orvandel::inventory {
namespace {

// For this list and the next, OnCellState decides by the container alone, whether or not the cell
// holds an item. Cells of both lists cannot be dragged.
constexpr std::array kInfoCells = {12, 13, 51, 52, 55, 84, 116, 1204};
constexpr std::array kShownCells = {23, 86, 1680, 1681, 1682};
/// Their items stay where they are.
constexpr std::array kFixedCells = {8, 30, 31, 32, 45, 46, 47, 80, 82, 83};
constexpr ContainerId kSkillPanel{66};
constexpr ContainerId kPresetItems{67};
constexpr ContainerId kPetSlots{10};
constexpr ContainerId kGemSlots{81};
constexpr ContainerId kTipPrimary{1204};
constexpr ContainerId kTipSecondary{84};
constexpr ContainerId kHiddenTips{115};
constexpr ContainerId kFixedTip{116};
constexpr ContainerId kLockedSlots{1960};

constexpr HiddenText kTogglePickPanel = "ItemPickPanel"_hidden;
constexpr HiddenText kNextBagCellHint = "点击此处开启此背包格"_hidden;
constexpr HiddenText kLaterBagCellHint = "点击此处开启此格之前的所有背包格"_hidden;
constexpr HiddenText kClosedPetCellHint = "此宠物栏尚未开启"_hidden;
constexpr HiddenText kEmptyPetCellHint = "可放入宠物"_hidden;
constexpr HiddenText kFixedTipText = "将物品拖放至此"_hidden;
constexpr HiddenText kPetSlotTip = "经验 %d / %d"_hidden;

constexpr TextId kCannotUseWithoutValue{24695};

enum class CuePlay : int32_t { kPressed = 2, kReleased = 3 };

/// The sub-codes of the questions that the client asks on behalf of the hub.
enum AnswerCode : int32_t { kUseWithValue = 30, kUseAsked = 29, kUseMarked = 31, kReserveActivation = 44 };

/// The pets' experience rows: 150 entries of 52 bytes behind a byte.
constexpr int kPetLevels = 150;
constexpr size_t kPetLevelSize = 52;

template <class Ids>
bool IsIn(const Ids& ids, ContainerId id) {
    return std::ranges::count(ids, ToNumber(id)) > 0;
}

// Leaves flag_d, the count and the item kind alone; OnCellState gives those their starting values.
void SetFlags(CellStateRecord& record, bool a, bool b, bool draggable, bool e) {
    record.flag_a = a;
    record.flag_b = b;
    record.draggable = draggable;
    record.SetFlagE(e);
}

/// Copies a text into a tooltip's buffer, cut at its end.
int CopyTip(TipRequest& record, const char* text) {
    CopyText(record.text, sizeof record.text, TextOrEmpty(text));
    return kHandled;
}

}  // namespace

// Linked and reserved units both count as taken. In a stack of 10 with 3 linked, 6 reserved leave
// one free, and 7 reserved leave none. An empty cell or a null container gives false.
bool HasFreeUnits(IItemContainer* container, int32_t slot) {
    IHostItem* item = container ? container->GetItem(slot) : nullptr;
    return item && item->GetAttribute(ItemAttribute::kLinkCount) + item->GetAttribute(ItemAttribute::kReservedCount) <
                       item->GetAttribute(ItemAttribute::kStackCount);
}

// Stricter than HasFreeUnits: a stack of 10 with 1 linked unit still has free units but fails
// here. An empty cell also gives false, so false does not prove that something is reserved.
bool HasNoReservation(IItemContainer* container, int32_t slot) {
    IHostItem* item = container ? container->GetItem(slot) : nullptr;
    return item &&
           item->GetAttribute(ItemAttribute::kLinkCount) + item->GetAttribute(ItemAttribute::kReservedCount) <= 0;
}

int CellHooks::OnCellState(CellStateRecord& record) const {
    // The defaults are written first, so that the record is complete on each early return,
    // including the one for a negative container or slot.
    record.count = 1;
    record.item_kind = -1;
    SetFlags(record, false, false, false, false);
    record.flag_d = 0;
    const Cell cell = record.cell;
    if (ToNumber(cell.container) < 0 || cell.slot < 0) return kPassOn;
    IItemContainer* container = hub_.GetContainer(cell.container);
    IHostItem* item = container ? container->GetItem(cell.slot) : nullptr;

    if (IsIn(kInfoCells, cell.container)) return SetFlags(record, true, true, false, false), kHandled;
    if (IsIn(kShownCells, cell.container)) return SetFlags(record, false, true, false, false), kHandled;
    if (cell.container == DisplacedShortcut::kCell.container)
        return SetFlags(record, false, false, true, true), kHandled;
    if (cell.container == kSkillPanel) return SetFlags(record, true, true, true, true), kHandled;
    // Must come before the test for an empty cell, because a shortcut without an item can still
    // show a preset.
    if (cell.container == ContainerId::kShortcutBar) return StateOfShortcut(record, item);
    if (!item) return StateOfEmptyCell(record);

    const int32_t reserved = item->GetAttribute(ItemAttribute::kReservedCount);
    // A negative reserved count is taken as 0, so the shown count never exceeds the stack: 10 with
    // 3 reserved shows 7, and 10 with -1 shows 10.
    record.count = item->GetAttribute(ItemAttribute::kStackCount) - std::max(reserved, 0);
    record.item_kind = ToNumber(item->GetKind());
    const bool trading = services_.npc_trade && services_.npc_trade->IsBusy();
    const bool draggable = HasFreeUnits(container, cell.slot) && !trading && !IsIn(kFixedCells, cell.container);
    SetFlags(record, true, true, draggable, true);
    return kHandled;
}

// The cell's slot serves as the key for finding a preset. A cell with neither item nor preset
// shows nothing, and a saved bar keeps its cells from being dragged. The count and kind keep the
// defaults from OnCellState.
int CellHooks::StateOfShortcut(CellStateRecord& record, IHostItem* item) const {
    IEquipSuitSystem* bar = services_.presets;
    const bool shows = item || (bar && bar->FindPresetByKey(record.cell.slot) >= 0);
    IShortCutMgr* sets = hub_.GetShortcutMgr();
    SetFlags(record, true, shows, shows && !(sets && sets->IsBarSaved()), true);
    return kHandled;
}

int CellHooks::StateOfEmptyCell(CellStateRecord& record) const {
    const Cell cell = record.cell;
    if (cell.container == ContainerId::kBag) {
        IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
        // A cell that can still be bought gets flag_b, yet the event is passed on as for any other
        // empty bag cell.
        if (bag && kMainBag.CellsToBuy(cell.slot, bag->GetCount()) > 0) SetFlags(record, false, true, false, false);
        return kPassOn;
    }
    if (cell.container == ContainerId::kPets) {
        const bool closed = IsClosedPetCell(cell.slot);
        return SetFlags(record, closed, true, false, closed), kHandled;
    }
    if (cell.container == containers::kPetSkills || cell.container == kGemSlots) {
        return SetFlags(record, true, false, false, true), kHandled;
    }
    if (cell.container == kPetSlots) return SetFlags(record, true, true, false, false), kHandled;
    if (cell.container == kLockedSlots) return SetFlags(record, false, true, false, false), kHandled;
    return kPassOn;
}

// Only slots 3 and 4 can be closed. With 3 open cells both are closed, with 4 only slot 4 is, and
// with 5 neither. A missing container counts as 0 open cells, which closes both.
bool CellHooks::IsClosedPetCell(int32_t slot) const {
    IItemContainer* pets = hub_.GetContainer(ContainerId::kPets);
    const int32_t open = pets ? pets->GetCount() : 0;
    return (slot == 3 && open <= 3) || (slot == 4 && open <= 4);
}

int32_t CellHooks::SoundCueOf(IHostItem& item) const {
    if (item.GetKind() == ItemKind::kEquipment) return EquipDefinition(item.GetDefinition()).SoundCue();
    const bool has_consumable_layout = LayoutOf(item.GetKind()) == DefinitionLayout::kConsumable;
    return has_consumable_layout ? ConsumableDefinition(item.GetDefinition()).SoundCue() : 0;
}

// Null has several meanings here: the item is not equipment, it was pressed in the equipped
// container itself, or nothing is worn in its slot.
IHostItem* CellHooks::WornInPlaceOf(IHostItem& item, ContainerId pressed_in) const {
    auto* equipment = ObjectOf<IEquipItem>(&item);
    if (!equipment || pressed_in == ContainerId::kEquipped) return nullptr;
    return hub_.GetItemInCell(ContainerId::kEquipped, equipment->GetEquipSlot());
}

int CellHooks::OnCellPress(const CellRecord& record) const {
    // A drag is under way. If the dragged item still lies in its cell under the same id, the press
    // only resets the cursor. If the item has gone or changed, the old drag is ended and the press
    // goes on as a new one. Without drag information the drag ends and the press stops here.
    if (hub_.QueryDragState() != 0) {
        const CellRecord* drag = hub_.QueryDragInfo();
        if (!drag) return hub_.EndItemDrag(), kPassOn;
        IHostItem* dragged = hub_.GetItemInCell(drag->cell.container, drag->cell.slot);
        if (dragged && dragged->GetId() == hub_.QueryDragState()) return services_.ui.ResetCursor(), kPassOn;
        hub_.EndItemDrag();
    }
    IHostItem* item = hub_.GetItemInCell(record.cell.container, record.cell.slot);
    if (!item) return kPassOn;

    hub_.PostEvent(events::kPlayItemCue, SoundCueOf(*item), CuePlay::kPressed, 0, 0, 0);
    services_.ui.InvokeByName(kTogglePickPanel);
    auto* equipment = ObjectOf<IEquipItem>(item);
    // Everything so far, the sound and the panel, applies to any item; the rest is only for pieces
    // that have an equipment slot.
    if (!equipment || equipment->GetEquipSlot() == kNoSlot) return kPassOn;

    // Kept for OnCellDrop, which looks the item up again through this cell.
    state_.pressed = {.cell = record.cell, .position = equipment->GetEquipSlot()};
    IHostItem* worn = WornInPlaceOf(*item, record.cell.container);
    if (const int32_t pressed_for = ModuleIdOf(services_.equip_other); pressed_for != kNoModuleId) {
        hub_.SendToKernel(pressed_for, events::kEquipmentPressed);
    }
    hub_.SendEvent(events::kEquipmentChanged, item, record.cell.container != ContainerId::kEquipped ? 1 : 0, worn, 0);
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    return kPassOn;
}

int CellHooks::OnCellDrop(const CellRecord& record) const {
    // Cleared before the item is looked up, so the position is reset even when the drop finds an
    // empty cell. The pressed cell itself is cleared only at the end.
    state_.pressed.position = kNoSlot;
    IHostItem* item = hub_.GetItemInCell(record.cell.container, record.cell.slot);
    if (!item) return kPassOn;

    hub_.PostEvent(events::kPlayItemCue, SoundCueOf(*item), CuePlay::kReleased, 0, 0, 0);
    DisplacedShortcut& displaced = state_.displaced_shortcut;
    if (record.cell == DisplacedShortcut::kCell) {
        // The first drop on this cell after a drag only takes the mark off and keeps the shortcut.
        // A drop without the mark clears the shortcut's id.
        if (displaced.dragged) {
            displaced.dragged = false;
        } else {
            displaced.id = 0;
        }
    }
    const Cell pressed = state_.pressed.cell;
    IHostItem* pressed_item = hub_.GetItemInCell(pressed.container, pressed.slot);
    if (pressed_item && pressed_item->GetKind() == ItemKind::kEquipment) {
        // The flag is the reverse of the one sent by the press: a piece pressed in the bag gives 1
        // on the press and 0 here, and a worn piece gives 0 and then 1.
        hub_.SendEvent(events::kEquipmentChanged, pressed_item, pressed.container == ContainerId::kEquipped ? 1 : 0,
                       WornInPlaceOf(*pressed_item, pressed.container), 0);
    }
    state_.pressed.cell = kNoCell;
    hub_.PostEvent(events::kItemNotice);
    return kPassOn;
}

int CellHooks::OnCellTooltip(TipRequest& record) const {
    const Cell cell = record.cell;
    if (cell.container == kPresetItems || cell.container == kHiddenTips) return kPassOn;
    IHostItem* item = hub_.GetItemInCell(cell.container, cell.slot);
    if (item && item->GetKind() == ItemKind::kSkill && services_.skills) {
        ISkillEntry* skill = services_.skills->FindSkillEntry(item->GetId(), 1, 0);
        // The tooltip then comes from the skill entry's own item. If there is no entry or it has
        // no item, the item in the cell is kept.
        if (skill && skill->GetHostItem()) item = skill->GetHostItem();
    }
    if (!item && cell.container == containers::kSample) item = painter_.SampleItem();

    // An item without an object is treated like an empty cell and falls through to the texts
    // below.
    if (IItem* object = item ? item->GetItemObject() : nullptr) {
        return CopyTip(record, object->GetTipText(&record, cell.container == ContainerId::kShortcutBar, 0));
    }
    return WriteEmptyCellTip(record);
}

int CellHooks::WriteEmptyCellTip(TipRequest& record) const {
    const Cell cell = record.cell;
    switch (ToNumber(cell.container)) {
        case ToNumber(ContainerId::kBag): {
            IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
            const int32_t open = bag ? bag->GetCount() : 0;
            // Slots count from 0, so the slot equal to the number of open cells is the next one to
            // open. With 40 open, slot 40 gets the first hint, and slots from 41 up to the largest
            // bag get the second.
            if (bag && cell.slot == open) CopyTip(record, kNextBagCellHint);
            if (bag && cell.slot > open && cell.slot < kMaxBagSlots) CopyTip(record, kLaterBagCellHint);
            return kHandled;
        }
        case ToNumber(ContainerId::kPets): {
            // Tested before the occupancy, since a closed cell would otherwise be described as
            // ready for a pet.
            if (IsClosedPetCell(cell.slot)) return CopyTip(record, kClosedPetCellHint);
            IItemContainer* pets = hub_.GetContainer(ContainerId::kPets);
            if (pets && !pets->IsOccupied(cell.slot)) return CopyTip(record, kEmptyPetCellHint);
            return kPassOn;
        }
        case ToNumber(containers::kPetSkills): return kHandled;
        case ToNumber(kPetSlots): return WritePetSlotTip(record);
        case ToNumber(kTipSecondary):
        case ToNumber(kTipPrimary): {
            ITipObjectService* tips = services_.tip_objects;
            ITipObject* tip = !tips                           ? nullptr
                              : cell.container == kTipPrimary ? tips->GetPrimary()
                                                              : tips->GetSecondary();
            // Without a tip object the request still counts as handled, and its text is left as it
            // was.
            return tip ? CopyTip(record, tip->GetTipText()) : kHandled;
        }
        case ToNumber(kFixedTip): return CopyTip(record, kFixedTipText);
        default: return kPassOn;
    }
}

// Describes the pet in the slot that the player's GetContainerOwner gives, not an item in the cell
// that was asked about. Without a player or such a pet, no text is written.
int CellHooks::WritePetSlotTip(TipRequest& record) const {
    IActor* player = LocalPlayer(services_.actors);
    IHostItem* pet = player ? hub_.GetItemInCell(ContainerId::kPets, player->GetContainerOwner()) : nullptr;
    if (!pet) return kHandled;
    const ByteView definition = definitions_.Tables().pets.FindRow(pet->GetId());
    const ByteView levels = definitions_.Tables().pet_levels.FindRow(definition.I32(603));
    const ByteView instance = pet->GetInstanceRecord();
    const int entry = instance.I16(38);
    // Entries count from 1, and the range is checked before an offset is made from the number.
    if (!levels || entry < 1 || entry > kPetLevels) return kHandled;
    // The added 1 steps over the leading byte: entry 1 starts at 1, entry 2 at 53, and entry 150
    // at 52 * 149 + 1 = 7749.
    const ByteView level = levels.Sub(kPetLevelSize * (entry - 1) + 1, kPetLevelSize);
    FormatString(record.text, sizeof record.text, kPetSlotTip, instance.I32(40), level.I32(4));
    return kHandled;
}

// The box style is tested first, because the expired-item question takes its cell from the shared
// state and has no dialog code to choose by. The other questions use the cell and code that come
// with the answer.
int CellHooks::OnDialogAnswer(const DialogAnswer& answer) const {
    const bool yes = answer.answer == DialogAnswer::kYes;
    if (answer.style == BoxStyle::kExpiredItem) {
        // Only an explicit no stops here; any other answer goes on to the drop.
        if (answer.answer == DialogAnswer::kNo) return kPassOn;
        const Cell expired = state_.questions.expired;
        IItem* object = services_.item_system ? services_.item_system->GetItemObject(expired) : nullptr;
        hub_.SendEvent(events::kItemTimerEnded, object);
        int32_t code = ToNumber(expired.container);
        int32_t slot = expired.slot;
        int32_t page = ItemRequests::kNoPage;
        // Rewrites the container, slot and page in place for the request, so the item object has
        // to be fetched by the original cell beforehand.
        hub_.MapContainerCodeInPlace(&code, &slot, &page);
        if (IHostItem* item = object ? object->GetHostItem() : nullptr) {
            // Drops the whole stack. Without an item object the timer event has still been sent,
            // with a null object, but no request follows.
            requests_.SendDrop({ContainerId{code}, slot}, page, item->GetAttribute(ItemAttribute::kStackCount),
                               ItemRequests::kAnyPlace);
        }
        return kPassOn;
    }
    if (answer.style != BoxStyle::kYesNo) return kPassOn;
    switch (answer.dialog_code) {
        case kUseWithValue:
            // A yes uses the item only with a value other than 0; a yes with 0 shows a message
            // instead, and a no does nothing.
            if (yes && answer.value != 0) requests_.SendPlainUse(answer.cell, 0, 0);
            if (yes && answer.value == 0) services_.ui.ShowMessage(kCannotUseWithoutValue);
            return kHandled;
        case kUseAsked:
            if (yes) requests_.SendPlainUse(answer.cell, 0, 0);
            return kHandled;
        case kUseMarked:
            // The mark comes off whatever the answer is, so a refusal does not leave the cell
            // marked.
            if (IItemContainer* bag = hub_.GetContainer(ContainerId::kBag)) bag->MarkCell(answer.cell.slot, 0);
            if (yes) requests_.SendPlainUse(answer.cell, 0, 0);
            return kHandled;
        case kReserveActivation:
            // The slot of the answer's cell carries the reserve to activate, not a place in the
            // bag.
            if (yes && services_.reserve) services_.reserve->RequestActivate(answer.cell.slot);
            return kHandled;
        default: return kPassOn;
    }
}

int CellHooks::OnCellMoveCount(const CountedMoveRecord& record) const {
    // The arguments are interleaved: target container, source container, source slot, target slot.
    // The two containers share a type and so do the slots, so a swapped pair would still compile
    // and move the wrong item.
    moves_.MoveItemBetweenCells(record.target.container, record.source.container, record.source.slot,
                                record.target.slot, {.point = record.drop}, record.count);
    return kHandled;
}

}  // namespace orvandel::inventory
