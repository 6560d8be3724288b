#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace orvandel::login {

/// What the login asks of the crash capture, which these call. Each may be emptied, and the login does without it.
struct SupportCalls {
    std::function<void()> install_crash_reporter;
    std::function<void(int32_t id)> set_crash_report_id;
    std::function<void()> lock_exception_filter;
    std::function<void()> pack_client_log;
};

/// The one set of this library.
SupportCalls& Support();

/// Calls `call` when it is set.
template <class Call, class... Arguments>
void CallSupport(const Call& call, Arguments&&... arguments) {
    if (call) call(std::forward<Arguments>(arguments)...);
}

}  // namespace orvandel::login
