#pragma once

#include <cstdint>
#include <string>

// The texts of time spans and dates in descriptions.
namespace orvandel::items {

/// A time that is left, in its largest unit, a started unit counting as a whole one: days from 86400 seconds, hours
/// from 3600, minutes above 100 seconds, else seconds. At most 127 bytes.
std::string FormatDuration(int32_t seconds);

/// A server time as a local date, or empty when it cannot be converted. At most 127 bytes.
std::string FormatDate(int64_t time);

}  // namespace orvandel::items
