/*
 * Answers questions about time, program folder and chance from the system, or from a replacement
 * that is in force for the whole process. `Environment` looks up the replacement on each call,
 * while `ScopedEnvironment` sets it and counts the open scopes.
 */
#include "platform/environment.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <random>
#include <string>

#include "platform/clock.h"
#include "platform/library.h"

namespace orvandel::platform {
namespace {

class System final : public IEnvironment {
public:
    uint32_t TickCount() override { return SystemTickCount(); }
    int64_t UnixTime() override { return std::time(nullptr); }
    void Sleep(uint32_t milliseconds) override { SystemSleep(milliseconds); }

    const char* ProgramFolder() override {
        // Determined once; being static, it keeps the returned pointer valid.
        static const std::string folder = platform::ProgramFolder();
        return folder.c_str();
    }

    int Random() override {
        // Each draw changes the generator, so threads must take turns.
        const std::scoped_lock lock(mutex_);
        return std::uniform_int_distribution(0, kMaxRandom)(generator_);
    }

private:
    static constexpr int kMaxRandom = 32767;

    std::mutex mutex_;
    std::minstd_rand generator_{SystemTickCount()};
};

std::atomic<IEnvironment*> replaced_by = nullptr;
std::atomic<int> open_scopes = 0;

}  // namespace

IEnvironment& SystemEnvironment() {
    static System system;
    return system;
}

IEnvironment& Environment() {
    IEnvironment* replacement = replaced_by;
    return replacement ? *replacement : SystemEnvironment();
}

ScopedEnvironment::ScopedEnvironment(IEnvironment* replacement) {
    ++open_scopes;
    if (replacement) replaced_by = replacement;
}

ScopedEnvironment::~ScopedEnvironment() {
    // Ending an inner scope does not bring back the outer replacement: the inner one stays until
    // the count reaches 0.
    if (--open_scopes == 0) replaced_by = nullptr;
}

}  // namespace orvandel::platform
