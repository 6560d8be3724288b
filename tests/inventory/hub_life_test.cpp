#include <string>

#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// The hub's start-up and shutdown: what it reports missing, and the looping effects of items in cells.
class HubLife : public ItemTest {
protected:
    /// With every module of the game, so that only what a test leaves out is missing.
    void StartAll() {
        client.LoadAll();
        hub = client.Find(keys::kHaversack);
        client.Start();
    }

    std::vector<std::string> Reports(int line) {
        return Calls("ChannelLog.Write(\"MirewoodLog\", \"Assert File:Haversack Line:" + std::to_string(line));
    }
};

TEST_F(HubLife, AMissingDeviceIsReportedOnceWithTheOtherFeatures) {
    client.LeaveOut(keys::kDisplayDevice);
    StartAll();
    EXPECT_THAT(Reports(2739), SizeIs(1));
    EXPECT_THAT(Reports(2761), IsEmpty());
}

TEST_F(HubLife, AMissingRecordLoaderIsReportedWithTheEssentialsAndLoadsNothing) {
    client.LeaveOut(keys::kRecordLoader);
    Define(Consumable(20100001).Type(':', 7));
    StartAll();
    EXPECT_THAT(Reports(2761), SizeIs(1));
    EXPECT_THAT(Reports(2739), IsEmpty());
    EXPECT_FALSE(hub->GetItemDefinition(20100001));
}

TEST_F(HubLife, ItemsInCellsLoopTheLastEffectOfTheirTableAndStopItAtShutdown) {
    host::RecordTable& effects = record_loader.TableAt("ResBin\\Vorn\\drav_item_effect.bin");
    effects.AddRow(Bytes().Put32(20100001).Put32(1'234'567));
    effects.AddRow(Bytes().Put32(20100001).Put32(200));
    effects.AddRow(Bytes().Put32(20100002).Put32(300));
    Define(Consumable(20100001).Type(':', 7));
    Define(Consumable(20100002).Type(':', 7));
    Define(Consumable(20100003).Type(':', 7));
    Start();
    PutInBag(0, 20100001);
    PutInBag(1, 20100003);

    DrawCell(BagCell(0));
    EXPECT_THAT(Calls("EffectMgr.CreateEffect"), ElementsAre(HasSubstr("\"TX00_00200.eff\"")));
    EXPECT_THAT(Calls("EffectMgr.StartEffect"), SizeIs(1));
    TakeCalls("");
    // The effect is started once, and follows the cell; an item without one is looked up once.
    DrawCell(BagCell(0));
    DrawCell(BagCell(1));
    DrawCell(BagCell(1));
    EXPECT_THAT(Calls("EffectMgr."), ElementsAre(HasSubstr("EffectMgr.MoveEffect(")));

    TakeCalls("");
    client.Stop();
    EXPECT_THAT(Calls("EffectMgr.StopEffect"), SizeIs(1));
}

}  // namespace
}  // namespace orvandel
