#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/records/definitions.h"

namespace orvandel {

/// One level of a skill. The definitions of the magic-treasure family have this layout too.
class SkillRecord : public ItemDefinitionRecord {
public:
    static constexpr int32_t kSize = 951;
    static constexpr int kLevelledTrumpCategory = 27;

    using ItemDefinitionRecord::ItemDefinitionRecord;

    std::string_view Name() const { return bytes_.Text(4, 32); }
    int32_t IconId() const { return bytes_.I32(36); }
    int Category() const { return bytes_.I8(44); }
    /// 0 for a skill without levels.
    int MaxLevel() const { return bytes_.U8(45); }
    bool IsAnnouncedWhenLearned() const { return bytes_.U8(46) == 1; }
    int ClassCode() const { return bytes_.U8(47); }
    /// What a cast takes of the magic treasure's spirit; 0 when it takes something else.
    int32_t TrumpSpiritCost() const { return bytes_.U8(153) == 5 ? bytes_.I32(154) : 0; }
    uint16_t UseFlags() const { return bytes_.U16(178); }
    /// An active skill is cast, and may lie on the shortcut bar.
    bool IsActive() const { return UseFlags() != 0; }
    /// The class of the actors that it is meant for, or a hundredth of it.
    int32_t TargetClass() const { return bytes_.I32(180); }
    int DurationSeconds() const { return bytes_.I16(184); }
    int MpCost() const { return bytes_.I16(197); }
    int HpCost() const { return bytes_.I16(199); }
    int32_t LinkedItemId() const { return bytes_.I32(206); }
    uint16_t CastKind() const { return bytes_.U16(214); }
    /// `kToldWhileCooling` when a use during the cooldown tells the player so.
    int CooldownNotice() const { return bytes_.U8(217); }
    static constexpr int kToldWhileCooling = 9;
    /// What a use adds to the player's attribute 118.
    int32_t AttributeGain() const { return bytes_.I32(764); }
    /// 1 to 3; 2 is an attack.
    int SkillClass() const { return bytes_.I8(216); }
    int CastTimeTenths() const { return bytes_.I16(220); }
    int32_t CooldownTenths() const { return bytes_.I32(225); }
    /// 0 for none.
    int CooldownGroup() const { return bytes_.I8(229); }
    int32_t CooldownBonusTenths() const { return bytes_.I32(230); }
    int CooldownBonusMode() const { return bytes_.I8(234); }
    /// -1 always, a positive number while the caster has that condition, anything else never.
    int CooldownBonusCondition() const { return bytes_.I16(235); }
    std::string_view Description() const { return bytes_.Text(247); }
};

constexpr bool IsSkillId(int32_t id) {
    return id / 10'000'000 == 3;
}

/// A skill's id is its key followed by its level, which has two digits, or three in a few families.
constexpr int32_t SkillLevelRange(int32_t id) {
    const int32_t family = id / 100'000;
    return family == 349 || family == 388 || family == 389 ? 1000 : 100;
}

/// The key of what is known to be a skill's id.
constexpr int32_t PlainSkillKey(int32_t id) {
    return id / SkillLevelRange(id);
}

constexpr int32_t SkillLevelOf(int32_t id) {
    return id % SkillLevelRange(id);
}

/// The key of any id: a key stands for itself, and an id of something else gives 0.
constexpr int32_t SkillKey(int32_t id) {
    if (IsSkillId(id)) return PlainSkillKey(id);
    return id > 10'000 && id < 1'000'000 ? id : 0;
}

}  // namespace orvandel
