/*
 * Tests the panel that has a piece of equipment from the bag repaired. Its single cell holds a
 * reference, while the item stays in the bag with one unit marked as taken. That mark has to move
 * when another item is chosen, and go when the repair succeeds or the panel's close function runs.
 * Requests go straight to the network, with at least three seconds between them.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

// Cells 5 and 6 hold the same kind of sword, so a mark that moves can only be told by its cell.
// The potion and the worn sword serve as items to refuse.
class AttrRepair : public PanelTest {
protected:
    void SetUp() override {
        sword = Define(Equipment(10010001).Name("青钢剑"));
        potion = Define(Consumable(20100001).Name("金创药"));
        StartPanels();
        PutInBag(5, sword);
        PutInBag(6, sword);
        PutInBag(7, potion, ItemRecord().Count(3));
        Put(WornCell(2), sword);
        // Far enough from 0 that the first request does not have to wait.
        client.kernel.SetTickCount(50'000);
    }

    void Open() { Lua("lua_AttrRepair_SetOpen(1)"); }

    int32_t sword = 0;
    int32_t potion = 0;
};

// The NPC service only asks the interface to show the dialog. The panel counts as open, and enters
// its state, when the script calls back with 1.
TEST_F(AttrRepair, OpensAtItsNpcServiceOnly) {
    EXPECT_EQ(client.Send(events::kNpcServiceOpen, 0, 82), 0);
    EXPECT_EQ(client.Send(events::kNpcServiceOpen, 0, 83), 1);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipRepairDlg(1)"));

    Open();
    EXPECT_THAT(Calls("States."), ElementsAre("States.Enter(2)"));
    EXPECT_TRUE(client.Find(keys::kEquipAttrRepair)->IsPanelOpen());
    Lua("lua_AttrRepair_SetOpen(0)");
    EXPECT_THAT(Calls("States."), ElementsAre("States.Enter(2)", "States.LeaveState(2)"));
}

TEST_F(AttrRepair, TakesEquipmentFromTheBagAndMovesItsMark) {
    EXPECT_EQ(DragCell(BagCell(5), PanelCell(0)), 0) << "closed";
    Open();
    EXPECT_EQ(DragCell(BagCell(5), PanelCell(0)), 1);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    EXPECT_EQ(MarkedUnits(5), 1);

    // Choosing a second item replaces the first without a message, and the first one's mark has to
    // be released on the way.
    EXPECT_EQ(UseCell(BagCell(6)), 1);
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_EQ(MarkedUnits(6), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(AttrRepair, LeavesTheMarkOfWhatHasComeIntoTheCellBefore) {
    Open();
    UseCell(BagCell(5));
    // The sword has gone from its cell, and potions that another panel holds have come into it.
    IItemContainer* bag = item_system.GetContainer(ContainerId::kBag);
    bag->ClearCell(5);
    PutInBag(5, potion, ItemRecord().Count(3));
    // Marks all 3 potions, as another panel would. If the repair panel released cell 5 without
    // looking at what lies there now, it would take this foreign mark away.
    bag->MarkCell(5, 3);
    UseCell(BagCell(6));
    EXPECT_EQ(MarkedUnits(5), 3);
    EXPECT_EQ(MarkedUnits(6), 1);
}

// The wrong kind of item and equipment that is being worn each have their own message, while a
// cell other than 0 is refused silently. None of the attempts may leave a mark or a reference.
TEST_F(AttrRepair, RefusesWhatItCannotRepair) {
    Open();
    EXPECT_EQ(DragCell(BagCell(7), PanelCell(0)), 1);
    EXPECT_EQ(DragCell(WornCell(2), PanelCell(0)), 0);
    EXPECT_EQ(DragCell(BagCell(5), PanelCell(1)), 0);
    EXPECT_EQ(UseCell(BagCell(7)), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54159, 0)", "RemindSystem.ShowMessage(54160, 0)",
                                        "RemindSystem.ShowMessage(54159, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr);
    EXPECT_EQ(MarkedUnits(7), 0);
}

// While the panel is open, a click on the shortcut bar is consumed with 1.
TEST_F(AttrRepair, SwallowsTheShortcutBarWhileOpen) {
    EXPECT_EQ(ClickCell({ContainerId::kShortcutBar, 0}), 0);
    Open();
    EXPECT_EQ(ClickCell({ContainerId::kShortcutBar, 0}), 1);
}

TEST_F(AttrRepair, SendsTheRequestDirectlyAtMostEveryThreeSeconds) {
    Open();
    Lua("lua_AttrRepair_Send()");
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54163, 0)"));
    UseCell(BagCell(6));

    Lua("lua_AttrRepair_Send()");
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(LastSent().id, MessageId::kEquipOp);
    // Five bytes of content, with the bag slot 6 as the fourth, are followed by 133 zeros, which
    // makes up the 138 bytes compared.
    EXPECT_EQ(host::Hex(ByteView(LastSent()).Sub(0, 138)), host::Hex(Bytes("0e 01ff0601").PutZeros(133)));

    // One millisecond short of the limit. The refused attempt must not restart the wait, since one
    // more millisecond is enough for the next request.
    client.kernel.Advance(2999);
    Lua("lua_AttrRepair_Send()");
    EXPECT_THAT(net.sent, SizeIs(1));
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(54162, 0)"));
    client.kernel.Advance(1);
    Lua("lua_AttrRepair_Send()");
    EXPECT_THAT(net.sent, SizeIs(2));
}

// The time of the last request begins at 0, as if one had been sent then. At tick 2999 the first
// request is therefore held back, and at 3000 it goes out.
TEST_F(AttrRepair, TheFirstRequestWaitsOnlyWhileTheClockIsYoung) {
    client.kernel.SetTickCount(2999);
    Open();
    UseCell(BagCell(6));
    Lua("lua_AttrRepair_Send()");
    EXPECT_THAT(net.sent, IsEmpty());
    client.kernel.Advance(1);
    Lua("lua_AttrRepair_Send()");
    EXPECT_THAT(net.sent, SizeIs(1));
}

// A reply for another operation is ignored, and a result other than 0 shows that number as a
// message and keeps the item, so the player can try again. Only a result of 0 clears the cell and
// the mark.
TEST_F(AttrRepair, ASuccessEmptiesThePanelAndKeepsItOpen) {
    Open();
    UseCell(BagCell(5));
    Reply(EquipOpCode{3}, 0);
    EXPECT_EQ(MarkedUnits(5), 1) << "another panel's reply";
    client.trace.Clear();
    EXPECT_EQ(Reply(EquipOpCode::kAttrRepair, 54170), 1);
    EXPECT_NE(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(MarkedUnits(5), 1);

    EXPECT_EQ(Reply(EquipOpCode::kAttrRepair, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54170, 0)", "RemindSystem.ShowMessage(54164, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_TRUE(client.Find(keys::kEquipAttrRepair)->IsPanelOpen());
}

TEST_F(AttrRepair, CloseReleasesTheMark) {
    Open();
    UseCell(BagCell(5));
    Lua("lua_AttrRepair_Close()");
    // Called without its argument, the function does nothing, so the mark stays.
    EXPECT_EQ(MarkedUnits(5), 1) << "takes exactly one argument";
    Lua("lua_AttrRepair_Close(0)");
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
}

// The order matters to scripts: lua_AttrRepair_Close(0) has to run before
// lua_AttrRepair_SetOpen(0). The other way round the bag item stays marked until the panel is
// opened again and closed in the right order.
TEST_F(AttrRepair, KeepsItsItemThroughTheCloseOfThePanelUntilItsOwnCloseRuns) {
    Open();
    UseCell(BagCell(5));
    Lua("lua_AttrRepair_SetOpen(0)");
    EXPECT_EQ(MarkedUnits(5), 1);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    Lua("lua_AttrRepair_Close(0)");
    EXPECT_EQ(MarkedUnits(5), 1) << "the panel's close acts only while it is open";
    Open();
    Lua("lua_AttrRepair_Close(0)");
    EXPECT_EQ(MarkedUnits(5), 0);
}

}  // namespace
}  // namespace orvandel
