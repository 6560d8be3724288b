/*
 * Creates a host item through the item system and sets its definition from the haversack.
 */
#include "items/item_factory.h"

namespace orvandel::items {

// Null without the item system, or when that makes no item.
IHostItem* CreateItemWithObject(ItemHub& hub, ItemKind kind, int32_t item_id) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    IHostItem* item = item_system ? item_system->CreateHostItem(kind, item_id) : nullptr;
    if (item) item->SetDefinition(hub.Haversack().GetItemDefinition(item_id), 0);
    return item;
}

}  // namespace orvandel::items
