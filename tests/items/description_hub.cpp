#include "tests/items/description_hub.h"

#include "items/descriptions/item_description.h"
#include "sdk/client/companions.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/network.h"
#include "sdk/client/skills.h"
#include "sdk/client/trade.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel {

void DescriptionTest::SetUp() {
    // The order matters: rows the hub reads at its start come first, and the services and the
    // loaded hub are taken after it. DescriptionHub keeps a reference to the services, so a
    // service removed later is missing for it too.
    DefineBeforeStart();
    Start();
    services.item_system = client.Find(keys::kItemSystem);
    services.record_loader = client.Find(keys::kRecordLoader);
    services.resources = client.Find(keys::kResourceMgr);
    services.actors = client.Find(keys::kActorMgr);
    services.sender = client.Find(keys::kLoginMgr);
    services.sync = client.Find(keys::kSync);
    services.skills = client.Find(keys::kSkillService);
    services.trumps = client.Find(keys::kTrumpSystem);
    services.territory_animals = client.Find(keys::kTerritoryAnimal);
    services.npc_trade = client.Find(keys::kTradeNpcSystem);
    services.achievements = client.Find(keys::kAchieveSystem);
    services.mentor = client.Find(keys::kMentorUiLogic);
    services.related_entries = client.Find(keys::kRelatedEntries);
    services.item_counts = client.Find(keys::kItemCounts);
    services.ui.info = client.Find(keys::kInfoSystem);
    descriptions = std::make_unique<DescriptionHub>(*hub, services);
    player.SetAttribute(ActorAttribute::kLevel, 20);
}

std::string DescriptionTest::Describe(IHostItem* item) {
    std::string text;
    items::WriteItemDescription(*descriptions, item, text);
    return Utf8(text);
}

std::string DescriptionTest::Describe(const Consumable& row, ByteView record) {
    // Each item gets a cell of its own, so items described earlier stay in the bag.
    return Describe(&PutInBag(next_slot_++, Define(row), record));
}

std::string DescriptionTest::DescribeUnrecorded(const Consumable& row) {
    IHostItem* item = hub->CreateItemById(Define(row));
    std::string text = Describe(item);
    // The item never entered a container, so it is released here, after its text has been written.
    item->Release();
    return text;
}

}  // namespace orvandel
