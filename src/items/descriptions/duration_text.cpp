#include "items/descriptions/duration_text.h"

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/text.h"
#include "platform/clock.h"

namespace orvandel::items {
namespace {

constexpr HiddenText kDaysFormat = "%d天"_hidden;
constexpr HiddenText kHoursFormat = "%d小时"_hidden;
constexpr HiddenText kMinutesFormat = "%d分钟"_hidden;
constexpr HiddenText kSecondsFormat = "%d秒"_hidden;
constexpr HiddenText kDateFormat = "%d年%02d月%02d日 %02d:%02d"_hidden;

constexpr int32_t kDay = 86400;
constexpr int32_t kHour = 3600;
constexpr int32_t kMinute = 60;
/// Up to this many seconds are shown as seconds, not as two minutes.
constexpr int32_t kLongestInSeconds = 100;
constexpr size_t kMaxText = 127;

/// How many of `unit` cover `seconds`.
int64_t UnitsCovering(int32_t seconds, int32_t unit) {
    return (int64_t{seconds} + unit - 1) / unit;
}

}  // namespace

std::string FormatDuration(int32_t seconds) {
    std::string text;
    if (seconds >= kDay) {
        text = Format(kDaysFormat, UnitsCovering(seconds, kDay));
    } else if (seconds >= kHour) {
        text = Format(kHoursFormat, UnitsCovering(seconds, kHour));
    } else if (seconds > kLongestInSeconds) {
        text = Format(kMinutesFormat, UnitsCovering(seconds, kMinute));
    } else {
        text = Format(kSecondsFormat, seconds);
    }
    return std::string(CutText(text, kMaxText));
}

std::string FormatDate(int64_t time) {
    const std::tm date = platform::LocalCalendar(time);
    // A day of the month is never 0, except in what could not be converted.
    if (date.tm_mday == 0) return {};
    const std::string text =
        Format(kDateFormat, date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, date.tm_hour, date.tm_min);
    return std::string(CutText(text, kMaxText));
}

}  // namespace orvandel::items
