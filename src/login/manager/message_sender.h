#pragma once

#include <array>
#include <cstdint>

#include "login/manager/services.h"
#include "sdk/client/network.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::login {

/// The send buffer, and the way from it to the network engine. A result is 0, or -1 on failure.
class MessageSender {
public:
    explicit MessageSender(const Services& services) : services_(services) {}

    WritableBytes Buffer() { return {buffer_.data(), buffer_.size()}; }
    int32_t ConnectionId() const { return connection_id_; }
    void OnConnected(const HostEvent& event) { connection_id_ = event.p1.Int(); }

    int Send(MessageId id, int max_length = kMaxMessageLength, bool alternate_path = false,
             bool without_connection = false);
    int SetNetOption(int option, int value) const;
    int SendLockedCommand(int index, int value, int mode);
    int SendCommandQuery(int index);

private:
    const Services& services_;
    ISafeLock* safe_lock_ = nullptr;
    int32_t connection_id_ = 0;
    std::array<uint8_t, kSendBufferSize> buffer_{};
};

}  // namespace orvandel::login
