#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

namespace orvandel {
class Table;
struct Ui;
}  // namespace orvandel

// The short ways to use an item, which other modules take. `IHaversack` describes them.
namespace orvandel::inventory {

int UseItemInCell(IHaversack& hub, Cell cell, int32_t page);
bool UseFirstItemOfGroup(IHaversack& hub, const Ui& ui, const Table& consumables, int32_t key);

}  // namespace orvandel::inventory
