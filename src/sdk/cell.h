#pragma once

#include "sdk/ids/containers.h"
#include "sdk/plain_types.h"

namespace orvandel {

inline constexpr int32_t kNoSlot = -1;

/// A place for one item.
struct Cell {
    ContainerId container = ContainerId::kNone;
    int32_t slot = 0;

    constexpr bool operator==(const Cell&) const = default;
};

/// The item system takes this for the item on the cursor.
inline constexpr Cell kCursorCell{ContainerId::kCursor, kNoSlot};

constexpr Cell BagCell(int32_t slot) {
    return {ContainerId::kBag, slot};
}

}  // namespace orvandel
