#pragma once

#include <cstdint>
#include <vector>

#include "sdk/event.h"

namespace orvandel::host {

/// A message from the game server as the client holds it: a header that ends in the message id, then the body.
class ServerMessage {
public:
    ServerMessage(int32_t id, ByteView body);

    /// p1 points at the header and p2 at the body, for as long as this object lives.
    HostEvent Event() const;

private:
    int32_t id_;
    std::vector<uint8_t> bytes_;
};

}  // namespace orvandel::host
