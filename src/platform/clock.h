#pragma once

#include <cstdint>
#include <ctime>

#include "platform/environment.h"

namespace orvandel::platform {

/// Milliseconds, wrapping. Compare two of them with `TicksBetween` only.
inline uint32_t TickCount() {
    return Environment().TickCount();
}

/// Negative when `to` lies before `from`. Correct across the wrap.
constexpr int32_t TicksBetween(uint32_t from, uint32_t to) {
    return static_cast<int32_t>(to - from);
}

inline int64_t UnixTime() {
    return Environment().UnixTime();
}

inline void Sleep(uint32_t milliseconds) {
    Environment().Sleep(milliseconds);
}

/// The calendar fields of a time in seconds since 1970; all 0 for a time that the system cannot express.
std::tm LocalCalendar(int64_t unix_time);
std::tm UtcCalendar(int64_t unix_time);

/// The real clock, which no test replaces: for waiting on another thread or process.
uint32_t SystemTickCount();
void SystemSleep(uint32_t milliseconds);

}  // namespace orvandel::platform
