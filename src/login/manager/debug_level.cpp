#include "login/manager/debug_level.h"

#include "login/fields.h"
#include "login/peers.h"
#include "platform/files.h"

namespace orvandel::login {
namespace {

constexpr int kCallsBetweenLooks = 50;
constexpr char kTesterMarker[] = "#80916";
constexpr char kDeveloperMarker[] = "#PLUMB#";

int ReadLevel() {
    if (!platform::PathExists(kTesterMarker)) return DebugLevel::kPlayer;
    return platform::PathExists(kDeveloperMarker) ? DebugLevel::kDeveloper : DebugLevel::kTester;
}

}  // namespace

int DebugLevel::Get(bool force) {
    const bool due = ++calls_ > kCallsBetweenLooks;
    if (due) calls_ = 0;
    if (due || force) level_ = ReadLevel();
    return level_;
}

int32_t DebugLevel::OverrideValue() {
    if (override_value_ != 0) return override_value_;
    const std::string account = peers::AccountNumberText();
    if (!account.empty() && Get(false) >= kTester) override_value_ = LeadingNumber(account);
    return override_value_;
}

}  // namespace orvandel::login
