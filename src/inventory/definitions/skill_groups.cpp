/*
 * Indexes the consumables that have a linked skill, so that a skill, or a whole family of skills,
 * can be turned into the items that cast it. Build fills both maps from the table and must run
 * before GetGroupItemIds, which gets its candidates from Members and puts them in order of
 * preference. The cooldown lookup is separate: it reads the client's table and keeps its own
 * cache, which Build does not clear.
 */
#include "inventory/definitions/skill_groups.h"

#include <algorithm>

#include "framework/tables.h"
#include "inventory/hub/services.h"
#include "sdk/client/actors.h"
#include "sdk/client/skills.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kConsumableTable{7};
constexpr int32_t kSkillsPerFamily = 100;
constexpr int32_t kFirstFamily = 100'000;
constexpr int32_t kLastFamily = 999'999;
constexpr int32_t kClassesPerKind = 100;

}  // namespace

void SkillGroups::Build() {
    groups_.clear();
    families_.clear();
    for (int32_t i = 0; i < consumables_.GetRowCount(); ++i) {
        const ConsumableDefinition def(consumables_.GetRow(i));
        if (def.LinkedSkillId() == 0) continue;
        groups_[def.LinkedSkillId()].push_back(def.Id());
        // The last two digits of a skill id are dropped: skill 12345678 belongs to family 123456.
        families_[def.LinkedSkillId() / kSkillsPerFamily].push_back(def.Id());
    }
}

int32_t SkillGroups::GetGroupItemIds(int32_t key, std::vector<int32_t>& out) const {
    std::vector<int32_t> ids = Members(key);
    // Items that bind are used up first, the last of the table before the others.
    const auto others = std::stable_partition(ids.begin(), ids.end(), [this](int32_t id) {
        return ConsumableDefinition(consumables_.FindRow(id)).BindMode() != 0;
    });
    std::reverse(ids.begin(), others);
    out.insert(out.end(), ids.begin(), ids.end());
    // Counts what the caller already had in the list as well as the ids added.
    return static_cast<int32_t>(out.size());
}

std::vector<int32_t> SkillGroups::Members(int32_t key) const {
    // An exact skill id comes first, and its items are not checked against the target. Only a
    // six-digit key without such a group is tried as a family.
    if (const auto group = groups_.find(key); group != groups_.end()) return group->second;
    const auto family = families_.find(key);
    if (key < kFirstFamily || key > kLastFamily || family == families_.end()) return {};

    std::vector<int32_t> ids = family->second;
    std::erase_if(ids, [this](int32_t id) { return !SuitsTarget(id); });
    return ids;
}

bool SkillGroups::SuitsTarget(int32_t item_id) const {
    const ConsumableDefinition def(consumables_.FindRow(item_id));
    if (!def || !services_.skills || !services_.actors) return false;
    const SkillRecord skill(services_.skills->GetSkillRecord(def.LinkedSkillId()));
    IActor* target = services_.actors->FindActorById(services_.actors->GetCurrentActorId());
    if (!skill || !target) return false;
    const int32_t class_code = target->GetClassCode();
    // The skill may name the exact class code or only its kind: a target of code 302 suits a skill
    // for 302 and one for 3.
    return skill.TargetClass() == class_code || skill.TargetClass() == class_code / kClassesPerKind;
}

int32_t SkillGroups::GetItemCooldownId(int32_t item_id) {
    const auto [entry, is_new] = cooldown_ids_.try_emplace(item_id);
    if (is_new) entry->second = ClientSkillOfItem(services_, item_id);
    return entry->second;
}

int32_t ClientSkillOfItem(const Services& services, int32_t item_id) {
    return ConsumableDefinition(FindTableRow(services.resources, kConsumableTable, item_id)).LinkedSkillId();
}

}  // namespace orvandel::inventory
