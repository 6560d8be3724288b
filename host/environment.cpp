#include "host/environment.h"

namespace orvandel::host {

int Environment::Random() {
    const std::scoped_lock lock(mutex_);
    if (queued_random_.empty()) {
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
