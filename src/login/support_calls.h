#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/bytes.h"

namespace orvandel::login {

/// The update server's answer, as the patcher takes it over.
struct UpdateReply {
    static constexpr size_t kBlockSize = 1240;

    bool offers_update = false;
    int32_t newest_client_version = 0;
    std::vector<uint8_t> block = std::vector<uint8_t>(kBlockSize);
};

/// What the login asks of the client's support services: crash capture, the system servers and the update check.
/// The support services fill these in when they start; until then each is empty, and the login does without it.
struct SupportCalls {
    std::function<void()> install_crash_reporter;
    std::function<void(int32_t id)> set_crash_report_id;
    std::function<void()> lock_exception_filter;
    std::function<void()> pack_client_log;

    /// Asks the system servers: gives their result, 0 for success, with the answer's text in `reply` and the reasons
    /// for a failure in `error`.
    std::function<int32_t(int32_t service, int32_t value, const char* address, std::string& reply, std::string& error)>
        send_svr_request;
    /// The plain text of an answer sealed with the net-bar key, or nothing when it does not decrypt.
    std::function<std::optional<std::vector<uint8_t>>(ByteView cipher)> open_net_bar_answer;

    /// Asks the update servers; nothing when none answers.
    std::function<std::optional<UpdateReply>(int32_t request)> query_update_servers;
    /// The client's version as "update.cfg" gives it.
    std::function<int32_t()> client_version;
};

/// The one set of this library.
SupportCalls& Support();

/// Calls `call` when it is set.
template <class Call, class... Arguments>
void CallSupport(const Call& call, Arguments&&... arguments) {
    if (call) call(std::forward<Arguments>(arguments)...);
}

}  // namespace orvandel::login
