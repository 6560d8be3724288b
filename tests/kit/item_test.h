#pragma once

#include <initializer_list>

#include "sdk/modules/haversack.h"
#include "tests/kit/game_test.h"
#include "tests/kit/item_rows.h"

namespace orvandel {

/// A game with items. Definitions may be added at any time, but the hub indexes skills and suits when it starts.
class ItemTest : public GameTest {
protected:
    /// Loads the item library, the message sender and whatever else is named, starts them, and clears the trace.
    void Start(std::initializer_list<const char*> libraries_or_factories = {});
    /// The same, but leaves the start-up in the trace.
    void StartTraced(std::initializer_list<const char*> libraries_or_factories = {});

    /// Each adds a row to the hub's table and to the client's table of the same rows, and gives its id.
    int32_t Define(const Consumable& row);
    int32_t Define(const Equipment& row);
    int32_t Define(const Card& row);
    int32_t Define(const Pet& row);
    int32_t Define(const FlyingMount& row);
    int32_t Define(const Skill& row);

    /// Puts a new item into a cell, as the server would. The record gets the id and the slot, and a guid if it has
    /// none.
    IHostItem& Put(Cell cell, int32_t item_id, ByteView record = ItemRecord());
    IHostItem& PutInBag(int32_t slot, int32_t item_id, ByteView record = ItemRecord()) {
        return Put(BagCell(slot), item_id, record);
    }
    IHostItem* ItemAt(Cell cell) { return item_system.GetCell(cell); }

    /// Null until the start.
    IHaversack* hub = nullptr;

private:
    uint64_t last_guid_ = 0x7'0000'0000;
};

}  // namespace orvandel
