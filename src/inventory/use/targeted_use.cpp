/*
 * Carries a use of one item on another from the pick to the request. The drag state in
 * parts_.state keeps the item id and source cell between the steps, and an id of 0 means that
 * nothing is held. BeginTargetedUse fills it and UseDraggedItemOn reads it without clearing it.
 * EndItemDrag resets it after a cancel, after a reply that ends the pick, or when the source cell
 * no longer holds the item. Rows of the rule table decide which pairs are allowed, and supply the
 * cursor, the warnings and the confirmation question.
 */
#include "inventory/use/targeted_use.h"

#include "framework/numbers.h"
#include "framework/tables.h"
#include "framework/text.h"
#include "framework/ui.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "inventory/tracking/tracked_items.h"
#include "inventory/use/use_checks.h"
#include "sdk/client/companions.h"
#include "sdk/client/script_host.h"
#include "sdk/ids/events.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kTargetRuleTable{105};
constexpr size_t kRefusalSize = 128;
constexpr int32_t kPetEquipmentSubtype = 232;
/// The body of message 31: its operation byte, and the operation that ends a pick.
constexpr size_t kOperationAt = 2;
constexpr uint8_t kPickEnded = 1;

// These numbers are compared with the condition byte of a rule row, so they must keep matching the
// table. A kind not listed here, 0 included, passes for any item.
enum class Condition : int {
    kLevelBelow = 1,
    kLockState = 2,
    kEquipmentType = 3,
    kExpiry = 4,
    kRefinable = 5,
    kBound = 6,
    kContainer = 7,
    kHasDurability = 8,
    kMaxDurability = 9,
    kWorn = 10,
    kBodyType = 11,
    kExtraDurability = 12,
};

/// The subtype that the rules compare, which each layout keeps in a place of its own.
int TargetSubtype(IHostItem& item) {
    const ByteView definition = item.GetDefinition();
    switch (item.GetKind()) {
        case ItemKind::kEquipment: return definition.I16(37);
        case ItemKind::kPet: return definition.I16(19);
        case ItemKind::kCard: return definition.I16(556);
        default: return UseDefinitionOf(item).Subtype();
    }
}

char CategoryOf(IHostItem& item) {
    return UseDefinitionOf(item).Category();
}

// The first nonzero field decides alone, in the order category, subtype, item id. A row with both
// a category and a subtype is therefore matched by category, and its subtype is not read. A row
// with all three at 0 matches nothing.
bool MatchesSource(const ItemTargetRule& rule, ConsumableDefinition source) {
    if (rule.SourceCategory() != 0) return rule.SourceCategory() == source.Category();
    if (rule.SourceSubtype() != 0) return rule.SourceSubtype() == source.Subtype();
    return rule.SourceItemId() != 0 && rule.SourceItemId() == source.Id();
}

// Uses the same first-nonzero order as MatchesSource, but starts from the most specific field: a
// row that names an item id does not fall back to the subtype when the id differs.
bool MatchesTarget(const ItemTargetRule& rule, IHostItem& target, ItemInstanceRecord record) {
    if (rule.TargetItemId() != 0) return rule.TargetItemId() == target.GetId();
    if (rule.TargetSubtype() != 0) return rule.TargetSubtype() == TargetSubtype(target);
    return rule.TargetInstanceByte() != 0 && rule.TargetInstanceByte() == record.Bytes().U8(9);
}

/// Whether the equipment passes one condition that only equipment can fail.
bool PassesEquipment(Condition kind, int32_t value, IEquipItem& equipment) {
    switch (kind) {
        case Condition::kLevelBelow: return equipment.GetRecordedLevel() < value;
        case Condition::kEquipmentType: {
            const int type = equipment.GetDefinition().Bytes().U8(36);
            // Value 1 refuses types 5 and 6, value 2 refuses type 6 and value 3 refuses type 5.
            // Any other value passes.
            if (value == 1) return type != 5 && type != 6;
            if (value == 2) return type != 6;
            return value != 3 || type != 5;
        }
        case Condition::kRefinable: {
            const bool refinable = equipment.GetDefinition().IsRefinable();
            // Any value but 1 demands equipment that is not refinable. The four conditions below
            // differ: they ask for opposite things with 0 and 1, and let other values pass.
            return value == 1 ? refinable : !refinable;
        }
        case Condition::kHasDurability:
            if (value == 0) return equipment.HasDurability();
            return value != 1 || !equipment.HasDurability();
        case Condition::kMaxDurability:
            if (value == 0) return equipment.GetMaxDurability() != 0;
            return value != 1 || equipment.GetMaxDurability() == 0;
        case Condition::kWorn:
            if (value == 0) return equipment.GetDurability() == equipment.GetMaxDurability();
            return value != 1 || equipment.GetDurability() < equipment.GetMaxDurability();
        case Condition::kBodyType:
            if (value == 0) return equipment.GetRequirementByte40() == 0;
            return value != 1 || equipment.GetRequirementByte40() != 0;
        default: return true;
    }
}

// The value is a mask of refused places: 1 for the bag, 4 for storage pages, 2 for other
// containers. A value of 5 thus refuses the bag and storage but accepts the rest. Container 0 gets
// past the mask 2 test.
bool PassesContainer(int32_t value, ContainerId container) {
    if (container == ContainerId::kBag) return (value & 1) == 0;
    if (IsStoragePage(container)) return (value & 4) == 0;
    return container == ContainerId{0} || (value & 2) == 0;
}

}  // namespace

bool TargetedUse::IsDragging() const {
    return parts_.state.drag.item_id != 0;
}

IHostItem* TargetedUse::DraggedItem() const {
    if (!IsDragging()) return nullptr;
    const Cell cell = parts_.state.drag.source.cell;
    IHostItem* item = parts_.hub.GetItemInCell(cell.container, cell.slot);
    // The cell may have been emptied or refilled since the pick, so the id is compared before the
    // item is trusted to be the one picked.
    return item && item->GetId() == parts_.state.drag.item_id ? item : nullptr;
}

int TargetedUse::BeginTargetedUse(const CellRecord* record, IHostItem& item) {
    Cell cell = record ? record->cell : Cell{ContainerId{0}, 0};
    const ConsumableDefinition definition = UseDefinitionOf(item);
    const int answer = parts_.hub.SendEvent(events::kItemUsedOn, &item, &cell, CategoryOf(item), definition.Subtype());
    // An answer of 1 puts the item on the cursor even when no rule names it. With any other answer
    // a rule for the source is needed, and without one that answer goes back to the caller and the
    // drag state stays as it was.
    if (answer != 1 && !FindTargetRule(nullptr, item, ContainerId{0})) return answer;
    parts_.state.drag.item_id = item.GetId();
    parts_.state.drag.source = record ? *record : CellRecord{};
    return 1;
}

void TargetedUse::EndItemDrag() {
    CellRecord& source = parts_.state.drag.source;
    IHostItem* item = parts_.hub.GetItemInCell(source.cell.container, source.cell.slot);
    const char category = item ? CategoryOf(*item) : 0;
    const int subtype = item ? UseDefinitionOf(*item).Subtype() : 0;
    // The event goes out before the reset, because `source` refers into the drag state that the
    // next line clears. If the cell is now empty, the event carries a null item with category and
    // subtype 0.
    parts_.hub.SendEvent(events::kPickEnded, item, &source.cell, category, subtype);
    parts_.state.drag = {};
}

ItemTargetRule TargetedUse::FindTargetRule(IHostItem* target, IHostItem& source_item, ContainerId container) const {
    const Table rules(parts_.services.resources, kTargetRuleTable);
    const ConsumableDefinition source = UseDefinitionOf(source_item);
    if (!rules || !source) return ItemTargetRule(ByteView());
    std::string_view refusal;
    const ItemInstanceRecord record(target ? target->GetInstanceRecord() : ByteView());
    if (target && !record) return ItemTargetRule(ByteView());

    for (int32_t index = 0; index < rules.GetRowCount(); ++index) {
        const ItemTargetRule rule(rules.GetRow(index));
        if (!MatchesSource(rule, source)) continue;
        // Without a target the first row for the source is enough, and neither conditions nor
        // refusal texts are looked at.
        if (!target) return rule;
        if (MatchesTarget(rule, *target, record)) {
            const std::optional<std::string_view> failure = CheckTargetConditions(rule, *target, container);
            if (!failure) return rule;
            // A failed row does not end the search, since a later row may still allow the pair.
            // The text kept is that of the last row that refused, and it is shown only if no row
            // passes.
            refusal = *failure;
        } else if (parts_.services.ui.remind) {
            refusal = rule.ConditionText(0);
        }
    }
    refusal = CutText(refusal, kRefusalSize - 1);
    // The view points into a table row and need not end in a zero byte, so it is copied into a
    // string for the call.
    if (!refusal.empty()) parts_.services.ui.ShowLiteral(std::string(refusal).c_str());
    return ItemTargetRule(ByteView());
}

std::optional<std::string_view> TargetedUse::CheckTargetConditions(const ItemTargetRule& rule, IHostItem& target,
                                                                   ContainerId container) const {
    for (int index = 0; index < ItemTargetRule::kConditionCount; ++index) {
        if (!PassesCondition(rule.ConditionKind(index), rule.ConditionValue(index), target, container)) {
            return rule.ConditionText(index);
        }
    }
    return std::nullopt;
}

bool TargetedUse::PassesCondition(int kind, int32_t value, IHostItem& target, ContainerId container) const {
    const ItemInstanceRecord record(target.GetInstanceRecord());
    switch (Condition{kind}) {
        case Condition::kLockState: {
            const TimeLimitState state = parts_.hub.GetTimeLimitState(&target);
            if (value == 1) return state == TimeLimitState::kNone;
            if (value == 2) return state != TimeLimitState::kUnlocking;
            return value != 3 || state != TimeLimitState::kLocked;
        }
        case Condition::kExpiry:
            // Passing false keeps the expiry check from opening its message box while rules are
            // merely compared.
            if (value == 1) return !parts_.hub.CheckItemExpired(&target, false);
            return value != 2 || parts_.hub.CheckItemExpired(&target, false);
        case Condition::kBound:
            if (!record) return true;
            return value == 0 ? record.IsBound() : !record.IsBound();
        case Condition::kContainer: return PassesContainer(value, container);
        case Condition::kExtraDurability: {
            if (!record) return true;
            const int32_t extra = record.ExtraDurability();
            // Fails only when both parts hold. With a value of 3 and an extra of 5, a record value
            // of 10,005 fails and 10,004 passes. The sum is taken in 64 bits so that a large extra
            // cannot overflow.
            return !(extra >= value && int64_t{record.Value()} >= int64_t{extra} + 10'000);
        }
        default: {
            // The other conditions ask what only equipment has; anything else passes them.
            auto* equipment = dynamic_cast<IEquipItem*>(target.GetItemObject());
            return !equipment || PassesEquipment(Condition{kind}, value, *equipment);
        }
    }
}

int TargetedUse::UseDraggedItemOn(const CellRecord& record) {
    IHostItem* source = DraggedItem();
    IHostItem* target = parts_.hub.GetItemInCell(record.cell.container, record.cell.slot);
    if (!source || !source->GetDefinition() || !target) return 0;
    Cell source_cell = parts_.state.drag.source.cell;
    Cell target_cell = record.cell;
    // An answer of 1 stops the use before any rule is searched or refusal shown. The cells passed
    // are local copies, and the same copies go into the request below.
    if (parts_.hub.SendEvent(events::kPickTargetChosen, source, &source_cell, target, &target_cell) == 1) return 0;
    const ItemTargetRule rule = FindTargetRule(target, *source, record.cell.container);
    if (!rule) return 0;

    int32_t page = ItemRequests::kNoPage;
    if (UseDefinitionOf(*source).Subtype() == kPetEquipmentSubtype && parts_.services.pet_equipment) {
        page = parts_.services.pet_equipment->GetCurrentPage();
    }
    parts_.tracked.TrackWarnings(target->GetGuid(), rule.Warnings());
    IRemindSystem* remind = parts_.services.ui.remind;
    // With a question to ask, no request is sent here: the player's answer goes to
    // parts_.confirmed, which gets both cells. If there is no remind system, the request goes out
    // without the question.
    if (remind && rule.ConfirmationText() != 0) {
        remind->AskWithCallback(RemindMode::kDefault, TextId{rule.ConfirmationText()}, parts_.confirmed, source_cell,
                                target_cell, "%s", parts_.hub.GetColoredItemNameText(target->GetId()));
        return 1;
    }
    if (target_cell.container == ContainerId::kMountPanel) {
        parts_.requests.SendUseOnMount(source_cell, target_cell, page);
    } else {
        parts_.requests.SendUseOnCell(source_cell, target_cell, page);
    }
    return 1;
}

int TargetedUse::OnCellCursor(CursorRecord& record) {
    IScriptHost* host = parts_.services.ui.script_host;
    if (IsDragging() && host) {
        IHostItem* item = DraggedItem();
        // The item has left its cell, so the pick is ended here, and the lock cursor is not
        // considered in this call.
        if (!item) {
            EndItemDrag();
            return 0;
        }
        if (const ItemTargetRule rule = FindTargetRule(nullptr, *item, ContainerId{0})) {
            record.chosen = 1;
            host->SetCursorMode(std::string(rule.CursorName()).c_str());
            return 1;
        }
    }
    const LockCursorMode mode = parts_.state.lock_cursor;
    if (mode == LockCursorMode::kNone) return 0;
    record.chosen = 1;
    parts_.services.ui.SetCursorMode(mode == LockCursorMode::kLock ? "Lock" : "UnLock");
    return 1;
}

int TargetedUse::OnCellCancel() {
    // One cancel ends one thing: the lock cursor goes first, and a held item stays until the next
    // cancel.
    if (parts_.state.lock_cursor != LockCursorMode::kNone) {
        parts_.state.lock_cursor = LockCursorMode::kNone;
    } else if (IsDragging()) {
        EndItemDrag();
    }
    return 0;
}

int TargetedUse::OnItemActionReply(const HostEvent& event) {
    // The drag test keeps EndItemDrag from sending its event when nothing was picked. The message
    // is passed on in either case.
    if (event.Body().U8(kOperationAt) == kPickEnded && IsDragging()) EndItemDrag();
    return kPassOn;
}

}  // namespace orvandel::inventory
