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

/// What is left, on the real clock, of a time limit that started when this was made: one limit for a whole exchange
/// with a peer, however it spreads its bytes.
class Deadline {
public:
    explicit Deadline(uint32_t wait_ms) : start_(SystemTickCount()), wait_ms_(wait_ms) {}

    /// 0 once the limit has passed.
    uint32_t LeftMs() const {
        const int64_t left = int64_t{wait_ms_} - TicksBetween(start_, SystemTickCount());
        return left > 0 ? static_cast<uint32_t>(left) : 0;
    }

private:
    uint32_t start_;
    uint32_t wait_ms_;
};

}  // namespace orvandel::platform
