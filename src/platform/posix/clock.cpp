/*
 * Turns Unix times into calendar fields, and gives the tick count and the sleep, through the C
 * library and `std::chrono`.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace orvandel::platform {

std::tm LocalCalendar(int64_t unix_time) {
    const std::time_t time = unix_time;
    std::tm fields{};
    return localtime_r(&time, &fields) ? fields : std::tm{};
}

std::tm UtcCalendar(int64_t unix_time) {
    const std::time_t time = unix_time;
    std::tm fields{};
    return gmtime_r(&time, &fields) ? fields : std::tm{};
}

uint32_t SystemTickCount() {
    // The steady clock ignores changes to the system's time. The cast keeps the low 32 bits, so
    // the count starts again at 0 after 4294967296 ms, about 49.7 days.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemSleep(uint32_t milliseconds) {
    if (milliseconds == 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace orvandel::platform
