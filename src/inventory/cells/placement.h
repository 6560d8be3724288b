#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

// Putting items into cells without the server. Each gives false, and changes nothing, when it cannot be done.
namespace orvandel::inventory {

/// A cell of a container that may have another owner than the player.
struct OwnedCell {
    Cell cell;
    int32_t owner = 0;

    constexpr bool operator==(const OwnedCell&) const = default;
};

bool PutNewItemInCell(IHaversack& hub, int32_t item_id, int32_t count, Cell cell);
bool PutItemReference(IHaversack& hub, OwnedCell source, OwnedCell target);

/// Replaces what a panel's cell holds by a reference to the item in `source`, whose id is given.
bool PutReference(IHaversack& hub, int32_t item_id, Cell source, IItemContainer& panel, int32_t slot);

}  // namespace orvandel::inventory
