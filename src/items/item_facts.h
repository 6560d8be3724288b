#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sdk/client/item_system.h"
#include "sdk/records/instance.h"

namespace orvandel::items {

/// What every layout of definition says, each in a place of its own.
struct DefinitionFacts {
    std::string_view name;
    /// The quality whose colour the name has.
    int quality = 1;
    int32_t icon_id = 0;
    std::optional<uint16_t> small_icon_id;
    bool binds_on_use = false;
    bool shows_expired = false;
};

DefinitionFacts FactsOf(ItemKind kind, ByteView definition);

/// Grades 0 and 1 are both the first quality, and so is what is no grade.
constexpr int QualityOfGrade(int grade) {
    return grade >= 2 && grade <= 4 ? grade : 1;
}

/// How long an item lasts.
struct TimeLimit {
    /// Only equipment has this type.
    static constexpr int kWhileWorn = 1;
    /// The server keeps this time; the client only shows it.
    static constexpr int kKeptByServer = 4;

    static constexpr bool EndsOnADate(int type) { return type >= 5 && type <= 8; }
    static TimeLimit Of(ItemInstanceRecord record) {
        return {record.TimeLimitType(), record.SecondsLeft(), record.ExpiryDate()};
    }
    static TimeLimit Of(EquipData data) { return {data.TimeLimitType(), data.SecondsLeft(), data.ExpiryDate()}; }

    bool IsRunning() const { return type != 0 && seconds_left > 0; }
    bool HasExpired() const { return type != 0 && seconds_left <= 0; }

    int type = 0;
    int32_t seconds_left = 0;
    int32_t date = 0;
};

/// The values of `GetItemExpiry` that are no time.
inline constexpr int32_t kLockedForGood = -1;
inline constexpr int32_t kLockedByOwner = -2;

/// The server time at which the item's lock opens; 0 without a record.
int32_t GetItemExpiry(IHostItem* item);

}  // namespace orvandel::items
