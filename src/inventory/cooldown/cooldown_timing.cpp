/*
 * Works out how long skills and cooldown groups cool down, turning values kept in tenths of a
 * second into milliseconds. SkillDuration takes an override or else BaseCooldown, which adds the
 * owner's conditional bonus, and then applies the skill service's own bonus; GroupDuration goes by
 * the kind of the group's row. The services are read through a reference at each call, so pointers
 * set after construction count, and a null one leads to a fallback result. CooldownChain gathers
 * linked group ids for membership tests.
 */
#include "inventory/cooldown/cooldown_timing.h"

#include <algorithm>
#include <optional>
#include <span>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/kernel.h"
#include "sdk/client/network.h"
#include "sdk/client/skills.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kOverrideValue = 5000;
constexpr int kRetiredBonusModes[] = {19, 20};
constexpr int kAlwaysApplies = -1;
constexpr int64_t kSecondsPerDay = 86'400;
constexpr HiddenText kRetiredModeText = "这个模式已经废弃了，进来的话很有可能是表配错的原因"_hidden;
constexpr const char* kAssertionChannel = "MirewoodLog";

/// What the skill's bonus adds to its cooldown for the owner, in tenths of a second; nothing when its condition asks
/// for states of the owner that cannot be read.
std::optional<int64_t> BonusTenths(const CooldownTiming::Services& services, SkillRecord record, uint64_t owner) {
    const int condition = record.CooldownBonusCondition();
    // Zero and other negative conditions mean no bonus and need no actor.
    if (condition != kAlwaysApplies && condition <= 0) return 0;
    IActor* actor = services.actors ? services.actors->FindActorByGuid(owner) : nullptr;
    IActorStateSet* states = actor ? actor->GetStateSet() : nullptr;
    // Holds for kAlwaysApplies too: without the owner's states there is no answer, and
    // BaseCooldown returns -1.
    if (!states) return std::nullopt;
    const bool applies = condition == kAlwaysApplies || states->HasCondition(condition);
    if (!applies || record.CooldownBonusTenths() == 0) return 0;
    if (std::ranges::find(kRetiredBonusModes, record.CooldownBonusMode()) != std::end(kRetiredBonusModes)) {
        IChannelLog* log = services.kernel ? services.kernel->GetChannelLog() : nullptr;
        if (log) log->Write(kAssertionChannel, "%s", kRetiredModeText.c_str());
        return 0;
    }
    return record.CooldownBonusTenths();
}

}  // namespace

CooldownChain::CooldownChain(const Table& groups, int32_t first) {
    int32_t id = first;
    // The Contains test ends loops in the table: 5 linking to 9 and 9 back to 5 gives just 5 and
    // 9.
    while (count_ < kMaxIds && id != 0 && !Contains(id)) {
        const CooldownGroupRow row(groups.FindRow(id));
        // A first id without a row leaves the chain empty, while a linked one without a row is
        // still kept as the last id.
        if (!row && count_ == 0) return;
        ids_[static_cast<size_t>(count_++)] = id;
        if (!row) return;
        id = row.NextGroupId();
    }
}

bool CooldownChain::Contains(int32_t id) const {
    // Looks only at the filled places; the spare ones are 0 and would otherwise match id 0.
    const auto held = std::span(ids_).first(static_cast<size_t>(count_));
    return std::ranges::find(held, id) != held.end();
}

int32_t SkillGroupOf(ISkillService* skills, int32_t skill_id) {
    const SkillRecord record(skills ? skills->GetSkillRecord(skill_id) : ByteView());
    return record ? record.CooldownGroup() : -1;
}

int64_t CooldownTiming::SkillDuration(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) const {
    ISkillService* skills = services_.skills;
    if (!skills || !SkillRecord(skills->GetSkillRecord(skill_id))) return 0;
    int64_t base = 0;
    // An override replaces the whole base, including the owner's bonus, but cast-timed skills keep
    // their own timing.
    if (services_.overrides && services_.overrides->Covers(skill_id) && !skills->IsCastTimedSkill(skill_id)) {
        base = int64_t{services_.overrides->GetValue(kOverrideValue, skill_id, 0)} * 100;
    } else {
        base = BaseCooldown(skill_id, owner, cast_arg1, cast_arg2);
    }
    const int32_t bonus_index = skills->GetCooldownBonusIndex(PlainSkillKey(skill_id));
    // Added on top of an override as well: an override of 30 and a bonus of 5 give 3500 ms.
    return bonus_index > 0 ? base + int64_t{skills->GetCooldownBonus(bonus_index)} * 100 : base;
}

int32_t CooldownTiming::BaseCooldown(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) const {
    ISkillService* skills = services_.skills;
    const SkillRecord record(skills ? skills->GetSkillRecord(skill_id) : ByteView());
    if (!record) return -1;
    const std::optional<int64_t> bonus = BonusTenths(services_, record, owner);
    if (!bonus) return -1;
    int64_t value = record.CooldownTenths() + *bonus;
    // The cast's value replaces both the record's time and the bonus, yet the bonus must have been
    // readable to get here.
    if (skills->IsCastTimedSkill(skill_id)) value = skills->GetCastCooldown(skill_id, cast_arg1, cast_arg2);
    // 15 tenths become 1500 ms; the product is formed in 64 bits and then held within int32_t.
    return Saturate<int32_t>(value * 100);
}

int64_t CooldownTiming::GroupDuration(CooldownGroupRow row, uint64_t owner) const {
    if (!row) return -1;
    switch (row.Kind()) {
        case CooldownGroupRow::DurationKind::kAttackInterval: {
            IActor* actor = services_.actors ? services_.actors->FindActorByGuid(owner) : nullptr;
            // An owner who is not found gives 0, unlike the -1 for a lacking row.
            return actor ? int64_t{actor->GetAttribute(ActorAttribute::kAttackInterval)} * 100 : 0;
        }
        case CooldownGroupRow::DurationKind::kUntilMidnight: {
            if (!services_.clock) return 0;
            const std::tm local = platform::LocalCalendar(services_.clock->GetTime().seconds);
            // Counts to the next local midnight: at 22:30:15 there are 5385 seconds left, so
            // 5,385,000 ms. At midnight itself it is a full day.
            return (kSecondsPerDay - local.tm_hour * 3600 - local.tm_min * 60 - local.tm_sec) * 1000;
        }
        // Takes in every other value of the row's kind byte, named in the enum or not.
        default: return int64_t{row.DurationTenths()} * 100;
    }
}

}  // namespace orvandel::inventory
