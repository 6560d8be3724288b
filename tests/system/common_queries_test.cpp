/*
 * Loads the libraries and asks each catalogued module the same questions, then starts a client
 * with Haversack and checks what its modules return for a frame. Both tests reach modules by key
 * through the fixture's client, and learn what else a module can do by casting it to another
 * interface.
 */
#include <set>

#include "host/module_catalog.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/item_draw_last.h"
#include "sdk/modules/new_arrival_bar.h"
#include "sdk/modules/shortcut_mgr.h"
#include "tests/kit/client_test.h"

// What every module answers alike, whichever library it comes from.
namespace orvandel {
namespace {

TEST_F(ClientTest, EveryModuleAnswersTheCommonQueriesAlike) {
    client.LoadAll();
    std::set<int32_t> ids;
    for (const host::CatalogEntry& entry : host::ModuleCatalog()) {
        IModule* module = client.registry.FindModule(entry.key);
        ASSERT_NE(module, nullptr) << entry.key;
        EXPECT_STREQ(module->GetName(), entry.key);
        EXPECT_EQ(module->IsEnabled(), 1) << entry.key;
        EXPECT_EQ(module->GetVersion(), 256) << entry.key;
        EXPECT_EQ(module->Invoke(1, 2, 3, 4, 5, 6), 0) << entry.key;
        EXPECT_EQ(module->GetManager(), &client.manager) << entry.key;
        EXPECT_NE(dynamic_cast<IEventListener*>(module), nullptr) << entry.key;
        // The second of the pair is false when the id is already in the set, so two modules that
        // share an id fail here even though their keys differ.
        EXPECT_TRUE(ids.insert(module->GetId()).second) << entry.key;
    }
    EXPECT_FALSE(ids.contains(kNoModuleId));
}

TEST_F(ClientTest, TheItemModulesThatTakeFramesSayHowTheyWent) {
    client.Load("Haversack");
    client.Start();
    IUpdateAble* hub = dynamic_cast<IUpdateAble*>(client.Find(keys::kHaversack));
    IUpdateAble* cooldowns = dynamic_cast<IUpdateAble*>(client.Find(keys::kCoolDownMgr));
    IUpdateAble* new_arrivals = dynamic_cast<IUpdateAble*>(client.Find(keys::kNewArrivalBar));
    // A failed cast or lookup must end the test here, as the calls below go through these
    // pointers.
    ASSERT_TRUE(hub && cooldowns && new_arrivals);
    EXPECT_EQ(hub->Update(16), 0);
    EXPECT_EQ(cooldowns->Update(16), 0);
    // The result has no common meaning across modules: the same 16 gives 1 here and 0 from the two
    // above.
    EXPECT_EQ(new_arrivals->Update(16), 1);
    // The other two take no frames.
    EXPECT_EQ(dynamic_cast<IUpdateAble*>(client.Find(keys::kShortcutMgr)), nullptr);
    EXPECT_EQ(dynamic_cast<IUpdateAble*>(client.Find(keys::kItemDrawLast)), nullptr);
}

}  // namespace
}  // namespace orvandel
