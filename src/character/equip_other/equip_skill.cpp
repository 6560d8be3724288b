/*
 * Takes a skill tool, scissors or rubbing, from its use to the request that applies it to a piece
 * of equipment. `OnItemUsedOn` arms the tool and remembers its cell, `OnPickTargetChosen` checks
 * the chosen target and asks the player, and `OnMessageBoxAnswer` sends the request after a yes.
 * The armed state lives in `armed_`, `mode_` and `tool_`, while each question has its own record,
 * `scissors_` or `rubbing_`. `Disarm` clears only the armed state, so a question stays answerable
 * after the pick has ended.
 */
#include "character/equip_other/equip_skill.h"

#include "equipment/shared/equip_request.h"
#include "sdk/client/actors.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/item_system.h"
#include "sdk/client/network.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/text_ids.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/records/definitions.h"

namespace orvandel::character {
namespace {

constexpr int kScissorsSubtype = 47;
constexpr int kOtherScissorsSubtype = 49;
constexpr int kRubbingSubtype = 48;

constexpr TextId kScissorsNeedFreeCell{20829};
constexpr TextId kNoSkillToCut{51003};
constexpr TextId kScissorsNeedEquipment{51004};
constexpr TextId kRubOverSkill{51005};
constexpr TextId kRubOntoPlain{51006};
constexpr TextId kRubbingNeedsEquipment{51007};
constexpr TextId kTargetIsWorn{51008};
constexpr TextId kCutSkill{51009};
constexpr TextId kCannotActNow{51025};

constexpr GuardCode kSkillToolGuard{21};
constexpr uint8_t kUseItem = 2;
constexpr uint8_t kUseOnCell = 5;
constexpr int kNameSize = 32;

// Null, an item of another kind and a consumable without a definition all give `kNone`, so callers
// need no test of their own.
SkillTool ToolOf(IHostItem* item) {
    if (!item || item->GetKind() != ItemKind::kConsumable) return SkillTool::kNone;
    const ConsumableDefinition definition(item->GetDefinition());
    if (!definition) return SkillTool::kNone;
    switch (definition.Subtype()) {
        case kScissorsSubtype:
        case kOtherScissorsSubtype: return SkillTool::kScissors;
        case kRubbingSubtype: return SkillTool::kRubbing;
        default: return SkillTool::kNone;
    }
}

// The item must not be null, but its object may be missing or not equipment; the result is then
// empty data, which tests false.
EquipData InstanceDataOf(IHostItem* item) {
    auto* equip = dynamic_cast<IEquipItem*>(item->GetItemObject());
    return equip ? equip->GetInstanceData() : EquipData();
}

// Not the opposite of `LacksSkill`: without instance data both are false.
bool CarriesSkill(IHostItem* item) {
    const EquipData data = InstanceDataOf(item);
    return data && data.SkillId() != 0;
}

/// Known to carry no skill: its instance data says so.
bool LacksSkill(IHostItem* item) {
    const EquipData data = InstanceDataOf(item);
    return data && data.SkillId() == 0;
}

}  // namespace

// The name serves both as the UI command that starts the pick and as the cursor mode, so the two
// must share it.
const char* CEquipSkill::CursorName() const {
    switch (mode_) {
        case SkillTool::kScissors: return "ArmSkillScissors";
        case SkillTool::kRubbing: return "ArmSkillRubbings";
        default: return "Normal";
    }
}

int CEquipSkill::OnItemUsedOn(const HostEvent& event) {
    IHostItem* item = event.p1.As<IHostItem>();
    const Cell* cell = event.p2.As<const Cell>();
    const SkillTool tool = ToolOf(item);
    if (tool == SkillTool::kNone || !cell) return kPassOn;
    if (tool == SkillTool::kScissors) {
        IItemContainer* bag = services_.hub ? services_.hub->GetContainer(ContainerId::kBag) : nullptr;
        // Only the scissors need a free bag cell. A refusal leaves before the members are written,
        // so a tool armed earlier stays armed.
        if (!bag || bag->GetFreeCount() == 0) {
            services_.ui.ShowMessage(kScissorsNeedFreeCell);
            return kPassOn;
        }
    }
    armed_ = true;
    mode_ = tool;
    tool_ = *cell;
    tool_extra_ = -1;
    services_.ui.InvokeByName(CursorName());
    return kHandled;
}

int CEquipSkill::OnCursorQuery(CursorRecord& record) const {
    if (!armed_) return kPassOn;
    record.chosen = 1;
    services_.ui.SetCursorMode(CursorName());
    return kHandled;
}

int CEquipSkill::OnPickTargetChosen(const HostEvent& event) {
    const Cell* target = event.p4.As<const Cell>();
    // A refused target passes the event on and leaves the tool armed. An accepted one does not
    // disarm it either; that is left to the end of the pick.
    if (!armed_ || !target || !CheckTarget(*target)) return kPassOn;
    if (services_.hub) services_.hub->EndItemDrag();
    return kHandled;
}

bool CEquipSkill::CheckTarget(Cell target) {
    if (!services_.actors || !services_.ui.script_host || !services_.ui.remind) return false;
    if (services_.actors->IsActionBlocked()) {
        services_.ui.ShowMessage(kCannotActNow);
        return false;
    }
    // Comes before the target is judged, so a refused target resets the cursor as well.
    services_.ui.ResetCursor();
    IHostItem* item = services_.hub ? services_.hub->GetItemInCell(target.container, target.slot) : nullptr;
    return mode_ == SkillTool::kScissors ? CheckScissorsTarget(target, item) : CheckRubbingTarget(target, item);
}

// Returns true only once the question is open. Other kinds of item are refused first, then
// anything in the worn container; an empty cell elsewhere is refused without a message.
bool CEquipSkill::CheckScissorsTarget(Cell target, IHostItem* item) {
    if (item && item->GetItemObject()) {
        if (item->GetKind() != ItemKind::kEquipment) {
            services_.ui.ShowMessage(kScissorsNeedEquipment);
            return false;
        }
        if (target.container != ContainerId::kEquipped) {
            if (!CarriesSkill(item)) {
                services_.ui.ShowMessage(kNoSkillToCut);
                return false;
            }
            services_.ui.ShowMessage(kCutSkill);
            // The cells are copied because `Disarm` may clear `tool_` before the player answers.
            scissors_ = {tool_, tool_extra_, target, -1};
            return true;
        }
    }
    // Reached for worn equipment and also for an empty worn cell.
    if (target.container == ContainerId::kEquipped) services_.ui.ShowMessage(kTargetIsWorn);
    return false;
}

bool CEquipSkill::CheckRubbingTarget(Cell target, IHostItem* item) {
    if (item && item->GetItemObject()) {
        if (item->GetKind() != ItemKind::kEquipment) {
            services_.ui.ShowMessage(kRubbingNeedsEquipment);
            return false;
        }
        if (target.container != ContainerId::kEquipped) {
            // The tool is looked up again, since its cell may hold something else by now. The hub
            // needs no test, as `item` could only have come from it.
            IHostItem* tool = services_.hub->GetItemInCell(tool_.container, tool_.slot);
            IItem* tool_object = tool && tool->GetKind() == ItemKind::kConsumable ? tool->GetItemObject() : nullptr;
            if (!tool_object) return false;
            char name[kNameSize] = {};
            char color[kNameSize] = {};
            tool_object->GetNameAndColor(name, kNameSize, color, kNameSize);
            // Without its instance data the target may carry a skill, so the question warns of one.
            const TextId question = LacksSkill(item) ? kRubOntoPlain : kRubOverSkill;
            // The name and colour shown are those of the tool, not of the target.
            services_.ui.ShowText(RemindMode::kHint, question, "%s%s/C00", color, name);
            rubbing_ = {tool_, tool_extra_, target, -1};
            return true;
        }
    }
    if (target.container == ContainerId::kEquipped) services_.ui.ShowMessage(kTargetIsWorn);
    return false;
}

// The text id of the question tells which record the answer belongs to. Both rubbing questions
// share one, and an answer other than 1 is consumed without sending.
int CEquipSkill::OnMessageBoxAnswer(const HostEvent& event) {
    const TextId question{event.p1.Int()};
    PendingAction* action = question == kCutSkill                                    ? &scissors_
                            : question == kRubOverSkill || question == kRubOntoPlain ? &rubbing_
                                                                                     : nullptr;
    if (!action) return kPassOn;
    if (event.p2.Int() == 1 && services_.actors) Send(*action);
    return kHandled;
}

// The caller must have checked `services_.actors`, which is used here without a test.
void CEquipSkill::Send(PendingAction& action) const {
    if (!services_.ui.remind) return;
    // Asked again although `CheckTarget` did so, because the player's state may have changed while
    // the question was open.
    if (services_.actors->IsActionBlocked()) {
        services_.ui.ShowMessage(kCannotActNow);
        return;
    }
    // The record keeps the server's codes from now on, as a second confirmation would send them.
    action.tool.container = ContainerId{equipment::UseTargetCode(action.tool.container)};
    action.target.container = ContainerId{equipment::UseTargetCode(action.target.container)};
    if (!services_.sender || !services_.safe_lock) return;
    // Bytes 0 to 4 describe the use of the tool, and bytes 8 to 12 the cell that it is used on.
    const WritableBytes request = services_.sender->GetSendBuffer();
    request.Set8(0, kUseItem);
    request.Set8(1, static_cast<int32_t>(action.tool.container));
    request.Set8(2, action.tool.slot);
    request.Set8(3, action.tool_extra);
    request.Set8(4, 0);
    request.Set8(8, kUseOnCell);
    request.Set8(9, static_cast<int32_t>(action.target.container));
    request.Set8(10, action.last);
    request.Set8(11, action.target.slot);
    request.Set8(12, 1);
    services_.safe_lock->GuardedSend(kSkillToolGuard, MessageId::kItem, request, 1, ISafeLock::kAnyLock, -1);
}

// Returns whether a tool was armed, which `OnCellUse` needs to decide if the use was a
// cancellation. Calling it with nothing armed is harmless.
bool CEquipSkill::Disarm() {
    const bool was_armed = armed_;
    armed_ = false;
    mode_ = SkillTool::kNone;
    tool_ = {ContainerId{-1}, -1};
    tool_extra_ = -1;
    return was_armed;
}

}  // namespace orvandel::character
