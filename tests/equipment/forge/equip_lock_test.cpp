/*
 * Drives the equipment lock through client events: a lock item is used, a target is picked, the
 * panel opens and a script call confirms the request. A pick is answered with 1 just while a use
 * still waits for its target, so the tests call UseLock before Pick. Recorded calls, messages and
 * guarded sends show the outcome.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

class EquipLock : public PanelTest {
protected:
    void SetUp() override {
        lock = Define(Consumable(20500001).Name("装备锁").Type(':', 125));
        coat = Define(Equipment(10040001).Name("锦袍"));
        Start({"Forgeworks"});
        PutInBag(2, lock, ItemRecord().Count(2));
        PutInBag(4, coat);
        PutInBag(5, lock);
        Put(WornCell(6), coat);
    }

    int UseLock(int32_t slot, int action = ':', int function = 125) {
        Cell cell = BagCell(slot);
        return client.Send(events::kItemUsedOn, ItemAt(cell), &cell, action, function);
    }
    int Pick(int32_t lock_slot, Cell target) {
        Cell used = BagCell(lock_slot);
        return client.Send(events::kPickTargetChosen, ItemAt(used), &used, ItemAt(target), &target);
    }

    int32_t lock = 0;
    int32_t coat = 0;
};

TEST_F(EquipLock, SendsTheUseOfTheLockOnTheChosenEquipmentThroughTheItemLock) {
    EXPECT_EQ(UseLock(2), 1);
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
    EXPECT_EQ(Pick(2, BagCell(4)), 1);
    EXPECT_THAT(UiCalls(), Contains("UI.OnShowEquipLockDlg(1)"));
    EXPECT_TRUE(client.Find(keys::kEquipLock)->IsPanelOpen());

    Lua("lua_EquipLock_Confirm(7)");
    ASSERT_THAT(safe_lock.guarded, SizeIs(1));
    EXPECT_EQ(LastGuarded().id, MessageId::kItem);
    // The 7 given to the script travels as 0700, a 16-bit number with its low byte first, and 01
    // ff 04 names slot 4 of the bag.
    EXPECT_THAT(LastGuarded(), StartsWithBytes("02 01 02 ff 00 00 0700 05 01 ff 04 01"));
    EXPECT_THAT(Calls("SafeLock.GuardedSend"), ElementsAre(StartsWith("SafeLock.GuardedSend(13, 8, ")));
    EXPECT_FALSE(client.Find(keys::kEquipLock)->IsPanelOpen());
    EXPECT_EQ(Pick(2, BagCell(4)), 0) << "reset";
}

TEST_F(EquipLock, OpensOnlyThroughTheUseOfALockItem) {
    client.trace.Clear();
    client.Find(keys::kEquipLock)->OpenPanel();
    EXPECT_FALSE(client.Find(keys::kEquipLock)->IsPanelOpen());
    EXPECT_THAT(client.trace.Lines(""), IsEmpty());
    EXPECT_EQ(Pick(2, BagCell(4)), 0) << "no pick waits";
}

TEST_F(EquipLock, RefusesWhatItCannotLock) {
    UseLock(2);
    EXPECT_EQ(Pick(2, BagCell(5)), 1);
    // The first refusal leaves the pick waiting, so the worn coat can be tried without another
    // use.
    EXPECT_EQ(Pick(2, WornCell(6)), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(51600, 0)", "RemindSystem.ShowMessage(51601, 0)"));
    EXPECT_FALSE(client.Find(keys::kEquipLock)->IsPanelOpen());
}

TEST_F(EquipLock, StartsOnlyWithAFreeLockItem) {
    EXPECT_EQ(UseLock(4), 0) << "not a lock";
    EXPECT_EQ(UseLock(2, ':', 124), 0);
    // A link count of 1 takes up the whole stack in slot 5, while slot 2 with its two units stays
    // usable.
    ItemAt(BagCell(5))->SetAttribute(ItemAttribute::kLinkCount, 1);
    EXPECT_EQ(UseLock(5), 0) << "all of it is in panels";
    EXPECT_EQ(UseLock(2), 1);
    EXPECT_EQ(UseLock(2), 0) << "a second use cancels the pick";
    EXPECT_EQ(Pick(2, BagCell(4)), 0);
}

TEST_F(EquipLock, EndsThePickWhenThePlayerWalksAway) {
    const auto move = [&](int x, int y) { return client.Send(events::kPlayerMoved, 0, y << 16 | x); };
    move(200, 50);
    UseLock(2);
    client.trace.Clear();
    EXPECT_EQ(move(203, 54), 0);
    // This point is 5 away from the last one but 6 from (200, 50), so the distance is measured
    // from where the pick began.
    EXPECT_EQ(move(206, 50), 1);
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));

    CursorRecord cursor;
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &cursor), 1);
    EXPECT_EQ(cursor.chosen, 1);
    // Walking away makes one interface call, yet the cursor hook goes on answering until this
    // event arrives.
    client.Send(events::kPickEnded);
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &cursor), 0);
}

}  // namespace
}  // namespace orvandel
