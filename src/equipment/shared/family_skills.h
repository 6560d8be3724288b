#pragma once

#include <cstdint>

#include "sdk/bytes.h"

namespace orvandel {
class IClientKernel;
class IFamilySkillRecords;
class IFamilySkillValues;
class IFamilyValueSource;
}  // namespace orvandel

// The family skills, which lower what refining costs and which the card composition's special mode shows.
namespace orvandel::equipment {

/// The services that give them. Any may be null.
struct FamilySkillServices {
    /// With one soft assertion for each one that is missing.
    static FamilySkillServices Bind(IClientKernel* kernel);

    int32_t FamilyValue() const;
    int32_t FirstValue(int32_t skill_id) const;
    int32_t SecondValue(int32_t skill_id) const;
    ByteView Record(int32_t key) const;

    IFamilySkillRecords* records = nullptr;
    IFamilySkillValues* values = nullptr;
    IFamilyValueSource* family = nullptr;
};

/// What a skill record does for one code, summed by kind, and the third cost that the skill itself has.
struct SkillEffects {
    int32_t third_cost = 0;
    /// Kind 1, a flat amount.
    int64_t flat = 0;
    /// Kind 2, in thousandths.
    int64_t per_mille = 0;
};

SkillEffects EffectsOf(ByteView skill_record, int code);

}  // namespace orvandel::equipment
