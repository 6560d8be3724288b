#include "login/roles/last_login.h"

#include "framework/format.h"
#include "platform/clock.h"

namespace orvandel::login {
namespace {

constexpr int kFirstCalendarYear = 1900;
constexpr int kEpochYear = 1970;
constexpr int kDaysOfAMonth = 30;

const char* HowLongAgo(const std::tm& last, const std::tm& now) {
    if (last.tm_year < now.tm_year) return "今年以前 "_hidden;
    switch (const int days = now.tm_yday - last.tm_yday) {
        case 0: return "今天 "_hidden;
        case 1: return "昨天 "_hidden;
        case 2: return "前天 "_hidden;
        default: return days < kDaysOfAMonth ? "一个月内 "_hidden : "一个月前 "_hidden;
    }
}

std::string DateText(uint32_t last_time, uint32_t now_time) {
    const std::tm last = platform::LocalCalendar(last_time);
    const int year = last.tm_year + kFirstCalendarYear;
    if (year <= kEpochYear) return {};
    const char* label = last_time > now_time ? "" : HowLongAgo(last, platform::LocalCalendar(now_time));
    return Format("%s%d-%02d-%02d %02d:%02d\n"_hidden, label, year, last.tm_mon + 1, last.tm_mday, last.tm_hour,
                  last.tm_min);
}

std::string PlaceText(std::string_view region, uint32_t address) {
    return Format("%s（%s）\n"_hidden, region.empty() ? "未知地区"_hidden.View() : region, Dotted(address));
}

/// The first two of an address's four numbers.
uint32_t Network(uint32_t address) {
    return address >> 16;
}

}  // namespace

LastLoginNotice LastLoginNotice::Compose(const LoginTrail& last, const LoginTrail& now, const AddressRegions& regions) {
    const std::string last_region = regions.RegionOf(last.address);
    const std::string region = regions.RegionOf(now.address);

    LastLoginNotice notice;
    notice.region_changed =
        last_region.empty() && region.empty() ? Network(last.address) != Network(now.address) : last_region != region;
    if (now.unix_time == 0) return notice;
    if (last.unix_time != 0) {
        notice.text = Format("上次登录时间：%s上次登录地点：%s"_hidden, DateText(last.unix_time, now.unix_time),
                             PlaceText(last_region, last.address));
    }
    AppendFormat(notice.text, "本次登录地点：%s"_hidden, PlaceText(region, now.address));
    return notice;
}

}  // namespace orvandel::login
