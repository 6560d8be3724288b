#pragma once

#include "sdk/ids/messages.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// Watches the connection to the game server by the answers to a message that it sends now and then.
class INetMonitor {
public:
    virtual void SetPingMessage(MessageId id) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Reset() = 0;
    /// Milliseconds.
    virtual int32_t GetRoundTripTime() = 0;

protected:
    ~INetMonitor() = default;
};

}  // namespace orvandel
