#include <set>

#include "host/module_catalog.h"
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
        EXPECT_TRUE(ids.insert(module->GetId()).second) << entry.key;
    }
    EXPECT_FALSE(ids.contains(kNoModuleId));
}

}  // namespace
}  // namespace orvandel
