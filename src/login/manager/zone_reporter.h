#pragma once

#include <future>
#include <thread>
#include <vector>

#include "login/zones/zone_table.h"
#include "sdk/client/kernel.h"

namespace orvandel::login {

/// Tells the report library which zone the player is in. Each report runs on a thread of its own, with its own data,
/// and the reports reach the library in the order in which they were made.
class ZoneReporter {
public:
    static constexpr int kLeaving = 0;
    static constexpr int kEntering = 1;

    ZoneReporter() = default;
    ZoneReporter(const ZoneReporter&) = delete;
    ZoneReporter& operator=(const ZoneReporter&) = delete;
    /// Gives the reports under way a moment to reach the library. A library that hangs does not hold the game's exit:
    /// its threads are left to finish, and this library's code stays loaded for them.
    ~ZoneReporter();

    /// Does nothing without zones, or when the client's settings switch the report off.
    void Report(int mode, const ZoneTable* zones, IClientKernel* kernel);

private:
    struct Worker {
        std::thread thread;
        /// Ready once the library has returned; the thread then only ends.
        std::shared_future<void> delivered;
    };

    void JoinThoseThatHaveDelivered();

    std::vector<Worker> workers_;
};

}  // namespace orvandel::login
