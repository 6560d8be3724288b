#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/bytes.h"

namespace orvandel {

inline constexpr int kRoleItemSlots = 19;

/// One of the account's characters, as the login manager lists it.
struct RoleEntry {
    char name[32] = {};
    uint32_t id_low = 0;
    uint32_t id_high = 0;
    /// Kept from the server's record, and not interpreted.
    int32_t server_value = 0;
    int32_t home_zone = 0;
    int16_t level = 0;
    /// From 1 to 3.
    int8_t profession = 0;
    /// 1 or 2.
    int8_t gender = 0;
    /// What the character wears, by equipment slot, and a value for each piece that the model builder takes with it.
    int32_t item_ids[kRoleItemSlots] = {};
    int32_t item_values[kRoleItemSlots] = {};
    uint8_t reserved = 0;
    char description[67] = {};
    /// Counts from 1 among the appearances of its gender and profession; 0 for one that the table does not have.
    int32_t appearance = 0;
    /// The character with the largest key is the one selected at first.
    int32_t selection_key = 0;
    /// The fighting capability.
    int32_t score = 0;
    /// Below 1 when unset.
    int32_t current_zone = 0;
    uint16_t map_id = 0;
    uint8_t weapon_set = 0;
    int32_t model_value = 0;
    uint8_t gm_power = 0;
    uint8_t spare[7] = {};
};
static_assert(sizeof(RoleEntry) == 304);
static_assert(offsetof(RoleEntry, item_ids) == 52 && offsetof(RoleEntry, description) == 205 &&
              offsetof(RoleEntry, model_value) == 292);

/// The base values of one profession at one level.
class ProfessionRecord {
public:
    static constexpr size_t kSize = 52;

    ProfessionRecord() = default;
    explicit ProfessionRecord(ByteView bytes) : bytes_(bytes) {}

    /// False for a missing record, all of whose values are 0.
    explicit operator bool() const { return static_cast<bool>(bytes_); }

    int Level() const { return bytes_.I16(0); }
    int32_t ExperienceForNextLevel() const { return bytes_.I32(4); }
    int Strength() const { return bytes_.I16(10); }
    int Constitution() const { return bytes_.I16(12); }
    int Agility() const { return bytes_.I16(14); }
    int32_t MaxHp() const { return bytes_.I32(16); }
    int32_t MaxMp() const { return bytes_.I32(20); }
    int Attack() const { return bytes_.I16(40); }

private:
    ByteView bytes_;
};

}  // namespace orvandel
