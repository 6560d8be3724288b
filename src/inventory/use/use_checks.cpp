/*
 * Decides whether the local player may use an item or cast a skill, and keeps the one cell
 * reservation. CanUseItem runs the tests shared by consumables and skill items and then branches
 * by item kind, while CheckUseRequirement does the same for a skill, its target and its
 * surroundings. Refusals mostly go through Refuse, whose `show` flag lets callers probe without a
 * message. The tests read fixed offsets in definition, skill and monster records, and the state
 * restrictions must first be loaded by LoadRestrictions. ReserveCellCount and ReleaseReservedCell
 * work as a pair over reserved_.
 */
#include "inventory/use/use_checks.h"

#include <algorithm>
#include <optional>

#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/fashion/expired_fashion.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/companions.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/message_box.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/skills.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/client_download.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/items.h"
#include "sdk/records/instance.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kSkillTable{3};
constexpr TableId kMonsterTable{2};
constexpr TableId kRestrictionTable{84};

/// Items that are never used from a cell of the player's.
constexpr int32_t kUnusableItems[] = {20747698, 20747699, 20747700, 20747701};
// Map ids from 10,000 up are instance maps, whose instance number is the id divided by 10,000: map
// 40030007 belongs to instance 4003. Smaller ids are ordinary maps.
constexpr int32_t kFirstInstanceMap = 10'000;

/// The fields of use of a consumable-layout definition beyond those that every item reads.
class UseFields {
public:
    // Ten 16-bit entries take 20 bytes, so the map list at 636 ends just before the instance mode
    // at byte 656.
    static constexpr int kListSize = 10;
    // Mounts compare only the first six entries of the instance list, not all ten.
    static constexpr int kMountInstanceEntries = 6;
    enum Use : int { kNoDownloadCheck = 8, kRefillFirst = 104, kRefillSecond = 105, kRefillThird = 106 };

    explicit UseFields(ConsumableDefinition definition) : bytes_(definition.Bytes()) {}

    bool AllowsStateTen() const { return StateTenFlag() == 1; }
    /// A mount reads the flag the other way round: only 0 keeps it out of state 10.
    bool KeepsMountOutOfStateTen() const { return StateTenFlag() == 0; }
    bool SkipsMapList() const { return bytes_.U8(632) != 0; }
    bool SkipsInstanceList() const { return bytes_.U8(633) != 0; }
    int MapListMode() const { return bytes_.U8(634); }
    int InstanceListMode() const { return bytes_.U8(656); }
    bool MapListHas(int32_t map, int entries = kListSize) const { return ListHas(636, map, entries); }
    bool InstanceListHas(int32_t instance, int entries = kListSize) const { return ListHas(658, instance, entries); }

private:
    int StateTenFlag() const { return bytes_.U8(631); }
    bool ListHas(size_t offset, int32_t value, int entries) const {
        for (int index = 0; index < entries; ++index) {
            // Entries are two bytes apart, so index 3 of the map list is read at 636 + 6 = 642.
            // The bound is the caller's and must not exceed kListSize, or bytes after the list are
            // compared.
            if (bytes_.I16(offset + 2 * static_cast<size_t>(index)) == value) return true;
        }
        return false;
    }

    ByteView bytes_;
};

/// The fields of a skill's record that only the checks read.
class SkillChecks {
public:
    // The two hexadecimal flags are tested as bits of the use flags, while kNamesEffects must
    // equal that field exactly. The 1024 and 16 below are compared with the whole cast kind, so
    // the 16 there is unrelated to the 0x10 here.
    static constexpr uint16_t kAsksGathering = 0x100;
    static constexpr uint16_t kTargetClassMayPass = 0x10;
    static constexpr uint16_t kNamesEffects = 1;
    static constexpr uint16_t kExemptFromStateTakeover = 1024;
    static constexpr uint16_t kNeedsExtraPermission = 16;
    static constexpr int kEffectCount = 6;

    explicit SkillChecks(ByteView record) : record_(record) {}

    // Effects are 15 bytes apart, so the last one, index 5, has its code at 760 + 75 = 835.
    int EffectCode(int index) const { return record_.I16(760 + 15 * static_cast<size_t>(index)); }

private:
    ByteView record_;
};

/// The row of a monster that the current target is.
class MonsterRow {
public:
    explicit MonsterRow(ByteView bytes) : bytes_(bytes) {}

    explicit operator bool() const { return static_cast<bool>(bytes_); }
    int32_t GatheringValue() const { return bytes_.I32(74); }
    int32_t SkillId() const { return bytes_.I32(158); }

private:
    ByteView bytes_;
};

// The messages of the refusals.
constexpr TextId kNotInThisState{51025};
constexpr TextId kNotOnThisMap{20711};
constexpr TextId kMountNotOnThisMap{20712};
constexpr TextId kMountNotInThisState{20713};
constexpr TextId kMountClassMismatch{20715};
constexpr TextId kMountLevelTooLow{20727};
constexpr TextId kTeleportStatus{21411};
constexpr TextId kTeleportFight{21413};
constexpr TextId kLevelTooLow{51018};
constexpr TextId kLevelTooHigh{51019};
constexpr TextId kClassMismatch{51020};
constexpr TextId kFirstValueFull{51021};
constexpr TextId kSecondValueFull{51022};
constexpr TextId kThirdValueFull{51023};
constexpr TextId kReserveHpActive{55391};
constexpr TextId kReserveMpActive{55392};
constexpr TextId kReservePetActive{55393};
constexpr TextId kSkillLevelFailed{20311};
constexpr TextId kWrongTarget{20312};
constexpr TextId kTakeoverText{20319};
constexpr TextId kNotGatherable{21505};
constexpr TextId kNoGuild{55383};
constexpr TextId kGuildRelation{20889};
constexpr TextId kGuildSkillNotHere{55382};
constexpr TextId kNoExtraPermission{51519};
constexpr TextId kLinkedItemMissing{20317};
constexpr TextId kCannotGather{20366};
constexpr TextId kGatherInStateTen{20376};
constexpr TextId kStateName{53001};

constexpr HiddenText kStateTakeoverText = "变身状态下无法使用"_hidden;
constexpr HiddenText kUseWords = "使用物品"_hidden;
constexpr HiddenText kTooManySpirits = "背包中精魄已经超过3个，不能继续采集"_hidden;
constexpr HiddenText kExpiredItemText = "物品已过期"_hidden;
constexpr HiddenText kExpiredItemCaption = "提示"_hidden;

constexpr PlayerState kStateTen{10};
constexpr PlayerState kStateTakeover{34};
constexpr int32_t kTeleportSubtype = 9;
// Items of this subtype get past kStateTakeover both in CheckUseRequirement and in
// CheckStateRestriction, so a change here affects both.
constexpr int32_t kTakeoverExemptSubtype = 243;
constexpr int32_t kTeleportStatusId = 3189;
constexpr ActorAttribute kSkillValue{105};
constexpr ActorAttribute kFirstValue{104};
constexpr ActorAttribute kSecondValue{105};
constexpr ActorAttribute kThirdValue{106};
constexpr ActorAttribute kFirstMaximum{5};
constexpr ActorAttribute kSecondMaximum{6};
constexpr ActorAttribute kThirdMaximum{7};
constexpr int32_t kMonsterKind = 5;
constexpr int32_t kGatheredMonster = 6;
constexpr int32_t kSummonSkill = 37101201;
constexpr int32_t kGatherSkill = 37100201;
constexpr int32_t kTargetFallbackSkill = 37100401;
// Compared with a skill id without its last two digits: skill 36520301 gives 365203. The three
// skills above are compared by their full id.
constexpr int32_t kGuildSkillKeys[] = {365203, 365204, 365205};
constexpr int32_t kRelationModes[] = {0, 5, 6};
constexpr int32_t kSpiritMonsters[] = {48050609, 48050610, 48050611};
constexpr int32_t kSpiritItem = 20201318;
constexpr int32_t kMaxSpirits = 3;
constexpr int kRestrictionRowSize = 7;

// A mount reads the lists in its own way, so PassesMapLists cannot stand in for this. A nonzero
// mode demands that the map or instance be listed, and these first two tests apply even when the
// skip flags are set.
bool IsMountMapAllowed(UseFields fields, int32_t map) {
    // The remainder makes an instance map comparable with the list: map 40030007 is looked up as
    // 7, and an ordinary map as itself.
    if (fields.MapListMode() != 0 && !fields.MapListHas(map % kFirstInstanceMap)) return false;
    if (fields.InstanceListMode() != 0 &&
        !fields.InstanceListHas(map / kFirstInstanceMap, UseFields::kMountInstanceEntries)) {
        return false;
    }
    if (!fields.SkipsMapList() && map < kFirstInstanceMap && (fields.MapListMode() == 1) != fields.MapListHas(map)) {
        return false;
    }
    const int32_t instance = map / kFirstInstanceMap;
    // Unless the definition skips the instance list, an instance map is accepted only for
    // instances 4003 and 4012, whatever its list holds.
    return fields.SkipsInstanceList() || map < kFirstInstanceMap || instance == 4003 || instance == 4012;
}

IActor* CurrentTarget(IActorMgr* actors) {
    return actors ? actors->FindActorById(actors->GetCurrentActorId()) : nullptr;
}

bool IsGatheredMonster(IActor& actor) {
    return actor.GetActorKind() == kMonsterKind && actor.GetActorSubKind() == kGatheredMonster;
}

}  // namespace

ConsumableDefinition UseDefinitionOf(IHostItem& item) {
    // Other layouts keep different fields at the same offsets, so they get an empty definition
    // rather than misread values. Callers test it before relying on a field.
    if (LayoutOf(item.GetKind()) != DefinitionLayout::kConsumable) return ConsumableDefinition(ByteView());
    return ConsumableDefinition(item.GetDefinition());
}

void UseChecks::LoadRestrictions() {
    // Clearing first lets the table be loaded again without doubling its entries.
    restrictions_.clear();
    const Table table(services_.resources, kRestrictionTable);
    for (int32_t index = 0; index < table.GetRowCount(); ++index) {
        const ByteView row = table.GetRow(index);
        // A row needs seven bytes: the state in byte 0, the item subtype in bytes 1 and 2, and the
        // text id in bytes 3 to 6. Shorter rows are skipped.
        if (!row.Holds(0, kRestrictionRowSize)) continue;
        // One subtype can have several rows. They stay in table order, which later decides whose
        // text is shown when more than one state applies.
        restrictions_[row.I16(1)].push_back({PlayerState{row.I8(0)}, TextId{row.I32(3)}});
    }
}

// Always returns false, so that a check can show its message and refuse in one return statement.
bool UseChecks::Refuse(TextId text, bool show) const {
    if (show) services_.ui.ShowMessage(text);
    return false;
}

bool UseChecks::CanUseItem(IItem* item, bool show) const {
    IHostItem* host = item ? item->GetHostItem() : nullptr;
    if (!host || std::ranges::find(kUnusableItems, host->GetId()) != std::end(kUnusableItems)) return false;
    // Runs before the remaining checks, so the item is noted even when one of them goes on to
    // refuse it.
    NoteCheckedItemUse(services_.actors, host->GetId());

    IActor* player = LocalPlayer(services_.actors);
    const ItemKind kind = host->GetKind();
    const ConsumableDefinition definition = UseDefinitionOf(*host);
    // Mounts are left out because CanUseMount reads the state flag and the map lists by different
    // rules and has messages of its own.
    if ((kind == ItemKind::kConsumable || kind == ItemKind::kSkillItem) && definition) {
        IActorStateSet* states = player ? player->GetStateSet() : nullptr;
        if (!UseFields(definition).AllowsStateTen() && states && states->HasState(kStateTen)) {
            return Refuse(kNotInThisState, show);
        }
        if (!PassesMapLists(definition, show)) return false;
        // A value here is final, even when it is true: the level and class checks of the switch
        // below are then not run. An empty answer lets them go ahead.
        if (const std::optional<bool> answer = TeleportAnswer(player, definition)) return *answer;
    }
    switch (kind) {
        case ItemKind::kConsumable: return CanUseConsumable(player, definition, show);
        case ItemKind::kSkillItem: return CanUseSkillItem(player, definition, show);
        case ItemKind::kMount: return CanUseMount(player, definition, show);
        case ItemKind::kEquipment: {
            auto* equipment = dynamic_cast<IEquipItem*>(item);
            if (!equipment) return true;
            // The first call passes false as its last argument. Only after a refusal is the check
            // repeated with the caller's flag, and the result of that second call is not needed.
            if (!equipment->CanEquip(true, false)) {
                equipment->CanEquip(true, show);
                return false;
            }
            return equipment->CanEquipNow(true, show);
        }
        default: return true;
    }
}

bool UseChecks::PassesMapLists(ConsumableDefinition definition, bool show) const {
    if (!services_.actors) return true;
    const UseFields fields(definition);
    const int32_t map = services_.actors->GetCurrentMapId();
    if (!fields.SkipsMapList() && map < kFirstInstanceMap) {
        // Mode 1 makes the list the maps allowed, and any other mode makes it the maps refused.
        // With map 205 listed, mode 1 passes and mode 0 refuses; with it not listed, the two
        // results swap. The instance test below works the same way on the instance number.
        if ((fields.MapListMode() == 1) != fields.MapListHas(map)) return Refuse(kNotOnThisMap, show);
    }
    if (!fields.SkipsInstanceList() && map >= kFirstInstanceMap) {
        if ((fields.InstanceListMode() == 1) != fields.InstanceListHas(map / kFirstInstanceMap)) {
            return Refuse(kNotOnThisMap, show);
        }
    }
    return true;
}

std::optional<bool> UseChecks::TeleportAnswer(IActor* player, ConsumableDefinition definition) const {
    // An empty answer means that this check has nothing to decide. That covers every other
    // subtype, and also a teleport for which the download check does not apply.
    if (definition.Subtype() != kTeleportSubtype) return std::nullopt;
    IActorStateSet* states = player ? player->GetStateSet() : nullptr;
    if (states && states->HasStatus(kTeleportStatusId)) return Refuse(kTeleportStatus, true);
    if (services_.pk && services_.pk->IsBlocking()) return Refuse(kTeleportFight, true);

    auto* download = Find(services_.kernel, keys::kClientDownload);
    if (!download || !download->IsDownloadEnabled() || definition.GroupKey() == UseFields::kNoDownloadCheck) {
        return std::nullopt;
    }
    // The second value names the resource unless it is 0, and then the first one does. A resource
    // that is not ready refuses the use without a message from here.
    return download->IsResourceReady(definition.ValueB() != 0 ? definition.ValueB() : definition.ValueA());
}

bool UseChecks::CanUseConsumable(IActor* player, ConsumableDefinition definition, bool show) const {
    // With no definition or no player there is nothing to compare, so the item passes. CanUseMount
    // treats that case in the same way.
    if (!definition || !player) return true;
    if (definition.MinLevel() > player->GetAttribute(ActorAttribute::kLevel)) return Refuse(kLevelTooLow, show);
    if (!hub_.MatchesPlayerClass(definition.ClassCode())) return Refuse(kClassMismatch, show);
    // For this category the class of the linked skill must match as well as that of the item. A
    // skill class of 0 or less sets no limit.
    if (definition.Category() == '=') {
        const SkillRecord skill(FindTableRow(services_.resources, kSkillTable, definition.LinkedSkillId()));
        if (skill.ClassCode() > 0 && !hub_.MatchesPlayerClass(skill.ClassCode())) {
            return Refuse(kClassMismatch, show);
        }
    }
    return true;
}

bool UseChecks::CanUseSkillItem(IActor* player, ConsumableDefinition definition, bool show) const {
    // The reserve test needs no player, so it comes before the tests that do.
    if (definition && definition.Category() == '3' && !PassesReserve(definition.Subtype(), show)) return false;
    if (!definition) return true;
    if (player) {
        const int32_t level = player->GetAttribute(ActorAttribute::kLevel);
        if (definition.MinLevel() > level) return Refuse(kLevelTooLow, show);
        // A maximum of 0 or less means no upper limit.
        if (definition.MaxLevel() > 0 && definition.MaxLevel() < level) return Refuse(kLevelTooHigh, show);
    }
    // Without a group key and a linked skill the item names nothing that it could refill, so the
    // values need not be compared.
    if (!player || (definition.GroupKey() == 0 && definition.LinkedSkillId() == 0)) return true;

    const std::array<bool, 4> refills = RefilledValues(definition);
    const auto full = [player](ActorAttribute value, ActorAttribute maximum) {
        return player->GetAttribute(value) == player->GetAttribute(maximum);
    };
    // One full value is enough to refuse. An item that refills the first two values is refused
    // while the first is at 500 of 500, even if the second is low.
    if (refills[1] && full(kFirstValue, kFirstMaximum)) return Refuse(kFirstValueFull, show);
    if (refills[2] && full(kSecondValue, kSecondMaximum)) return Refuse(kSecondValueFull, show);
    if (refills[3] && full(kThirdValue, kThirdMaximum)) return Refuse(kThirdValueFull, show);
    return true;
}

/// While a reserve bead is active, the potions that it already fills are not used.
bool UseChecks::PassesReserve(int subtype, bool show) const {
    if (!services_.reserve || !services_.reserve->IsActive()) return true;
    IHpMpContainer& reserve = *services_.reserve;
    if (subtype == 264 && reserve.GetReserveValue(ReserveCode::kPlayerHp) > 0) return Refuse(kReserveHpActive, show);
    if (subtype == 265 && reserve.GetReserveValue(ReserveCode::kPlayerMp) > 0) return Refuse(kReserveMpActive, show);
    // The sum is taken in 64 bits because two large 32-bit reserves could overflow. Either of the
    // pet's reserves being above 0 is enough to refuse.
    const int64_t pet =
        int64_t{reserve.GetReserveValue(ReserveCode::kPetMp)} + reserve.GetReserveValue(ReserveCode::kPetHp);
    if (subtype == 123 && pet > 0) return Refuse(kReservePetActive, show);
    return true;
}

/// Which of the player's three values (1 to 3) the item refills, by its use or by its skill's effects.
std::array<bool, 4> UseChecks::RefilledValues(ConsumableDefinition definition) const {
    // Index 0 stays false and unused, so that an index is the number of its value.
    std::array<bool, 4> refills{};
    const int use = static_cast<uint8_t>(definition.GroupKey());
    // The first refill use names the first value.
    if (use >= UseFields::kRefillFirst && use <= UseFields::kRefillThird)
        refills[use - UseFields::kRefillFirst + 1] = true;
    const SkillRecord skill(FindTableRow(services_.resources, kSkillTable, definition.LinkedSkillId()));
    // The flags must be exactly 1. With any further bit set the effect codes are not read, and
    // what the use itself named still counts.
    if (skill.UseFlags() != SkillChecks::kNamesEffects) return refills;
    for (int index = 0; index < SkillChecks::kEffectCount; ++index) {
        const int value = SkillChecks(skill.Bytes()).EffectCode(index) - 2000;
        // Codes 2001 to 2003 name the values 1 to 3: code 2002 gives 2. Any other code is no
        // refill.
        if (value >= 1 && value <= 3) refills[static_cast<size_t>(value)] = true;
    }
    return refills;
}

bool UseChecks::CanUseMount(IActor* player, ConsumableDefinition definition, bool show) const {
    if (!definition || !player) return true;
    if (definition.MinLevel() > player->GetAttribute(ActorAttribute::kLevel)) return Refuse(kMountLevelTooLow, show);
    if (!hub_.MatchesPlayerClass(definition.ClassCode())) return Refuse(kMountClassMismatch, show);
    const UseFields fields(definition);
    // Without an actor manager the map counts as 0, which the map test treats as an ordinary map.
    const int32_t map = services_.actors ? services_.actors->GetCurrentMapId() : 0;
    if (!IsMountMapAllowed(fields, map)) return Refuse(kMountNotOnThisMap, show);
    IActorStateSet* states = player->GetStateSet();
    if (fields.KeepsMountOutOfStateTen() && states && states->HasState(kStateTen)) {
        return Refuse(kMountNotInThisState, show);
    }
    return true;
}

// Answers true when the skill may be used. `code` may be null and is written only when the level
// test refuses. An item_id of 0 means that no item is behind the skill, so only the cast kind can
// then exempt it from the takeover state.
bool UseChecks::CheckUseRequirement(int32_t skill_id, bool show, int32_t* code, int32_t item_id) const {
    const SkillRecord skill(FindTableRow(services_.resources, kSkillTable, skill_id));
    IActor* player = LocalPlayer(services_.actors);
    ISkillService* skills = services_.skills;
    if (!skill || !player || !skills) return false;

    const bool exempt = (item_id != 0 && hub_.GetItemSubType(item_id) == kTakeoverExemptSubtype) ||
                        skill.CastKind() == SkillChecks::kExemptFromStateTakeover;
    const int32_t key = PlainSkillKey(skill_id);
    if (!PassesLevel(skill, key, *player, show, code)) return false;
    // Skills of categories 21 and 26 need the skill service's permission too, and are refused
    // without a message from here.
    if ((skill.Category() == 21 || skill.Category() == 26) && !skills->IsSkillPermitted(1, key)) return false;
    IActorStateSet* states = player->GetStateSet();
    if (!exempt && states && states->HasState(kStateTakeover)) {
        if (show) services_.ui.ShowText(RemindMode::kWarning, kTakeoverText, "%s", kStateTakeoverText);
        return false;
    }

    return PassesSkillConditions(skill_id, skill, *player, show);
}

// Relies on services_.skills being set, which CheckUseRequirement has tested before the call.
bool UseChecks::PassesLevel(SkillRecord skill, int32_t key, IActor& player, bool show, int32_t* code) const {
    int32_t need = skill.HpCost();
    if (ISkillEntry* entry = services_.skills->FindSkillEntry(key, 1, 1)) need = entry->GetFirstRequirement(0);
    // The skill record decides whether there is a requirement at all, and the skill entry, when
    // found, how high it is. With a cost of 50 in the record and 80 in the entry, a player at 60
    // is refused; with a cost of 0 the entry does not matter.
    if (skill.HpCost() <= 0 || player.GetAttribute(kSkillValue) >= need) return true;
    if (code) *code = ToNumber(kSkillLevelFailed);
    if (show) services_.ui.ShowText(RemindMode::kWarning, kSkillLevelFailed, "%s", std::string(skill.Name()));
    return false;
}

// Relies on services_.actors being set, since it is used below without a test. The conditions run
// in order and the first to fail ends the check.
bool UseChecks::PassesSkillConditions(int32_t skill_id, SkillRecord skill, IActor& player, bool show) const {
    IActor* target = CurrentTarget(services_.actors);
    if (services_.skill_caster && target) {
        switch (TargetClassAnswer(skill_id, *target)) {
            // A monster that the skill is made for accepts it at once, so the gathering, guild,
            // permission and linked item tests below are all skipped.
            case TargetClass::kIsTheSkillsOwn: return true;
            case TargetClass::kRefuses: return Refuse(kWrongTarget, show);
            case TargetClass::kPasses: break;
        }
    }
    // A skill with this flag needs a target. Without one it is refused silently, and with one
    // CheckGathering gives the reason.
    if ((skill.UseFlags() & SkillChecks::kAsksGathering) != 0 && (!target || !CheckGathering(*target, show, player))) {
        return false;
    }
    if (skill_id == kSummonSkill && !services_.actors->GetSecondActor()) return false;
    // Only a monster with a nonzero sub-kind is looked up. If its row is missing it passes, and if
    // the row has a gathering value of 0 it is refused.
    if (skill_id == kGatherSkill && target && target->GetActorKind() == kMonsterKind &&
        target->GetActorSubKind() != 0) {
        const MonsterRow row(FindTableRow(services_.resources, kMonsterTable, target->GetClassCode()));
        if (row && row.GatheringValue() == 0) return Refuse(kNotGatherable, show);
    }
    if (std::ranges::find(kGuildSkillKeys, skill_id / 100) != std::end(kGuildSkillKeys) && !PassesGuildSkill(player)) {
        return false;
    }
    if (skill.CastKind() == SkillChecks::kNeedsExtraPermission && !player.HasExtraPermission()) {
        return Refuse(kNoExtraPermission, show);
    }
    const int32_t linked_item = skill.LinkedItemId();
    // Only ids from 20,000,000 to 29,999,999 give 2 here and are looked for among the player's
    // items. Any other linked id, 0 included, sets no condition.
    if (linked_item / 10'000'000 == 2 && !hub_.FindFirstItemDefault(linked_item, nullptr, nullptr)) {
        return Refuse(kLinkedItemMissing, show);
    }
    return true;
}

// Must be called only with services_.skill_caster set, as it is dereferenced at once.
UseChecks::TargetClass UseChecks::TargetClassAnswer(int32_t skill_id, IActor& target) const {
    ISkillCaster& caster = *services_.skill_caster;
    const ByteView record = caster.FindSkill(skill_id);
    const SkillRecord cast(record);
    const int32_t target_class = target.GetClassCode();
    const bool is_monster = target.GetActorKind() == kMonsterKind;
    // The skill may name one monster or a group by its leading digits: a target class of 480506 in
    // the skill matches monster 48050609.
    if (cast && is_monster && (cast.TargetClass() == target_class || cast.TargetClass() == target_class / 100)) {
        return TargetClass::kIsTheSkillsOwn;
    }
    if (!is_monster || target.GetActorSubKind() != kGatheredMonster) return TargetClass::kPasses;
    const MonsterRow row(FindTableRow(services_.resources, kMonsterTable, target_class));
    // The row may name one skill or a group: 371002 accepts skill 37100201 as well as 37100203. If
    // the row is missing or names no skill, only the fallback skill matches.
    const bool matches = row && row.SkillId() != 0 ? skill_id == row.SkillId() || skill_id / 100 == row.SkillId()
                                                   : skill_id == kTargetFallbackSkill;
    // A skill that does not match the monster still gets through when its cast mode is 2 or its
    // flag says so, but the remaining conditions then apply to it.
    const bool may_pass =
        cast && (caster.GetCastMode(record) == 2 || (cast.UseFlags() & SkillChecks::kTargetClassMayPass) != 0);
    return matches || may_pass ? TargetClass::kPasses : TargetClass::kRefuses;
}

bool UseChecks::CheckGathering(IActor& target, bool show, IActor& player) const {
    const MonsterRow row(FindTableRow(services_.resources, kMonsterTable, target.GetClassCode()));
    // Either sign is enough to go on: a skill named in the monster's row, or the kind and sub-kind
    // of a gathered monster.
    if (row.SkillId() == 0 && !IsGatheredMonster(target)) return Refuse(kCannotGather, show);
    if (auto* gathering = Find(services_.kernel, keys::kGatherService)) {
        const int32_t entry = gathering->FindEntry(target.GetClassCode());
        if (gathering->CanGather(entry) == 0) {
            if (show && services_.ui.remind) services_.ui.remind->ShowMessage(kCannotGather, entry);
            return false;
        }
    }
    if (std::ranges::find(kSpiritMonsters, target.GetClassCode()) != std::end(kSpiritMonsters)) {
        int32_t spirits = 0;
        ForEachItem(ContainerOf(services_.item_system, ContainerId::kBag), [&](IHostItem& item, int32_t) {
            if (item.GetId() == kSpiritItem && !CheckItemExpired(&item, false)) {
                // Units are counted rather than cells, and expired ones are left out. Stacks of 2
                // and 1 make 3, which reaches the limit and refuses.
                spirits += item.GetAttribute(ItemAttribute::kStackCount);
            }
        });
        if (spirits >= kMaxSpirits) {
            services_.ui.ShowLiteral(kTooManySpirits);
            return false;
        }
    }
    IActorStateSet* states = player.GetStateSet();
    if (IsGatheredMonster(target) && states && states->HasState(kStateTen)) return Refuse(kGatherInStateTen, show);
    return true;
}

bool UseChecks::PassesGuildSkill(IActor& player) const {
    const char* guild = player.GetGuildName();
    if (!guild || *guild == '\0') return Refuse(kNoGuild, true);
    if (services_.ui.info) {
        for (const int32_t mode : kRelationModes) {
            // The flag starts as false, so a query that answers without setting it refuses. A
            // query that returns 0 gives no answer, and its mode is passed over.
            bool flag = false;
            if (services_.ui.info->QueryRelation(guild, mode, &flag) != 0 && !flag) return Refuse(kGuildRelation, true);
        }
    }
    if (!services_.actors->CanAct() || services_.actors->GetCurrentMapId() > kFirstInstanceMap) {
        return Refuse(kGuildSkillNotHere, true);
    }
    return true;
}

// Answers true when the item may be used. A missing state set, remind system or item gives false,
// so the use is not let through when the states cannot be read.
bool UseChecks::CheckStateRestriction(IItem* item) const {
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    IHostItem* host = item ? item->GetHostItem() : nullptr;
    if (!states || !services_.ui.remind || !host) return false;

    // The table is asked before the general state test, so a subtype with a text of its own shows
    // that text instead of the name of the blocking state.
    const auto found = restrictions_.find(hub_.GetItemValueByKind(host, ItemValue::kSubtype));
    if (found != restrictions_.end()) {
        for (const Restriction& restriction : found->second) {
            if (!states->HasState(restriction.state)) continue;
            services_.ui.ShowMessage(restriction.text);
            return false;
        }
    }
    if (states->CanEnterState(PlayerState::kUsingItem)) return true;
    const PlayerState blocking = states->GetBlockingState(PlayerState::kUsingItem);
    // The exemption applies only when the takeover state is the one reported as blocking. A state
    // listed for this subtype in the table has already refused above.
    if (blocking == kStateTakeover && hub_.GetItemSubType(host->GetId()) == kTakeoverExemptSubtype) return true;
    const char* name = services_.behavior_states ? services_.behavior_states->GetStateName(blocking) : nullptr;
    if (name) services_.ui.ShowText(RemindMode::kDefault, kStateName, "%s %s", name, kUseWords);
    return false;
}

// True means expired. A null item, one without an instance record and one of a kind not listed
// below all count as not expired, so a false does not prove that the item exists.
bool UseChecks::CheckItemExpired(IHostItem* item, bool show) const {
    if (!item) return false;
    const ItemInstanceRecord record(item->GetInstanceRecord());
    if (!record) return false;
    bool expired = false;
    switch (item->GetKind()) {
        case ItemKind::kEquipment:
            // Equipment keeps its time limit in its own part of the record, hence the separate
            // case. A limit type of 0 never expires; with any other type, 0 seconds left already
            // counts as expired.
            expired = record.Equip().TimeLimitType() != 0 && record.Equip().SecondsLeft() <= 0;
            break;
        case ItemKind::kConsumable:
        case ItemKind::kSkillItem:
        case ItemKind::kMount:
        case ItemKind::kTaskItem: expired = record.TimeLimitType() != 0 && record.SecondsLeft() <= 0; break;
        default: return false;
    }
    // `show` affects only the dialog and not the answer, so callers can probe with false and get
    // the same result.
    if (!expired || !show || !services_.ui.script_host) return expired;
    if (item->GetKind() == ItemKind::kEquipment && hub_.HasHoleState2(item)) {
        ShowExpiredFashionDialog(hub_, services_.ui, item);
    } else {
        services_.ui.ShowMessageBox(
            {.text = kExpiredItemText, .caption = kExpiredItemCaption, .style = BoxStyle::kExpiredItem});
    }
    return true;
}

bool UseChecks::MarkExpiredItemCell(Cell cell, bool show) {
    IItem* object = services_.item_system ? services_.item_system->GetItemObject(cell) : nullptr;
    IHostItem* host = object ? object->GetHostItem() : nullptr;
    if (!host || !CheckItemExpired(host, show)) return false;
    // The cell is remembered only when the player was shown something, so that a silent probe does
    // not overwrite the cell of an open question.
    if (show) state_.questions.expired = cell;
    return true;
}

bool UseChecks::IsPetLevelMatch(ConsumableDefinition definition) const {
    if (definition.Category() != '8' || definition.Subtype() != 23 || !services_.pets) return false;
    IPet* pet = services_.pets->GetSummonedPet();
    if (!pet) return false;
    const int32_t level = pet->GetLevel();
    // A negative maximum means no upper limit here, whereas 0 is a real limit.
    const bool in_range =
        definition.MinLevel() <= level && (definition.MaxLevel() < 0 || level <= definition.MaxLevel());
    // The pet may be at most four levels above the player: with the player at 50, a pet at 54
    // matches and one at 55 does not.
    return in_range && level - LocalPlayerAttribute(services_.actors, ActorAttribute::kLevel) < 5;
}

bool UseChecks::ReserveCellCount(Cell cell, int32_t count) {
    // Only one reservation is held at a time, so a second call fails until ReleaseReservedCell has
    // run. The cell must also hold an item.
    if (ToNumber(cell.container) > 123 || cell.slot < 0 || !reserved_.IsFree() || !services_.item_system ||
        !services_.item_system->GetItemObject(cell)) {
        return false;
    }
    // A count of 0 records the cell without marking any units, and the release then has no mark to
    // lower.
    if (count != 0) {
        IItemContainer* bag = ContainerOf(services_.item_system, ContainerId::kBag);
        IHostItem* item = bag ? bag->GetItem(cell.slot) : nullptr;
        const int32_t reserved = item ? item->GetAttribute(ItemAttribute::kReservedCount) : 0;
        const int32_t free_units = item ? item->GetAttribute(ItemAttribute::kStackCount) - reserved : 0;
        // A count of -1 asks for all free units, and a larger request is cut to them. With a stack
        // of 20 of which 5 are reserved, asking for 30 gives 15.
        if (count == -1 || count > free_units) count = free_units;
        // The mark is the total for the cell, so units reserved before are added: 5 + 15 = 20.
        // Only the 15 are stored as this reservation's share.
        if (bag) bag->MarkCell(cell.slot, reserved + count);
        reserved_.count = count;
    }
    reserved_.cell = cell;
    return true;
}

int UseChecks::ReleaseReservedCell() {
    if (reserved_.IsFree()) return 0;
    int result = 0;
    IItemContainer* bag = ContainerOf(services_.item_system, ContainerId::kBag);
    IHostItem* item =
        bag && services_.item_system->GetCell(reserved_.cell) ? bag->GetItem(reserved_.cell.slot) : nullptr;
    if (item && reserved_.count != 0 && reserved_.count != -1) {
        const int32_t mark = item->GetAttribute(ItemAttribute::kReservedCount) - reserved_.count;
        // Takes back only this reservation's share: a mark of 20 less 15 leaves 5. The mark may
        // have shrunk in the meantime, so it is kept from going below 0.
        bag->MarkCell(reserved_.cell.slot, std::max(mark, 0));
        result = 1;
    }
    // Cleared even when no mark was lowered, because otherwise a vanished item would block every
    // later reservation. The result is 1 only if a mark was set.
    reserved_ = {};
    return result;
}

// False means that a cell holds an item that is not a reference, and then no cell is cleared. A
// container that does not exist counts as already cleared.
bool UseChecks::ClearContainerLinks(ContainerId container, int32_t slot) const {
    IItemContainer* cells = ContainerOf(services_.item_system, container);
    if (!cells) return true;
    // Drops the link from the target's side. An empty cell, or a reference without a target, has
    // nothing to drop and succeeds.
    const auto unlink = [&](int32_t at) {
        IHostItem* item = cells->GetItem(at);
        if (!item) return true;
        if (item->GetKind() != ItemKind::kReference) return false;
        auto* reference = dynamic_cast<IRefItem*>(item->GetItemObject());
        IItem* target_object = reference ? reference->GetTargetItem() : nullptr;
        IHostItem* target = target_object ? target_object->GetHostItem() : nullptr;
        if (target) target->SetAttribute(ItemAttribute::kLinkCount, 0);
        return true;
    };
    if (slot != kNoSlot) {
        if (!unlink(slot)) return false;
        cells->ClearCell(slot);
        return true;
    }
    for (int32_t at = 0; at < cells->GetCount(); ++at) {
        // The references are read from the cells to find their targets, so this pass must finish
        // before ClearAll empties them.
        if (!unlink(at)) return false;
    }
    cells->ClearAll();
    return true;
}

}  // namespace orvandel::inventory
