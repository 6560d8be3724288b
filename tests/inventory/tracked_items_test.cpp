#include <string>

#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kGainText = 31234;
constexpr int32_t kGainEffect = 1'234'567;

/// What a use watches for: the first change of the used item's record tells the player how the use turned out.
class TrackedItems : public ItemTest {
protected:
    void SetUp() override {
        scroll = Define(Consumable(20100001).StackLimit(20));
        charm = Define(Consumable(20100002).StackLimit(20));
        // The use table: a notice for the scroll and an effect for the charm, each behind an entry that is neither.
        resource_tables.TableAt(85).AddRow(Bytes().Put32(scroll).Put8(7).Put64(0).Put8(2).Put32(kGainText).Put32(9));
        resource_tables.TableAt(85).AddRow(Bytes().Put32(charm).Put8(3).Put32(kGainEffect).Put32(0).PutZeros(9));
        Start();
    }

    /// The server's new record of an item: the old one with another count.
    static Bytes WithCount(IHostItem& item, int count) {
        Bytes record;
        record.PutBytes(item.GetInstanceRecord()).Set8(14, count);
        return record;
    }

    int32_t scroll = 0;
    int32_t charm = 0;
};

TEST_F(TrackedItems, ARisenCountOfTheUsedItemShowsItsNoticeOnce) {
    IHostItem& used = PutInBag(3, scroll, ItemRecord().Count(2));
    IHostItem& other = PutInBag(4, scroll, ItemRecord().Count(2));
    UseCell(BagCell(3));
    client.trace.Clear();

    other.SetInstanceRecord(WithCount(other, 5));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty()) << "another item of the same kind is not watched";
    used.SetInstanceRecord(WithCount(used, 3));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowText(0, 31234, 9)"));
    used.SetInstanceRecord(WithCount(used, 4));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty()) << "the watch ends with the first change";

    // A count that falls ends the watch without a word.
    UseCell(BagCell(3));
    client.trace.Clear();
    used.SetInstanceRecord(WithCount(used, 1));
    used.SetInstanceRecord(WithCount(used, 6));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
}

TEST_F(TrackedItems, ARisenCountPlaysTheEffectBesideTheMiddleOfTheScreen) {
    IHostItem& used = PutInBag(5, charm, ItemRecord().Count(1));
    UseCell(BagCell(5));
    client.trace.Clear();
    used.SetInstanceRecord(WithCount(used, 2));
    EXPECT_THAT(Calls("EffectMgr.CreateEffect"), ElementsAre(HasSubstr("\"TX12_34567.eff\"")));
    EXPECT_THAT(TakeCalls("EffectMgr.StartEffect"),
                ElementsAre("EffectMgr.StartEffect(\"TX12_34567.eff\", 632, 384, true)"));
    used.SetInstanceRecord(WithCount(used, 3));
    EXPECT_THAT(Calls("EffectMgr."), IsEmpty());
}

}  // namespace
}  // namespace orvandel
