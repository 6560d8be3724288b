#include "platform/clock.h"

#include <windows.h>

namespace orvandel::platform {

std::tm LocalCalendar(int64_t unix_time) {
    const __time64_t time = unix_time;
    const std::tm* fields = _localtime64(&time);
    return fields ? *fields : std::tm{};
}

std::tm UtcCalendar(int64_t unix_time) {
    const __time64_t time = unix_time;
    const std::tm* fields = _gmtime64(&time);
    return fields ? *fields : std::tm{};
}

uint32_t SystemTickCount() {
    return ::GetTickCount();
}

void SystemSleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

}  // namespace orvandel::platform
