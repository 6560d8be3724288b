/*
 * Sets up a client with the item library and fills it with definitions and items. Each definition
 * goes into the tables that hold its kind, and its id comes back for use with `Put`, which creates
 * the item through the hub and places it in a container. `Put` needs a started fixture, since
 * `hub` is null before that.
 */
#include "tests/kit/item_test.h"

#include <stdexcept>

#include "inventory/definitions/table_paths.h"
#include "sdk/records/instance.h"

namespace orvandel {
namespace {

namespace paths = inventory::table_paths;

// The same bytes go into each table, so that the copies agree; the id is read back from the row's
// start.
int32_t AddTo(std::initializer_list<host::RecordTable*> tables, ByteView row) {
    for (host::RecordTable* table : tables) table->AddRow(row);
    return row.I32(0);
}

}  // namespace

void ItemTest::Start(std::initializer_list<const char*> libraries_or_factories) {
    StartTraced(libraries_or_factories);
    client.trace.Clear();
}

void ItemTest::StartTraced(std::initializer_list<const char*> libraries_or_factories) {
    client.Load("Haversack");
    for (const char* name : libraries_or_factories) client.Load(name);
    client.Load("CreateLoginMgr");
    // Found only after the item library is loaded, but before the start, so tests can use it
    // afterwards.
    hub = client.Find(keys::kHaversack);
    client.Start();
}

int32_t ItemTest::Define(const Consumable& row) {
    return AddTo({&record_loader.TableAt(paths::kConsumables), &resource_tables.TableAt(7)}, row);
}

int32_t ItemTest::Define(const Equipment& row) {
    return AddTo({&record_loader.TableAt(paths::kEquipment), &resource_tables.TableAt(9)}, row);
}

int32_t ItemTest::Define(const Card& row) {
    return AddTo({&record_loader.TableAt(paths::kCards)}, row);
}

int32_t ItemTest::Define(const Pet& row) {
    return AddTo({&record_loader.TableAt(paths::kPets), &resource_tables.TableAt(8)}, row);
}

int32_t ItemTest::Define(const FlyingMount& row) {
    return AddTo({&resource_tables.TableAt(129)}, row);
}

int32_t ItemTest::Define(const Skill& row) {
    return AddTo({&record_loader.TableAt(paths::kSkills), &resource_tables.TableAt(3)}, row);
}

IHostItem& ItemTest::Put(Cell cell, int32_t item_id, ByteView record) {
    const uint64_t given_guid = ItemInstanceRecord(record).Guid();
    // The counter is raised first, so the first guid given out is 0x7'0000'0001.
    const uint64_t guid = given_guid != 0 ? given_guid : ++last_guid_;
    IHostItem* item = hub->CreateItemById(item_id);
    if (!item) throw std::runtime_error("the item cannot be created");
    // Slot, guid and id overwrite whatever the caller's record held; its other fields stay.
    item->SetInstanceRecord(Bytes().PutBytes(record).Set64(0, guid).Set8(8, cell.slot).Set32(10, item_id));
    item->SetGuid(guid);

    IItemContainer* container = item_system.GetContainer(cell.container);
    if (!container->PutItem(cell.slot, item, ItemInstanceRecord(record).Count())) {
        throw std::runtime_error("the container has no such cell");
    }
    return *item;
}

}  // namespace orvandel
