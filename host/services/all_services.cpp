#include "host/client.h"
#include "host/service.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {
namespace {

void AddInterfaceServices([[maybe_unused]] Client& client) {}

void AddWorldServices([[maybe_unused]] Client& client) {}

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
