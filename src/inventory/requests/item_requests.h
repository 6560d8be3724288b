#pragma once

#include <cstdint>

#include "sdk/cell.h"

namespace orvandel::inventory {

struct Services;

/// Builds and sends the requests of message 8. None waits for an answer, and none leaves without a message sender.
class ItemRequests {
public:
    explicit ItemRequests(const Services& services) : services_(services) {}

    void SendZero(int32_t value) const;
    /// Sends nothing for a move onto its own cell.
    void SendMove(Cell source, Cell target, int32_t count) const;

private:
    const Services& services_;
};

}  // namespace orvandel::inventory
