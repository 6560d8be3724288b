#pragma once

#include <future>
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

    /// Does nothing without zones, or when the client's settings switch the report off.
    void Report(int mode, const ZoneTable* zones, IClientKernel* kernel);

private:
    /// Each gives whether the library took its report, and is waited for when it is destroyed.
    std::vector<std::shared_future<bool>> workers_;
};

}  // namespace orvandel::login
