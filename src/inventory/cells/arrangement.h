#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

namespace orvandel {
struct Ui;
}

namespace orvandel::inventory {

class ItemRequests;

/// Asks the server for the moves that merge the partial stacks from `start` to `end`, and then pack and sort them.
/// -1 is either end of the container. An item that is in use or has expired keeps its cell.
void ArrangeContainer(IHaversack& hub, const Ui& ui, const ItemRequests& requests, ContainerId id, int32_t start,
                      int32_t end);

/// Whether an item is the mount that the player is on.
bool IsEngagedItem(IModuleManager* manager, IHostItem& item);

}  // namespace orvandel::inventory
