/*
 * Turns the use of an item or a skill into a message, a question, a request or a queued cast.
 * UseItem is the main path: it tests the skill, its requirement, the selection, the cooldown and
 * the player's states in that order, and StartCast runs only when EnterUseState lets the use go
 * on. UseSkillItem checks an item's target and limits before it hands the linked skill to the hub.
 * The level-bound and bag slot uses send requests or ask questions instead of casting. The hub
 * state is shared: it supplies the block flag and the offered slot count, and takes the ground
 * target and the cell in question.
 */
#include "inventory/use/use_flows.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "inventory/tracking/tracked_items.h"
#include "inventory/use/use_checks.h"
#include "inventory/use/use_conditions.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/message_box.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/equip_other.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/item.h"
#include "sdk/records/instance.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kConsumableTable{7};

constexpr PlayerState kSelecting{33};
constexpr PlayerState kChanneling{29};
constexpr PlayerState kHoldingSkill{24};
constexpr PlayerState kStateTakeover{34};
constexpr PlayerState kCastBreakState{18};
// Key under which the kHoldingSkill state keeps the id of the held skill; FollowSelection compares
// it with the skill now used.
constexpr int32_t kSkillValueKey = 1;
// Keys 8 and 6 belong to the kSelecting state: FollowSelection writes the mode under the first and
// the actor's id under the second, and the two are set together.
constexpr int32_t kTargetModeKey = 8;
constexpr int32_t kTargetModeActor = 3;
constexpr int32_t kTargetActorKey = 6;

/// Skill categories that use flag B blocks.
constexpr int kBlockedCategories[] = {0, 1, 2, 7, 21, 26};
constexpr int32_t kTakeoverExemptSubtype = 243;
constexpr uint16_t kTakeoverCastKind = 1024;
constexpr int32_t kCastBreakExemptSkill = 37100601;
constexpr int32_t kActionModeSkill = 37100501;
constexpr int32_t kCompanionSkill = 37101201;
// Cast modes as GetCastMode gives them. StartCast accepts 0 to 3: 0 waits for a place on the
// ground, 2 is sent without an actor, and 1 and 3 look up the target.
constexpr int32_t kGroundCast = 0;
constexpr int32_t kUntargetedCast = 2;
constexpr int32_t kLastCastMode = 3;

constexpr TextId kSkillsBlocked{51511};
constexpr TextId kStillCooling{51517};
constexpr TextId kUseStarted{20377};
constexpr TextId kLevelFailure{20311};
constexpr TextId kStateName{53001};
constexpr HiddenText kItemUseText = "使用物品"_hidden;
constexpr HiddenText kSkillUseText = "使用技能"_hidden;
constexpr HiddenText kCannotUseItemsNow = "现在不能使用物品"_hidden;

// Skill items.
constexpr int32_t kMentorSubtype = 146;
constexpr int32_t kPlayerTargetSubtype = 139;
constexpr int kTeleportUse = 8;
constexpr int kSilentUse = 31;
constexpr int32_t kCapSubtype = 24;
constexpr int32_t kPlayerActorKind = 2;
constexpr ActorAttribute kCapAttribute{118};
constexpr int32_t kCapLimit = 9999;
constexpr TextId kNotAMentor{52204};
constexpr TextId kNeedsAPlayer{24241};
constexpr TextId kCapReached{20763};
constexpr int32_t kSkillItemCue = 9;

// Level-bound items.
constexpr int32_t kBoundToLevelSubtype = 209;
constexpr int32_t kLevelRangeSubtype = 208;
// The money the player must hold, in single units. The question shows the same sum through
// kLevelRangeCostShown in units of 万 (10,000): 200 x 10,000 = 2,000,000. Change both together, or
// the player is asked about another sum than the one tested.
constexpr uint64_t kLevelRangeCost = 2'000'000;
constexpr int32_t kLevelRangeCostShown = 200;
constexpr int32_t kLevelBoundDialog = 29;
constexpr TextId kLevelReached{24693};
constexpr TextId kLevelOutOfRange{24694};
constexpr TextId kTooLittleMoney{24691};
constexpr HiddenText kCostFormat = "%d万"_hidden;
// Takes the formatted cost twice, so the call that fills it must pass two strings.
constexpr HiddenText kLevelBoundQuestion = "使用此物品需要花费%s，确定花费%s使用吗？"_hidden;

// Bag expansion.
/// The most bag slots that one purchase buys.
constexpr int32_t kMostSlotsBought = 60;
constexpr TextId kBagTooSmall{55210};
constexpr TextId kBagFull{55212};
constexpr TextId kExpandQuestion{51031};
constexpr TextId kTooFewExpanders{55211};
constexpr HiddenText kItemIdFormat = "%d"_hidden;
constexpr char kExpanderCategory = ':';
constexpr int32_t kExpanderSubtype = 237;
constexpr int32_t kExpanderItem = 20726011;
constexpr uint32_t kPricePerSlot = 1000;
constexpr int32_t kUseOnTarget = 5;

/// A row of the use table: what to show or watch when an item is used.
class ItemUseRow {
public:
    // The values are the kind bytes stored in the table row, so they can't be renumbered freely.
    enum class Kind : uint8_t { kPrompt = 1, kWarning = 2, kEffect = 3 };
    struct Action {
        Kind kind;
        int32_t a;
        int32_t b;
    };

    explicit ItemUseRow(ByteView bytes) : bytes_(bytes) {}

    // The row starts with the item id in bytes 0 to 3; the two actions follow it.
    int32_t ItemId() const { return bytes_.I32(0); }
    /// The first action of one of the kinds, if any.
    std::optional<Action> FirstOf(std::initializer_list<Kind> kinds) const {
        // Each action takes 9 bytes: the kind, then a and b of 4 bytes each. The first has its
        // kind at 4, a at 5 and b at 9; the second starts at 4 + 9 = 13, with a at 14 and b at 18.
        // Position in the row decides which one wins, not the order of the kinds asked for.
        for (const size_t at : {size_t{4}, size_t{13}}) {
            const Kind kind{bytes_.U8(at)};
            if (std::ranges::find(kinds, kind) != kinds.end())
                return Action{kind, bytes_.I32(at + 1), bytes_.I32(at + 5)};
        }
        return std::nullopt;
    }

private:
    ByteView bytes_;
};

}  // namespace

// A player without a state set counts as free to use items. The notice needs the info system, but
// the refusal stands without it.
bool UseFlows::MayUseItemsNow() const {
    IActorStateSet* states = LocalPlayerStates(parts_.services.actors);
    if (!states || states->CanEnterState(PlayerState::kUsingItem)) return true;
    if (parts_.services.ui.info) parts_.services.ui.info->ShowNotice(kCannotUseItemsNow);
    return false;
}

// Stops at the first test that fails. An item_id of 0 means a plain skill, which EnterUseState and
// StartCast treat differently from an item, and a target_id of 0 means the current actor. A result
// of 0 isn't always a refusal: StartCast also returns it after it switches the action mode on or
// handles the companion skill.
int UseFlows::UseItem(int32_t skill_id, int32_t item_id, Cell cell, int32_t page, int32_t value, int32_t target_id) {
    const Services& services = parts_.services;
    IActor* player = LocalPlayer(services.actors);
    IPlayerSkills* skills =
        player && services.skills ? services.skills->GetPlayerSkills(player->GetPlayerId()) : nullptr;
    const ByteView record = services.skills ? services.skills->GetSkillRecord(skill_id) : ByteView();
    if (!skills || !record) return 0;
    const SkillRecord skill(record);

    // The flag stops only the listed categories; a skill of category 3, for example, goes on.
    if (parts_.state.skills_blocked &&
        std::ranges::find(kBlockedCategories, skill.Category()) != std::end(kBlockedCategories)) {
        services.ui.ShowMessage(kSkillsBlocked);
        return 0;
    }
    // From here on skill_id may differ from the id that the record was read for. The cooldown
    // notice, cast kind and cast mode still come from that record, while the checks, queue and
    // events take the new id.
    if (const int32_t replacement = services.skills->GetReplacementSkill(skill_id)) skill_id = replacement;
    if (services.use_notices) services.use_notices->Notify(kUseStarted);
    if (!PassesRequirement(skill_id, item_id, *skills)) return 0;

    IActorStateSet* states = player->GetStateSet();
    // Comes before the cooldown test, so the selection follows the skill even when the skill is
    // still cooling and the use ends there.
    if (states && states->HasState(kSelecting)) FollowSelection(*states, *skills, skill_id);

    ICoolDownMgr2* cooldowns = parts_.hub.GetCoolDownMgr();
    if (cooldowns && cooldowns->CooldownQuery(skill_id, player->GetGuid(), nullptr, nullptr)) {
        // The use ends in either case; the record only decides whether the player is told.
        if (skill.CooldownNotice() == SkillRecord::kToldWhileCooling) services.ui.ShowMessage(kStillCooling);
        return 0;
    }
    // The running cast is broken off, by state and by request, before EnterUseState asks whether a
    // new use may begin. The exempt skill leaves the running cast alone.
    if (states && states->HasState(PlayerState::kCasting) && skill_id != kCastBreakExemptSkill) {
        states->RequestState(kCastBreakState);
        parts_.requests.SendCastBreak();
    }
    if (!states || !services.skill_caster) return 0;
    // Only -1 goes on to the cast. 0 (refused) and 1 (already sent by request) are final, so
    // StartCast must not run after them.
    if (const int entered = EnterUseState(skill_id, item_id, cell, page, value, record); entered >= 0) return entered;
    const CastArguments cast{skill_id, ToNumber(cell.container), cell.slot, page, static_cast<uint16_t>(value)};
    return StartCast(cast, item_id, target_id, record, *states, *skills);
}

/// May change the skill to the one that the player has stored, when only its level is wanting.
bool UseFlows::PassesRequirement(int32_t& skill_id, int32_t item_id, IPlayerSkills& skills) const {
    int32_t code = 0;
    bool passed = parts_.checks.CheckUseRequirement(skill_id, true, &code, item_id);
    const ConsumableDefinition item(FindTableRow(parts_.services.resources, kConsumableTable, item_id));
    // A match turns a passed check into a failure. The code is left as the check set it, and the
    // test of the code below then decides.
    if (passed && parts_.checks.IsPetLevelMatch(item)) passed = false;
    if (passed) return true;
    // Only the level failure is forgiven, by switching to the stored skill. Any other code ends
    // the use, including the initial 0.
    if (code != ToNumber(kLevelFailure)) return false;
    skill_id = skills.GetStoredSkill();
    return true;
}

/// While the player selects a target, the skill follows the selection, and the selection the current actor.
void UseFlows::FollowSelection(IActorStateSet& states, IPlayerSkills& skills, int32_t skill_id) const {
    IActorState* holding = states.GetState(kHoldingSkill);
    // While a held skill is channeled, SelectSkill isn't called: the same skill changes nothing,
    // and another one ends both the holding and the selecting.
    if (states.HasState(kChanneling) && holding) {
        if (holding->GetValue(kSkillValueKey) != skill_id) {
            states.LeaveState(kHoldingSkill);
            states.LeaveState(kSelecting);
        }
    } else {
        skills.SelectSkill(skill_id);
    }
    IActorMgr* actors = parts_.services.actors;
    // The selecting state is asked for again because the branch above may just have left it. A
    // target that is already the current actor needs no update.
    if (!states.HasState(kSelecting) || !actors || skills.GetSkillTarget() == actors->GetCurrentActorId()) return;
    const int32_t current = actors->GetCurrentActorId();
    skills.SetSkillTarget(current);
    if (IActorState* selecting = states.GetState(kSelecting)) {
        selecting->SetValue(kTargetModeKey, kTargetModeActor);
        selecting->SetValue(kTargetActorKey, current);
    }
}

// Needs services.skill_caster to be set, which UseItem has tested. Each branch either keeps the
// use for later or sends an event, and the order matters: selecting wins over the cast mode.
int UseFlows::StartCast(const CastArguments& cast, int32_t item_id, int32_t target_id, ByteView record,
                        IActorStateSet& states, IPlayerSkills& skills) {
    const Services& services = parts_.services;
    ISkillCaster& caster = *services.skill_caster;
    const int32_t skill_id = cast.skill_id;
    const int32_t mode = caster.GetCastMode(record);
    if (states.HasState(kSelecting)) {
        // During selection an item's cell is only queued and no event is sent. The queue of the
        // hub state's player skills is preferred, with the caller's as the fallback.
        if (item_id != 0) Queue(parts_.state.player_skills ? *parts_.state.player_skills : skills, cast);
        return 1;
    }
    // The first use only turns the action mode on. With the mode already on, the skill goes
    // through the normal cast below.
    if (skill_id == kActionModeSkill && services.equip_other && !services.equip_other->IsActionModeOn()) {
        services.equip_other->SetActionMode(true);
        return 0;
    }
    // No event is sent yet: the skill waits in ground_use. Assigning the whole struct also resets
    // the fields not named here.
    if (mode == kGroundCast) {
        parts_.state.ground_use = {.targeting = true, .skill_id = skill_id};
        return 1;
    }
    if (mode < 0 || mode > kLastCastMode) return 1;
    // Must come before the events below, since they carry only the skill and an actor; the
    // container, slot, page and value of the item travel through the queue.
    if (item_id != 0) Queue(caster, cast);
    if (skill_id == kCompanionSkill) {
        IActor* companion = services.actors ? services.actors->GetSecondActor() : nullptr;
        if (companion) parts_.hub.SendEvent(events::kCastQueuedSkill, skill_id, companion);
        return 0;
    }
    // An explicit target wins over the current actor. An untargeted cast still sends the event,
    // but with a null actor.
    const int32_t target = target_id != 0 ? target_id : (services.actors ? services.actors->GetCurrentActorId() : 0);
    IActor* target_actor =
        mode == kUntargetedCast || !services.actors ? nullptr : services.actors->FindActorById(target);
    parts_.hub.SendEvent(events::kCastQueuedSkill, skill_id, target_actor);
    return 1;
}

// Both the caster and the player's skills are filled through this interface. All five values are
// set each time, so none remains from an earlier use.
void UseFlows::Queue(IUseQueue& queue, const CastArguments& cast) {
    queue.SetQueuedSkill(cast.skill_id);
    queue.SetQueuedContainer(ContainerId{cast.container});
    queue.SetQueuedSlot(cast.slot);
    queue.SetQueuedPage(cast.page);
    queue.SetQueuedValue(cast.value);
}

/// -1 when the player may enter the use state and the use goes on.
int UseFlows::EnterUseState(int32_t skill_id, int32_t item_id, Cell cell, int32_t page, int32_t value, ByteView skill) {
    // Dereferenced without a test: call this only once the local player is known to have a state
    // set, as UseItem does.
    IActorStateSet& states = *LocalPlayerStates(parts_.services.actors);
    const CastArguments cast{skill_id, ToNumber(cell.container), cell.slot, page, static_cast<uint16_t>(value)};
    if (item_id != 0) {
        if (states.CanEnterState(PlayerState::kUsingItem)) return -1;
        const PlayerState blocking = states.GetBlockingState(PlayerState::kUsingItem);
        // The takeover state doesn't block items of this one subtype. They are sent by request at
        // once, the notice form first, and 1 keeps UseItem from casting them again.
        if (blocking == kStateTakeover && parts_.hub.GetItemSubType(item_id) == kTakeoverExemptSubtype) {
            parts_.requests.SendItemCastWithNotice(cast);
            parts_.requests.SendItemCast(cast);
            return 1;
        }
        return ReportBlockedUse(blocking, true);
    }
    if (states.CanEnterState(PlayerState::kCasting, skill_id)) return -1;
    const PlayerState blocking = states.GetBlockingState(PlayerState::kCasting);
    // The same exception for plain skills, chosen here by the cast kind in the record instead of
    // an item subtype.
    if (blocking == kStateTakeover && SkillRecord(skill).CastKind() == kTakeoverCastKind) {
        parts_.requests.SendSkillCastWithNotice(skill_id);
        parts_.requests.SendSkillCast(skill_id);
        return 1;
    }
    return ReportBlockedUse(blocking, false);
}

// Always returns 0, so that callers can pass it on as their own refusal. State 0 means that no
// blocking state is known and gives the general message; a state without a name is refused
// silently.
int UseFlows::ReportBlockedUse(PlayerState blocking, bool item_use) const {
    const Services& services = parts_.services;
    if (ToNumber(blocking) == 0) {
        services.ui.ShowMessage(kSkillsBlocked);
        return 0;
    }
    const char* name = services.behavior_states ? services.behavior_states->GetStateName(blocking) : nullptr;
    if (name) {
        services.ui.ShowText(RemindMode::kDefault, kStateName, "%s %s", name,
                             (item_use ? kItemUseText : kSkillUseText).c_str());
    }
    return 0;
}

int UseFlows::UseSkillItem(IHostItem& item, Cell cell) {
    const ConsumableDefinition definition = UseDefinitionOf(item);
    if (!definition) return 0;
    const Services& services = parts_.services;
    // Posted before the target and limit tests, so the cue goes out even when the use is then
    // refused.
    parts_.hub.PostEvent(events::kPlayItemCue, definition.SoundCue(), kSkillItemCue);
    if (!HasTargetFor(definition)) return 0;
    // A teleport item casts nothing here; it is only armed, and its skill id waits in the pending
    // teleport.
    if (definition.GroupKey() == kTeleportUse) {
        ArmTeleport(definition, cell);
        return 0;
    }
    if (definition.GroupKey() == kSilentUse) return 0;
    if (definition.Category() == ':' && definition.Subtype() == kCapSubtype) {
        IActor* player = LocalPlayer(services.actors);
        const SkillRecord skill(services.skills ? services.skills->GetSkillRecord(definition.LinkedSkillId())
                                                : ByteView());
        if (!player || !skill) return 0;
        // The sum is made in 64 bits so that it can't overflow. Reaching the limit exactly is
        // allowed: 9949 + 50 = 9999 passes, while 9950 + 50 = 10000 is refused.
        if (int64_t{skill.AttributeGain()} + player->GetAttribute(kCapAttribute) > kCapLimit) {
            services.ui.ShowMessage(kCapReached);
            return 1;
        }
    }
    parts_.hub.UseItem(definition.LinkedSkillId(), definition.Id(), cell.container, cell.slot, 0, 0, 0);
    return 0;
}

// Tests the current actor for two subtypes only; other items pass even without a target. The
// mentor subtype needs a player whom the mentor service accepts, and is refused when that service
// is absent.
bool UseFlows::HasTargetFor(ConsumableDefinition definition) const {
    const Services& services = parts_.services;
    IActor* target = services.actors ? services.actors->FindActorById(services.actors->GetCurrentActorId()) : nullptr;
    if (definition.Subtype() == kMentorSubtype) {
        if (!target || target->GetActorKind() != kPlayerActorKind || !services.mentor ||
            !services.mentor->AcceptsActor(target->GetGuid())) {
            services.ui.ShowMessage(kNotAMentor);
            return false;
        }
    } else if (definition.Subtype() == kPlayerTargetSubtype) {
        if (!target || target->GetActorKind() != kPlayerActorKind) {
            services.ui.ShowMessage(kNeedsAPlayer);
            return false;
        }
    }
    return true;
}

void UseFlows::ArmTeleport(ConsumableDefinition definition, Cell cell) {
    const Services& services = parts_.services;
    const PendingTeleport& pending = parts_.teleport.Pending();
    // The link marks the bag cell of the item that waits; the slot is a bag slot whatever the container was.
    IHostItem* earlier = services.item_system && pending.cell.slot >= 0
                             ? services.item_system->GetCell(BagCell(pending.cell.slot))
                             : nullptr;
    // The old mark is cleared before Arm, while pending still describes the earlier item, and
    // before the new mark is set. For a second use from the same slot the count goes to 0 and then
    // to 1; the other way round it would end at 0.
    if (earlier) earlier->SetAttribute(ItemAttribute::kLinkCount, 0);
    parts_.teleport.Arm({.armed = definition.Id(),
                         .skill_id = definition.LinkedSkillId(),
                         .value = definition.SoundCue(),
                         .cell = cell});
    if (IHostItem* used = services.item_system ? services.item_system->GetCell(BagCell(cell.slot)) : nullptr) {
        used->SetAttribute(ItemAttribute::kLinkCount, 1);
    }
    services.ui.Call(UiCallback::kOnFlyTravel, "%s", "");
}

void UseFlows::UseLevelBoundItem(ConsumableDefinition definition, Cell cell) {
    const Services& services = parts_.services;
    IActor* player = LocalPlayer(services.actors);
    if (!player || !MayUseItemsNow()) return;
    const int32_t level = player->GetAttribute(ActorAttribute::kLevel);
    IItem* object = services.item_system ? services.item_system->GetItemObject(cell) : nullptr;
    IHostItem* host = object ? object->GetHostItem() : nullptr;
    // The bound level is stored per item instance, not in the definition, so an item without a
    // record or guid can't be judged and the use ends.
    const ItemInstanceRecord record(host ? host->GetInstanceRecord() : ByteView());
    if (!record || record.Guid() == 0) return;

    if (definition.Subtype() == kBoundToLevelSubtype) {
        // The level must be below the stored value: with a value of 50, level 49 may use the item
        // and level 50 may not.
        if (level >= record.Value()) {
            services.ui.ShowMessage(kLevelReached);
            return;
        }
        // The cell is stored before the request goes out, so that it is in place when a question
        // about this item follows.
        parts_.state.questions.level_bound = cell;
        parts_.requests.SendLevelBoundUse();
        return;
    }
    if (definition.Subtype() != kLevelRangeSubtype) return;
    // Both bounds are inclusive, and a maximum of -1 means no upper limit. With 20 to 40, level 40
    // passes and 41 is refused.
    if (level < definition.MinLevel() || (definition.MaxLevel() != -1 && level > definition.MaxLevel())) {
        services.ui.ShowMessage(kLevelOutOfRange);
        return;
    }
    if (player->GetMoneyValue() < kLevelRangeCost) {
        services.ui.ShowMessage(kTooLittleMoney);
        return;
    }
    char cost[30];
    FormatString(cost, sizeof cost, kCostFormat, kLevelRangeCostShown);
    char question[256];
    FormatString(question, sizeof question, kLevelBoundQuestion, cost, cost);
    // Only asks; nothing is sent or paid here. The box carries the cell, so the answer can be tied
    // to the item.
    services.ui.ShowMessageBox({.text = question,
                                .style = BoxStyle::kYesNo,
                                .ui_code = kLevelBoundDialog,
                                .dialog_code = kLevelBoundDialog,
                                .cell = cell});
}

void UseFlows::UseBagExpansionItem(ConsumableDefinition definition, Cell cell) {
    const Services& services = parts_.services;
    if (!MayUseItemsNow()) return;
    IItemContainer* bag = services.item_system ? services.item_system->GetContainer(ContainerId::kBag) : nullptr;
    if (!bag) return;
    // Slots can be bought only while the count is at least first_for_sale and still below
    // max_cells.
    if (bag->GetCount() < kMainBag.first_for_sale) {
        services.ui.ShowMessage(kBagTooSmall);
        return;
    }
    if (bag->GetCount() >= kMainBag.max_cells) {
        services.ui.ShowMessage(kBagFull);
        return;
    }
    if (!parts_.checks.ReserveCellCount(cell, 1)) return;
    char item_text[255];
    FormatString(item_text, sizeof item_text, kItemIdFormat, definition.Id());
    // The text gets the item's id, formatted as a string. The purchase itself is made by
    // BuyBagSlots, not here.
    services.ui.ShowText(RemindMode::kDefault, kExpandQuestion, "%s", static_cast<const char*>(item_text));
}

// Pays with expander items first and with money for the rest. For 10 slots and 4 items found, the
// currency must cover 6 x 1000 = 6000; then 4 uses are sent and 6 slots are bought. When the money
// falls short, nothing is sent at all, not even for the items at hand.
void UseFlows::BuyBagSlots() {
    int32_t wanted = parts_.state.offered_bag_cells;
    if (wanted < 1 || wanted > kMostSlotsBought) return;
    IHaversack::IntList slots;
    IHaversack::IntList takes;
    // Fills two parallel lists: takes[i] is the number of units to use from bag slot slots[i].
    parts_.hub.CollectItemPositions(kExpanderCategory, kExpanderSubtype, &slots, &takes, wanted, BindFilter::kAny,
                                    false);
    int64_t paid_by_items = 0;
    for (const int32_t take : takes) paid_by_items += take;
    if (paid_by_items < wanted && static_cast<uint32_t>(parts_.hub.GetCurrencyA()) <
                                      static_cast<uint64_t>(wanted - paid_by_items) * kPricePerSlot) {
        char item_text[255];
        FormatString(item_text, sizeof item_text, kItemIdFormat, kExpanderItem);
        parts_.services.ui.ShowText(RemindMode::kDefault, kTooFewExpanders, "%s %d",
                                    static_cast<const char*>(item_text), wanted);
        return;
    }
    for (size_t index = 0; index < slots.size() && index < takes.size(); ++index) {
        // One request per unit, each lowering wanted, so what is left after the loops is exactly
        // the number to be paid for with money.
        for (int32_t unit = 0; unit < takes[index] && wanted > 0; ++unit, --wanted) {
            parts_.requests.SendPlainUse(BagCell(slots[index]), 0, kUseOnTarget);
        }
    }
    if (wanted > 0) parts_.requests.SendBuyBagSlots(wanted);
}

// The text is set to 0 first, so the caller never reads an old value after false. The pointer may
// be null when only the existence of a prompt matters.
bool UseFlows::FindUsePrompt(int32_t item_id, int32_t* text) const {
    if (text) *text = 0;
    const ItemUseRow row(parts_.tables.item_uses.FindRow(item_id));
    if (row.ItemId() != item_id) return false;
    const std::optional<ItemUseRow::Action> prompt = row.FirstOf({ItemUseRow::Kind::kPrompt});
    if (!prompt) return false;
    if (text) *text = prompt->a;
    return true;
}

// Uses the first warning or effect in the row and ignores a prompt, which FindUsePrompt handles.
// Tracking goes by the item's guid, so two items with the same id are told apart.
bool UseFlows::TrackItemFromTable(IHostItem& item) {
    const ItemUseRow row(parts_.tables.item_uses.FindRow(item.GetId()));
    const std::optional<ItemUseRow::Action> action =
        row.FirstOf({ItemUseRow::Kind::kWarning, ItemUseRow::Kind::kEffect});
    if (!action) return false;
    if (action->kind == ItemUseRow::Kind::kWarning) {
        parts_.tracked.TrackNotice(item.GetGuid(), action->a, action->b);
    } else {
        parts_.tracked.TrackEffect(item.GetGuid(), action->a, action->b);
    }
    return true;
}

}  // namespace orvandel::inventory
