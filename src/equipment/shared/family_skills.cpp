/*
 * Looks up the family skill services and reads the effects out of a raw skill record. Bind fetches
 * three independent services, and the getters fall back to 0 or an empty view when theirs is
 * missing, so callers need no null checks. EffectsOf needs no service: it works on the bytes that
 * it is given, such as those from Record.
 */
#include "equipment/shared/family_skills.h"

#include "framework/log.h"
#include "framework/lookup.h"
#include "sdk/client/family_skills.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::equipment {
namespace {

constexpr size_t kThirdCostAt = 154;
constexpr size_t kEffectsAt = 760;
constexpr size_t kEffectSize = 15;
constexpr int kEffects = 6;

}  // namespace

FamilySkillServices FamilySkillServices::Bind(IClientKernel* kernel) {
    FamilySkillServices s;
    s.records = FindNested(RegistryOf(kernel), keys::kFamilySkillRecords);
    SoftAssert(kernel, s.records != nullptr);
    s.values = Find(kernel, keys::kFamilySkillValues);
    SoftAssert(kernel, s.values != nullptr);
    s.family = Find(kernel, keys::kFamilyValue);
    SoftAssert(kernel, s.family != nullptr);
    return s;
}

int32_t FamilySkillServices::FamilyValue() const {
    return family ? family->GetFamilyValue() : 0;
}

int32_t FamilySkillServices::FirstValue(int32_t skill_id) const {
    return values ? values->GetFirstValue(skill_id) : 0;
}

int32_t FamilySkillServices::SecondValue(int32_t skill_id) const {
    return values ? values->GetSecondValue(skill_id) : 0;
}

ByteView FamilySkillServices::Record(int32_t key) const {
    return records ? records->FindRecord(key) : ByteView();
}

SkillEffects EffectsOf(ByteView skill_record, int code) {
    SkillEffects effects{skill_record.I32(kThirdCostAt)};
    for (int index = 0; index < kEffects; ++index) {
        // Six slots of 15 bytes begin at 760, the last at 835, so a full table ends at 850.
        const ByteView effect = skill_record.Sub(kEffectsAt + kEffectSize * static_cast<size_t>(index), kEffectSize);
        // A slot that the record is too short to hold is skipped, like one for another code.
        if (effect.size() < kEffectSize || effect.I16(0) != code) continue;
        // Slots of the same code and kind add up: two of kind 1 with 100 and 50 give a flat 150.
        // Other kinds are ignored.
        if (effect.U8(3) == 1) effects.flat += effect.I32(4);
        if (effect.U8(3) == 2) effects.per_mille += effect.I32(4);
    }
    return effects;
}

}  // namespace orvandel::equipment
