#pragma once

namespace orvandel {
class Table;
}

namespace orvandel::inventory {

/// A refined piece of equipment has its base's id with one more digit. This fills in, from the base, the fields that
/// its row leaves empty.
void InheritEquipmentDefinitions(const Table& equipment);

}  // namespace orvandel::inventory
