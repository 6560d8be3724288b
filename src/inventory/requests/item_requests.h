#pragma once

#include <cstdint>

#include "sdk/cell.h"

namespace orvandel::inventory {

struct Services;

/// What the second byte of a shortcut request says of its id.
enum class ShortcutSource : uint8_t {
    kBagItem = 1,
    kSkill = 10,
    /// A value that the shortcut-bar service holds.
    kBarValue = 41,
    /// An item dragged from the mounts.
    kDraggedMount = 46,
};

/// Builds and sends the requests of message 8. None waits for an answer, and none leaves without a message sender.
class ItemRequests {
public:
    explicit ItemRequests(const Services& services) : services_(services) {}

    void SendZero(int32_t value) const;
    /// Sends nothing for a move onto its own cell.
    void SendMove(Cell source, Cell target, int32_t count) const;
    void SendSetShortcut(ShortcutSource source, int32_t bar_slot, int32_t id) const;

private:
    const Services& services_;
};

}  // namespace orvandel::inventory
