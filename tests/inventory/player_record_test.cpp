/*
 * Builds a main player record byte by byte, hands it to the record service and checks how the hub
 * fills bag, equipment, shortcut bar, pets and money from it. The record starts as zeros, which
 * stand for a player who owns nothing, and each test writes just the fields it needs. The helpers
 * place item records in the section's arrays and keep the count bytes up to date. The message that
 * triggers the reading has no content of its own, so the service must hold the record before the
 * message is delivered.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/services/item_partners.h"
#include "host/services/player_records.h"
#include "sdk/ids/client_states.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

// Offsets of the item part are relative to this start. Its first byte is the number of bag
// records, followed by the bag size at 1, another 32-bit value at 5 and the bag records from 9 on.
constexpr size_t kSection = 842;
// One item takes 299 bytes. The 120 places of the bag array end at 9 + 120 * 299 = 35889, which is
// where the number of worn records stands.
constexpr size_t kRecordSize = 299;
constexpr ContainerId kUnlocking{58};

/// The main player record that the record service hands out for message 3.
class MainPlayerRecord : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(20));
        sword = Define(Equipment(10100001).Position(5));
        Define(Skill(32100000).Name("剑诀"));
        Start();
        item_system.GetContainer(kUnlocking)->Resize(4);
        item_system.GetContainer(ContainerId::kPets)->Resize(4);
        record.assign(111600, 0);
    }

    WritableBytes Record() { return WritableBytes(record); }
    void PutRecord(size_t at, ByteView item) { Record().SetBytes(at, item); }
    // The count becomes index + 1, so records have to be added in rising order from 0; adding a
    // lower index afterwards would hide the later ones.
    void AddBagRecord(int index, ByteView item) {
        Record().Set8(kSection, index + 1);
        PutRecord(kSection + 9 + index * kRecordSize, item);
    }
    // The worn records work the same way behind their own count byte, so the first one begins at
    // 35890.
    void AddWornRecord(int index, ByteView item) {
        Record().Set8(kSection + 35889, index + 1);
        PutRecord(kSection + 35890 + index * kRecordSize, item);
    }
    // The record is handed to the service again on each call. A change made to it afterwards has
    // no effect until the next Deliver.
    void Deliver() {
        client.Get<host::PlayerRecords>().record = record;
        client.Deliver(MessageId::kMainPlayer, {});
    }

    int32_t potion = 0;
    int32_t sword = 0;
    std::vector<uint8_t> record;
};

TEST_F(MainPlayerRecord, FillsTheBagWithinItsSize) {
    Record().Set32(kSection + 1, 60);
    Record().Set32(kSection + 5, 7);
    AddBagRecord(0, ItemRecord().ItemId(potion).Slot(3).Count(5).Guid(0x55));
    // Slot 80 lies outside a bag of 60 cells. The record must not enlarge the bag, as the count at
    // the end shows, and must not keep the valid record in slot 3 from being placed.
    AddBagRecord(1, ItemRecord().ItemId(potion).Slot(80).Count(2));
    Deliver();

    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), ElementsAre("UI.OnSetBagSlotCount(60, 7, 120)"));
    ASSERT_NE(ItemAt(BagCell(3)), nullptr);
    EXPECT_EQ(ItemAt(BagCell(3))->GetAttribute(ItemAttribute::kStackCount), 5);
    EXPECT_EQ(ItemAt(BagCell(3))->GetGuid(), 0x55u);
    EXPECT_EQ(item_system.GetContainer(ContainerId::kBag)->GetCount(), 60);
}

TEST_F(MainPlayerRecord, KeepsTheBagSizeWithinItsBounds) {
    // A size above the maximum is cut to 120 and logged once; the announcement already carries the
    // corrected number.
    Record().Set32(kSection + 1, 130);
    Deliver();
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), ElementsAre("UI.OnSetBagSlotCount(120, 0, 120)"));
    EXPECT_THAT(Calls("SystemLog.Write"), SizeIs(1));

    const int32_t before = item_system.GetContainer(ContainerId::kBag)->GetCount();
    // A size that is too small, here 20, isn't corrected but ignored: the bag keeps the size it
    // had and the interface isn't told anything.
    Record().Set32(kSection + 1, 20);
    TakeCalls("");
    Deliver();
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), IsEmpty());
    EXPECT_EQ(item_system.GetContainer(ContainerId::kBag)->GetCount(), before);
}

TEST_F(MainPlayerRecord, LogsWornRecordsThatAreNoEquipment) {
    // The potion is no equipment, so its record is logged with the id and skipped. The sword after
    // it must still arrive in cell 5, which shows that one bad record doesn't end the reading.
    AddWornRecord(0, ItemRecord().ItemId(potion).Slot(2));
    AddWornRecord(1, EquipRecord().ItemId(sword).Slot(5));
    Deliver();
    EXPECT_THAT(Calls("ChannelLog"), Contains(HasSubstr("装备资源20100001不存在！")));
    EXPECT_EQ(ItemAt({ContainerId::kEquipped, 2}), nullptr);
    ASSERT_NE(ItemAt({ContainerId::kEquipped, 5}), nullptr);
}

TEST_F(MainPlayerRecord, ListsUnlockingItemsOnceAndAnnouncesTheButtonOnce) {
    // At time 1000 the lock times 5000 and 2000 are still to come, while 500 has passed. Two of
    // the three items are therefore listed, the bag's before the worn one.
    client.kernel.SetUnixTime(1000);
    AddBagRecord(0, ItemRecord().ItemId(potion).Slot(0).LockTime(5000));
    AddBagRecord(1, ItemRecord().ItemId(potion).Slot(1).LockTime(500));
    AddWornRecord(0, EquipRecord().ItemId(sword).Slot(5).LockTime(2000));
    Deliver();
    // The second delivery brings the same items again. Cell 2 staying empty and the single button
    // call show that neither is repeated.
    Deliver();

    IItemContainer* unlocking = item_system.GetContainer(kUnlocking);
    ASSERT_NE(unlocking->GetItem(0), nullptr);
    ASSERT_NE(unlocking->GetItem(1), nullptr);
    EXPECT_EQ(unlocking->GetItem(0)->GetId(), potion);
    EXPECT_EQ(unlocking->GetItem(1)->GetId(), sword);
    EXPECT_EQ(unlocking->GetItem(2), nullptr);
    EXPECT_THAT(Calls("UI.OnShowItemLockBnt"), SizeIs(1));
}

TEST_F(MainPlayerRecord, StopsTheUnlockingListWhenItIsFull) {
    client.kernel.SetUnixTime(1000);
    // Six locked items meet a list of four cells. The list must fill up and the remaining items be
    // left out without disturbing the reading.
    for (int i = 0; i < 6; ++i) AddBagRecord(i, ItemRecord().ItemId(potion).Slot(i).LockTime(5000));
    Deliver();
    EXPECT_EQ(item_system.GetContainer(kUnlocking)->GetFreeCount(), 0);
}

TEST_F(MainPlayerRecord, CountsBagItemsOnTheShortcutBar) {
    AddBagRecord(0, ItemRecord().ItemId(potion).Slot(0).Count(5));
    AddBagRecord(1, ItemRecord().ItemId(potion).Slot(1).Count(4));
    Record().Set8(kSection + 41575, 1);
    // A shortcut entry holds its cell, a kind and the item id, here cell 3 with the potion. It has
    // no count of its own: the 9 shown comes from adding the bag's stacks of 5 and 4, so the bag
    // has to be read before the count is made.
    Record().SetBytes(kSection + 41576, Bytes().Put8(3).Put8(1).Put32(potion));
    Deliver();
    IHostItem* shortcut = ItemAt({ContainerId::kShortcutBar, 3});
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->GetAttribute(ItemAttribute::kStackCount), 9);
    EXPECT_EQ(shortcut->GetAttribute(ItemAttribute::kCountedIn), 1);
}

TEST_F(MainPlayerRecord, PlacesTheClassSkillOnTheFirstEntry) {
    player.attributes[ActorAttribute{108}] = 2;
    Record().Set8(111180, 1);
    Deliver();
    EXPECT_EQ(LastSent().id, MessageId::kItem);
    // The last four bytes are 321000 in little-endian order (0x0004E5E8). That is the key of skill
    // 32100000 from the fixture, its id divided by 100.
    EXPECT_THAT(ByteView(LastSent()), StartsWithBytes("05 00 0a e8e50400"));
    ASSERT_NE(ItemAt({ContainerId::kShortcutBar, 0}), nullptr);
    EXPECT_EQ(ItemAt({ContainerId::kShortcutBar, 0})->GetId(), 321000);
}

TEST_F(MainPlayerRecord, HandsItsPartsOnInTheirOrderAndMarksTheWorldEntered) {
    player.attributes[ActorAttribute::kLevel] = 42;
    Record().Set32(103597, 1'700'000'000);
    // The pet container follows the record: it had 4 cells from the fixture and has 5 at the end.
    Record().Set8(kSection + 41768, 5);
    Deliver();
    constexpr std::array kSteps = {
        "Actor.SetRecord",     "StorageSystem.SetExpiry",     "InfoSystem.TakeRecordBlock",
        "Event.Send(3300, 14", "TrumpSystem.TakeRecordBlock", "BattleRideSystem.TakeRecordBlock",
        "UI.OnRoleLogin",      "Actor.SetAttribute(118",      "Event.Post(3300, 7"};
    std::vector<std::string> steps;
    for (std::string& line : Calls("")) {
        // Calls that aren't listed are dropped, so the test fixes the order of these nine steps
        // and leaves other calls between them free. A step that occurs twice would show up and
        // fail the comparison.
        if (std::ranges::any_of(kSteps, [&](const char* step) { return line.starts_with(step); })) {
            steps.push_back(std::move(line));
        }
    }
    EXPECT_THAT(steps,
                ElementsAre(StartsWith("Actor.SetRecord"), "StorageSystem.SetExpiry(1700000000)",
                            StartsWith("InfoSystem.TakeRecordBlock"), "Event.Send(3300, 14)",
                            StartsWith("TrumpSystem.TakeRecordBlock"), StartsWith("BattleRideSystem.TakeRecordBlock"),
                            "UI.OnRoleLogin(42)", "Actor.SetAttribute(118, -100000)", "Event.Post(3300, 7)"));
    EXPECT_EQ(item_system.GetContainer(ContainerId::kPets)->GetCount(), 5);
}

TEST_F(MainPlayerRecord, IsReadOnlyInTheWorld) {
    Record().Set32(110942, 11);
    // The client leaves the world before the record arrives. The record service still holds a
    // valid record with money in it, so the zero below comes from the state check alone.
    client.Call([&] { return client.registry.ChangeState(states::kAccountLogin); });
    Deliver();
    EXPECT_EQ(hub->GetCurrencyA(), 0);
    EXPECT_THAT(Calls("Actor.SetRecord"), IsEmpty());
}

TEST_F(MainPlayerRecord, CopiesTheMoney) {
    // The two amounts are neighbouring 32-bit values, four bytes apart; different numbers make
    // sure that they aren't swapped.
    Record().Set32(110942, 11);
    Record().Set32(110946, 22);
    Deliver();
    EXPECT_EQ(hub->GetCurrencyA(), 11);
    EXPECT_EQ(hub->GetCurrencyB(), 22);
}

}  // namespace
}  // namespace orvandel
