/*
 * Decides what a drag between two cells does, ending in a request, a call to the item mover, a
 * question for a count, or a refusal. Other modules are asked first through an event; then a
 * source cell without an item goes to `MoveFromEmptyCell` and one with an item to `MoveItem`.
 * `MoveItem` checks the move, announces it, tries the special rules and, when these return
 * `kPassOn`, moves a count of units. Shortcut moves share `state_.displaced_shortcut`, the id of
 * what a drop pushed off the bar, so that a later drag can place it elsewhere.
 */
#include "inventory/hooks/move_hook.h"

#include <algorithm>
#include <array>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hooks/cell_hooks.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/moves/item_moves.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/input_state.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/items.h"
#include "sdk/modules/shortcut_mgr.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr ContainerId kSkillList{44};
constexpr ContainerId kGodSkillList{1971};
/// Holds the god skill that the god-skill list shows.
constexpr ContainerId kGodSkillSource{124};
constexpr ContainerId kSkillPanel{66};
constexpr ContainerId kBarMarks{69};

constexpr TextId kWrongPosition{20007};
constexpr HiddenText kCellTaken = "目标格子已有物品"_hidden;
constexpr HiddenText kNotForTheBar = "该物品不能放入快捷栏"_hidden;
constexpr HiddenText kCannotDrop = "该物品无法丢弃"_hidden;

/// What the tutorial is told of a move.
constexpr int32_t kMovedPet = 3;
// Sent for a pet as well, after `kMovedPet`.
constexpr int32_t kMovedItem = 5;
constexpr int32_t kMountSkillShortcut = 2;
constexpr int32_t kClassSkillShortcut = 16;
constexpr int32_t kMountSkill = 371002;
constexpr std::array kClassSkills = {311002, 321002, 331002};

// These are Windows virtual-key codes, as `IsKeyDown` is given them.
constexpr int kVirtualControl = 0x11;
constexpr int kVirtualShift = 0x10;

bool IsBar(ContainerId id) {
    return id == ContainerId::kShortcutBar;
}

bool IsSkillList(ContainerId id) {
    return id == kSkillList || id == kGodSkillList;
}

// Links are not subtracted here: a stack of 10 with 2 linked and 3 reserved gives 7. A caller that
// must spare linked units has to subtract them itself.
int32_t FreeUnits(IHostItem& item) {
    return item.GetAttribute(ItemAttribute::kStackCount) - item.GetAttribute(ItemAttribute::kReservedCount);
}

// Card definitions keep the limit at another offset than the other kinds. It is read as a signed
// byte, so it cannot exceed 127.
int32_t StackLimitOf(IHostItem& item) {
    const ByteView definition = item.GetDefinition();
    return item.GetKind() == ItemKind::kCard ? definition.I8(561) : definition.I8(576);
}

}  // namespace

int MoveHook::OnCellMove(const CellMoveRecord& record) const {
    const Cell from = record.source;
    const Cell to = record.target;
    // Posted before any lookup, so a listener that answers `kHandled` stops drags from empty cells
    // too.
    const int refused = hub_.PostEvent(events::kItemMoved, from.container, from.slot, to.container, to.slot, 0);
    if (refused == kHandled) return kHandled;

    IItemContainer* source = hub_.GetContainer(from.container);
    // A container that the hub cannot find counts as an empty cell, because such a drag may still
    // have a meaning through its container id alone.
    IHostItem* item = source ? source->GetItem(from.slot) : nullptr;
    if (!item) return MoveFromEmptyCell(record);

    IItemContainer* target = hub_.GetContainer(to.container);
    // An occupied target is acceptable as long as nothing of it is reserved; whether the two items
    // can be combined is decided later.
    const bool target_free = !target || !target->GetItem(to.slot) || HasNoReservation(target, to.slot);
    // The bar is exempt on either side, since a drag there changes a shortcut and takes no units
    // from the stack. Elsewhere a stack of 5 with 3 linked and 2 reserved has nothing to give and
    // stops here.
    if (!(HasFreeUnits(source, from.slot) && target_free) && !IsBar(from.container) && !IsBar(to.container)) {
        return kHandled;
    }
    return MoveItem(record, *item);
}

int MoveHook::MoveItem(const CellMoveRecord& record, IHostItem& item) const {
    // This comes before the rules send any request, so that the id is read while the target cell
    // still holds the old shortcut.
    if (item.GetKind() == ItemKind::kSkillItem && IsBar(record.target.container)) NoteDisplacedShortcut(record, item);
    if (!MayMove(record, item)) return kHandled;
    AnnounceMove(record, item);
    const int result = MoveByRule(record, item);
    if (result != kPassOn) return result;
    return MoveUnits(record, item);
}

void MoveHook::NoteDisplacedShortcut(const CellMoveRecord& record, IHostItem& item) const {
    const int32_t displaced = state_.displaced_shortcut.id;
    // With 60 remembered, dragging 60 itself or dropping onto a cell that holds 60 changes
    // nothing. Dragging 50 onto a cell that holds 70 makes 70 the displaced one, and onto an empty
    // cell it stores 0.
    if (item.GetId() != displaced && TargetItemId(record) != displaced) {
        state_.displaced_shortcut.id = TargetItemId(record);
    }
}

bool MoveHook::MayMove(const CellMoveRecord& record, IHostItem& item) const {
    const Cell to = record.target;
    const int32_t reserved = item.GetAttribute(ItemAttribute::kReservedCount);
    // The first test matters for an item whose stack count is 0: with nothing reserved, 0 >= 0
    // alone would refuse it.
    if (reserved > 0 && reserved >= item.GetAttribute(ItemAttribute::kStackCount)) return false;
    // The ground has no cells to check the slot against, so it must be let through before the
    // container lookup.
    if (to.container == ItemMoves::kGround) return true;
    IItemContainer* target = hub_.GetContainer(to.container);
    return target && to.slot >= 0 && to.slot < target->GetCount();
}

void MoveHook::AnnounceMove(const CellMoveRecord& record, IHostItem& item) const {
    const Cell from = record.source;
    const Cell to = record.target;
    // The answer is ignored: unlike `kItemMoved`, this event cannot stop the move.
    hub_.PostEvent(events::kItemMoveAccepted, from.container, from.slot, to.container, to.slot, 0);
    if (item.GetKind() == ItemKind::kPet) hub_.SendEvent(events::kPlayerAction, kMovedPet, 0, 0, 0);
    hub_.SendEvent(events::kPlayerAction, kMovedItem, 0, 0, 0);
}

int MoveHook::MoveByRule(const CellMoveRecord& record, IHostItem& item) const {
    const Cell from = record.source;
    const Cell to = record.target;
    const bool from_player = IsPlayerItemContainer(from.container);
    if (from_player && item.GetKind() == ItemKind::kEquipment && to.container == ContainerId::kEquipped) {
        // `kPassOn` leaves the actual equipping to `MoveUnits`; this rule just decides whether it
        // may happen.
        return MayEquip(to, item) ? kPassOn : kHandled;
    }
    if (IsPlayerItemContainer(to.container) && from.container == ContainerId::kEquipped) return Unequip(record, item);
    // Must follow the two equipment rules. When it has no case for the move, the later rules and
    // then `MoveUnits` still get it.
    if (from_player && from.container == to.container) {
        const int result = MoveWithinContainer(record, item);
        if (result != kPassOn) return result;
    }
    // Tested before the target, so a drag from one bar cell to another is handled here and never
    // reaches `MoveOntoShortcutBar`.
    if (IsBar(from.container)) return MoveFromShortcutBar(record);
    if (IsBar(to.container)) return MoveOntoShortcutBar(record, item);
    if (to.container == ItemMoves::kGround && from_player && !MayDrop(item)) return kHandled;
    return kPassOn;
}

bool MoveHook::MayEquip(Cell to, IHostItem& item) const {
    auto* equipment = ObjectOf<IEquipItem>(&item);
    // The wrong slot is reported before `CanEquip` is asked. An item without an equipment object
    // gets no message from here and is refused below.
    if (equipment && to.slot != equipment->GetEquipSlot()) {
        services_.ui.ShowMessage(kWrongPosition);
        return false;
    }
    return equipment && equipment->CanEquip(true, true);
}

int MoveHook::Unequip(const CellMoveRecord& record, IHostItem& item) const {
    const Cell to = record.target;
    if (!item.GetItemObject()) return kHandled;
    // A worn item goes only into an empty cell; it is not exchanged with what lies there. Without
    // the item system this test is skipped.
    if (services_.item_system && services_.item_system->GetCell(to)) {
        services_.ui.ShowNotice(kCellTaken);
        return kHandled;
    }
    requests_.SendUnequip(to, record.source.slot);
    return kHandled;
}

int MoveHook::MoveUnits(const CellMoveRecord& record, IHostItem& item) const {
    const int32_t stack = item.GetAttribute(ItemAttribute::kStackCount);
    if (record.count == CellMoveRecord::kNoCount && stack > 1) {
        // A stack of 20 dragged to an empty cell proposes 20, while one dragged to the ground or
        // onto another item proposes 1.
        const bool onto_empty = record.target.container != ItemMoves::kGround && TargetItemId(record) == 0;
        AskCount(record, item, onto_empty ? stack : 1);
        return kHandled;
    }
    // Only a count that was not given means one unit; a count of 0 moves nothing.
    int32_t count = record.count < 0 ? 1 : record.count;
    const int32_t links = item.GetAttribute(ItemAttribute::kLinkCount);
    if (count > links) count -= links;
    return CallMove(record, count);
}

int MoveHook::MoveWithinContainer(const CellMoveRecord& record, IHostItem& item) const {
    const Cell to = record.target;
    IHostItem* target = hub_.GetItemInCell(to.container, to.slot);
    const bool ctrl = services_.input && services_.input->IsKeyDown(kVirtualControl);
    const int32_t stack = item.GetAttribute(ItemAttribute::kStackCount);

    if (target && target->GetDefinition()) {
        // A single reserved unit in the target is enough to refuse, whatever the dragged item is.
        if (target->GetAttribute(ItemAttribute::kReservedCount) > 0) return kHandled;
        const int32_t limit = StackLimitOf(*target);
        const int32_t held = target->GetAttribute(ItemAttribute::kStackCount);
        // A different item, or a stack with no room left, cannot be topped up, so all unreserved
        // units are handed to the mover.
        if (target->GetId() != item.GetId() || held == limit) return CallMove(record, FreeUnits(item));
        if (to.container == ContainerId::kBag && held < limit) {
            // Tops the target up without exceeding its limit: with 25 free units, 90 held and a
            // limit of 99, 9 are sent and the rest stay behind. Ctrl sends a single unit.
            requests_.SendMove(record.source, to, ctrl ? 1 : std::min(FreeUnits(item), limit - held));
            return kHandled;
        }
        // Equal items outside the bag, and a target already above its limit, are left to
        // `MoveUnits`.
        return kPassOn;
    }
    if (!target && stack > 1) {
        if (IItemContainer* bag = hub_.GetContainer(ContainerId::kBag)) bag->MarkCell(to.slot, 0);
        // Ctrl wins over Shift when both are down: Ctrl splits off one unit, Shift asks for the
        // count, and no key moves what is available.
        if (ctrl) {
            requests_.SendMove(record.source, to, 1);
        } else if (services_.input && services_.input->IsKeyDown(kVirtualShift)) {
            AskCount(record, item, stack);
        } else {
            // Linked units stay behind too, unlike in `FreeUnits`: a stack of 10 with 2 linked and
            // 3 reserved sends 5.
            requests_.SendMove(record.source, to,
                               stack - item.GetAttribute(ItemAttribute::kLinkCount) -
                                   item.GetAttribute(ItemAttribute::kReservedCount));
        }
        return kHandled;
    }
    return kPassOn;
}

int MoveHook::MoveFromShortcutBar(const CellMoveRecord& record) const {
    const Cell from = record.source;
    const Cell to = record.target;
    // Dragging a shortcut off the bar removes the shortcut; no item is moved.
    if (!IsBar(to.container)) {
        requests_.SendClearShortcut(from.slot);
        return kHandled;
    }
    if (from.slot == to.slot) return kHandled;
    requests_.SendMoveShortcut(from.slot, to.slot);
    if (IEquipSuitSystem* bar = services_.presets) {
        const int32_t source_mark = bar->FindPresetByKey(from.slot);
        const int32_t target_mark = bar->FindPresetByKey(to.slot);
        if (source_mark > 0) bar->SetPresetKey(from.slot, IEquipSuitSystem::kNoPreset);
        bar->SetPresetKey(to.slot, target_mark);
    }
    if (TargetItemId(record) != 0) state_.displaced_shortcut.id = 0;
    return kHandled;
}

int MoveHook::MoveOntoShortcutBar(const CellMoveRecord& record, IHostItem& item) const {
    const Cell from = record.source;
    const int32_t bar_slot = record.target.slot;
    IShortCutMgr* sets = hub_.GetShortcutMgr();
    // A saved bar takes no new shortcuts, and the drag ends without a notice.
    if (sets && sets->IsBarSaved()) return kHandled;

    IHostItem* skill =
        from.container == kSkillPanel && services_.skills ? services_.skills->GetCellObject(from) : nullptr;
    // A skill that is not active fails this test and falls through to the branches below.
    if (skill && services_.resources && SkillRecord(skill->GetDefinition()).IsActive()) {
        requests_.SendSetShortcut(0, from.container, bar_slot, services_.skills->GetShortcutValue());
    } else if (IsPlayerItemContainer(from.container) && item.GetDefinition().U8(583) != 0) {
        // Byte 583 of the definition must be nonzero for an item to go onto the bar; otherwise the
        // drag ends in the notice.
        requests_.SendSetShortcut(0, from.container, bar_slot, item.GetId());
    } else if (from.container == kBarMarks) {
        requests_.SendClearShortcut(bar_slot);
        if (services_.presets) services_.presets->SetPresetKey(bar_slot, from.slot);
    } else if (from.container == ContainerId::kMounts) {
        requests_.SendSetShortcut(ShortcutSource::kDraggedMount, bar_slot, item.GetId());
    } else {
        services_.ui.ShowNotice(kNotForTheBar);
    }
    return kHandled;
}

bool MoveHook::MayDrop(IHostItem& item) const {
    const ByteView definition = item.GetDefinition();
    // Kinds without a case below keep this value, so they are refused only when they have no
    // definition.
    bool allowed = true;
    switch (item.GetKind()) {
        case ItemKind::kConsumable:
        case ItemKind::kMaterial: allowed = definition.U8(585) != 0; break;
        case ItemKind::kEquipment: allowed = definition.U8(763) != 0; break;
        default: break;
    }
    if (!definition || !allowed) services_.ui.ShowNotice(kCannotDrop);
    return definition && allowed;
}

int MoveHook::CallMove(const CellMoveRecord& record, int32_t count) const {
    // The mover takes the target container before the source container, but the source slot before
    // the target slot. All four are plain positions, so keep this order.
    return moves_.MoveItemBetweenCells(record.target.container, record.source.container, record.source.slot,
                                       record.target.slot, record.drop, count);
}

void MoveHook::AskCount(const CellMoveRecord& record, IHostItem& item, int32_t proposed) const {
    // The eight numbers must match the format in count and order: movable units, proposed count,
    // source cell, target cell, then the drop point.
    services_.ui.Call(UiCallback::kOnOpenNumInput, "%d,%d,%d,%d,%d,%d,%d,%d", FreeUnits(item), proposed,
                      ToNumber(record.source.container), record.source.slot, ToNumber(record.target.container),
                      record.target.slot, record.drop.point.x, record.drop.point.y);
}

int32_t MoveHook::TargetItemId(const CellMoveRecord& record) const {
    IHostItem* target = hub_.GetItemInCell(record.target.container, record.target.slot);
    // Callers take 0 to mean an empty cell.
    return target ? target->GetId() : 0;
}

int MoveHook::MoveFromEmptyCell(const CellMoveRecord& record) const {
    const Cell from = record.source;
    const Cell to = record.target;
    // Skill lists come first. Their skills can go onto the bar; any other target is left to the
    // client.
    if (IsSkillList(from.container)) return IsBar(to.container) ? MoveSkill(record) : kPassOn;
    if (IsBar(from.container) && IsSkillList(to.container)) {
        requests_.SendClearShortcut(from.slot);
        return kHandled;
    }
    if (from == DisplacedShortcut::kCell) return MoveDisplacedShortcut(record);
    if (from.container == kBarMarks && IsBar(to.container)) {
        requests_.SendClearShortcut(to.slot);
        if (services_.presets) services_.presets->SetPresetKey(to.slot, from.slot);
        requests_.SendSetShortcut(ShortcutSource::kBarValue, to.slot, from.slot);
        return kHandled;
    }
    // A bar cell without an item may still carry a mark, so this drag moves marks. Dropping on the
    // same cell does nothing.
    if (IsBar(from.container) && IsBar(to.container))
        return from.slot == to.slot ? kHandled : MoveMarks(from.slot, to.slot);
    // Reached only when the target is neither the bar nor a skill list, so the mark is taken off
    // the bar.
    if (IsBar(from.container)) {
        if (services_.presets) services_.presets->SetPresetKey(from.slot, IEquipSuitSystem::kNoPreset);
        requests_.SendClearShortcut(from.slot);
        return kHandled;
    }
    return kPassOn;
}

int MoveHook::MoveSkill(const CellMoveRecord& record) const {
    int32_t skill_id = 0;
    if (record.source.container == kGodSkillList) {
        IHostItem* god_skill = hub_.GetItemInCell(kGodSkillSource, 0);
        // The list itself does not supply the id; it is read from cell 0 of `kGodSkillSource`, and
        // without an item there the client decides.
        if (!god_skill) return kPassOn;
        skill_id = god_skill->GetId();
    } else if (services_.skills) {
        skill_id = services_.skills->GetSkillId(services_.skills->GetCellSkill(record.source.slot));
    }
    if (skill_id == kMountSkill) hub_.PostEvent(events::kPlayerAction, kMountSkillShortcut);
    if (std::ranges::count(kClassSkills, skill_id) > 0) hub_.PostEvent(events::kPlayerAction, kClassSkillShortcut);
    requests_.SendSetShortcut(ShortcutSource::kSkill, record.target.slot, skill_id);
    // What the bar cell held becomes the displaced shortcut; an empty cell stores 0.
    state_.displaced_shortcut.id = TargetItemId(record);
    return kHandled;
}

int MoveHook::MoveDisplacedShortcut(const CellMoveRecord& record) const {
    DisplacedShortcut& displaced = state_.displaced_shortcut;
    const int32_t target_id = TargetItemId(record);
    // The shortcut requests name a cell of the bar, whatever the drag was let go on.
    const bool onto_bar = IsBar(record.target.container);
    // Dropping 40 onto a bar cell that holds 60 clears the cell, puts 40 there and makes 60 the
    // displaced shortcut, ready for the next drag. An empty cell, or one that already holds 40,
    // ends the chain.
    if (target_id != 0 && target_id != displaced.id) {
        if (onto_bar) {
            requests_.SendClearShortcut(record.target.slot);
            SendDisplacedShortcut(record.target.slot, displaced.id);
        }
        // Overwrites the old id, so it must come after that id has been sent.
        displaced = {.id = target_id, .dragged = true};
        return kPassOn;
    }
    if (record.target.container == ItemMoves::kGround) {
        displaced.id = 0;
        return kHandled;
    }
    if (onto_bar) SendDisplacedShortcut(record.target.slot, displaced.id);
    displaced.id = 0;
    return kPassOn;
}

void MoveHook::SendDisplacedShortcut(int32_t bar_slot, int32_t id) const {
    // Skills are tried first. An id that is neither a known skill nor a skill item sends nothing.
    if (services_.skills && services_.skills->FindSkillEntry(id, 1, 0)) {
        requests_.SendSetShortcut(ShortcutSource::kSkill, bar_slot, id);
        return;
    }
    IHostItem* item = nullptr;
    if (hub_.FindFirstItemDefault(id, &item, nullptr) && item && item->GetKind() == ItemKind::kSkillItem) {
        requests_.SendSetShortcut(ShortcutSource::kBagItem, bar_slot, id);
    }
}

int MoveHook::MoveMarks(int32_t from, int32_t to) const {
    IEquipSuitSystem* bar = services_.presets;
    if (!bar) return kHandled;
    // Both marks are read before either cell is written, or the second would be lost. With mark 7
    // in cell 3 and mark 9 in cell 5, a drag from 3 to 5 leaves 7 in cell 5 and 9 in cell 3. A
    // negative result means no mark, so 0 is a valid one.
    const int32_t source_mark = bar->FindPresetByKey(from);
    const int32_t target_mark = bar->FindPresetByKey(to);
    if (source_mark >= 0) {
        bar->SetPresetKey(from, IEquipSuitSystem::kNoPreset);
        requests_.SendClearShortcut(from);
        bar->SetPresetKey(to, source_mark);
        requests_.SendSetShortcut(ShortcutSource::kBarValue, to, source_mark);
    }
    if (target_mark >= 0) {
        // When both cells had marks, the target now holds the source's, which stays.
        if (source_mark < 0) {
            bar->SetPresetKey(to, IEquipSuitSystem::kNoPreset);
            requests_.SendClearShortcut(to);
        }
        bar->SetPresetKey(from, target_mark);
        requests_.SendSetShortcut(ShortcutSource::kBarValue, from, target_mark);
    }
    return kHandled;
}

}  // namespace orvandel::inventory
