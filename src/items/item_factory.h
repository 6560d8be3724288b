#pragma once

#include "items/item_hub.h"

namespace orvandel::items {

/// A new host item with the item object of its kind, or null when its table or a definition that it needs is missing.
/// Skills are not made here: the skill service makes their objects.
IHostItem* CreateItemWithObject(ItemHub& hub, ItemKind kind, int32_t item_id);

}  // namespace orvandel::items
