/*
 * Moves the simulated clock on sleep and supplies repeatable random numbers, with queued values
 * taking precedence.
 */
#include "host/environment.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace orvandel::host {

void Environment::Sleep(uint32_t milliseconds) {
    Advance(milliseconds);
    constexpr uint32_t kMostRealMs = 20;
    // Sleep(500) moves the clock by 500 but really waits 20 at most.
    if (sleeps_for_real) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, kMostRealMs)));
}

int Environment::Random() {
    const std::scoped_lock lock(mutex_);
    if (queued_random_.empty()) {
        // Starting from 1, the first result is 16838. Queued values leave this sequence where it
        // was.
        random_state_ = random_state_ * 1103515245 + 12345;
        return static_cast<int>(random_state_ >> 16 & 0x7FFF);
    }
    const int value = queued_random_.front();
    queued_random_.pop_front();
    return value;
}

void Environment::QueueRandom(int value) {
    const std::scoped_lock lock(mutex_);
    queued_random_.push_back(value);
}

}  // namespace orvandel::host
