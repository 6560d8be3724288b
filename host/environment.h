#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "sdk/client/environment.h"

namespace orvandel::host {

/// The world outside as the libraries see it under the stand-in client: a clock that moves only when it is told to or
/// slept on, and random numbers that are the same in every run.
class Environment : public IEnvironment {
public:
    virtual ~Environment() = default;

    uint32_t TickCount() override { return static_cast<uint32_t>(first_tick_ + elapsed_ms_); }
    int64_t UnixTime() override { return first_second_ + elapsed_ms_ / 1000; }
    void Sleep(uint32_t milliseconds) override;
    int Random() override;
    const char* ProgramFolder() override { return program_folder.c_str(); }

    void Advance(int64_t milliseconds) { elapsed_ms_ += milliseconds; }
    void SetTickCount(uint32_t ticks) { first_tick_ = ticks - elapsed_ms_; }
    void SetUnixTime(int64_t seconds) { first_second_ = seconds - elapsed_ms_ / 1000; }
    /// Makes `value` the next random number, after those already queued.
    void QueueRandom(int value);

    /// The working directory, by default.
    std::string program_folder = ".";
    /// Each sleep also waits a little in real time, for a partner in another process.
    std::atomic<bool> sleeps_for_real = false;

private:
    std::atomic<int64_t> elapsed_ms_ = 0;
    std::atomic<int64_t> first_tick_ = 100'000;
    std::atomic<int64_t> first_second_ = 1'700'000'000;

    std::mutex mutex_;
    std::deque<int> queued_random_;
    uint32_t random_state_ = 1;
};

}  // namespace orvandel::host
