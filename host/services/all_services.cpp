#include "host/client.h"
#include "host/service.h"
#include "host/services/actors.h"
#include "host/services/data_tables.h"
#include "host/services/item_system.h"
#include "host/services/network.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

void AddInterfaceServices([[maybe_unused]] Client& client) {}

void AddWorldServices(Client& client) {
    client.AddService<RecordLoader>(keys::kRecordLoader);
    client.AddService<ResourceMgr>(keys::kResourceMgr);
    client.AddService<ItemSystem>(keys::kItemSystem);
    client.AddService<ActorMgr>(keys::kActorMgr);
    client.AddService<NetEngine>(keys::kNetEngine);
    client.AddService<Sync>(keys::kSync);
    client.AddService<SafeLock>(keys::kSafeLock);
    client.AddService<EquipRequests>();
    client.AddService<DownloadLogic>(keys::kDownloadLogic);
    client.AddService<NpcSystem>(keys::kNpcSystem);
}

void AddItemServices([[maybe_unused]] Client& client) {}

void AddEquipmentServices([[maybe_unused]] Client& client) {}

void AddLoginServices([[maybe_unused]] Client& client) {}

void AddGameServices([[maybe_unused]] Client& client) {}

}  // namespace

void AddAllServices(Client& client) {
    AddInterfaceServices(client);
    AddWorldServices(client);
    AddItemServices(client);
    AddEquipmentServices(client);
    AddLoginServices(client);
    AddGameServices(client);
}

}  // namespace orvandel::host
