/*
 * Tests the panel that carries the quality of an old piece of equipment over to a new one, at a
 * price in scrolls. The new piece goes into cell 0, the old one into cell 1, and the server's
 * preview appears in cell 2. Placing both sends a preview request, and the dialog's confirmation
 * then leads to the merge request. The old piece must not have the lower quality, and the two must
 * be paired by a row of the table.
 */
#include "equipment/attributes/attr_merge.h"

#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kMergePanel{1650};

TEST(TransferScrolls, SumTheLevelsBetweenTheTwoQualities) {
    // Bytes 8 to 10 hold the scrolls for levels 0, 1 and 2. The starting level is not counted, so
    // going from 0 to 2 costs 3 + 5 = 8. An empty row costs nothing.
    const Bytes row = Bytes(12).Set8(8, 2).Set8(9, 3).Set8(10, 5);
    EXPECT_EQ(equipment::ScrollsForTransfer(row, 1, 2), 5);
    EXPECT_EQ(equipment::ScrollsForTransfer(row, 0, 2), 8);
    EXPECT_EQ(equipment::ScrollsForTransfer(row, -1, 0), 8) << "a level of 0 takes the row's top";
    EXPECT_EQ(equipment::ScrollsForTransfer(row, 0, 7), 8) << "at most level 2";
    EXPECT_EQ(equipment::ScrollsForTransfer(row, 2, 2), 0);
    EXPECT_EQ(equipment::ScrollsForTransfer({}, 0, 2), 0);
}

// The fixture opens the panel at the end of its setup, so tests can place items at once.
class AttrMerge : public PanelTest {
protected:
    void SetUp() override {
        old_sword = Define(Equipment(10040001).Name("旧剑"));
        new_sword = Define(Equipment(10040002).Name("新剑"));
        other = Define(Equipment(10040003).Name("别剑"));
        scroll = Define(Consumable(20732010).Name("装备品质卷轴").Type(0, 244).StackLimit(20));
        resource_tables.TableAt(88).AddRow(
            Bytes(12).Set32(0, old_sword).Set32(4, new_sword).Set8(8, 2).Set8(9, 3).Set8(10, 5));
        // The old sword stands in both rows, as the old piece in the first and as the new piece
        // here. The item "other" occurs only here, as an old piece.
        resource_tables.TableAt(88).AddRow(Bytes(12).Set32(0, other).Set32(4, old_sword));
        StartPanels();
        Script("lua_EquipAttrMerge_OpenUI()");
    }

    IEquipAttrMerge& Panel() { return *client.Find(keys::kEquipAttrMerge); }
    // Sends the event of an item dragged from the bag, container 1, to the panel. The result is 1
    // when the panel takes the event, even if it then refuses the item.
    int Move(int32_t bag_slot, int32_t cell) { return client.Send(events::kItemMoved, 1, bag_slot, 1650, cell); }
    /// Equipment of a quality level.
    static EquipRecord Quality(int level) { return EquipRecord().Set8(26, level); }

    int32_t old_sword = 0;
    int32_t new_sword = 0;
    int32_t other = 0;
    int32_t scroll = 0;
};

// Raising the new sword from level 1 to level 2 costs the 5 scrolls of level 2.
TEST_F(AttrMerge, PaysTheScrollsOfTheLevelsBetween) {
    PutInBag(3, new_sword, Quality(1));
    PutInBag(4, old_sword, Quality(2));
    PutInBag(7, scroll, ItemRecord().Count(6));
    EXPECT_EQ(Move(3, 0), 1);
    EXPECT_EQ(Move(4, 1), 1);
    EXPECT_EQ(LastRequest().service, 5);
    // The packet names the old sword in slot 4 before the new one in slot 3, the reverse of the
    // order of the panel's cells.
    EXPECT_EQ(host::Hex(LastRequest()), Request("1a 01ff0401 01ff0301"));
    EXPECT_THAT(UiCalls(), Contains("UI.EnableEquipMergeButton(1)"));
    EXPECT_THAT(Calls("UI.OnUpdateNeedCharm"), Contains(HasSubstr("/C00×5")));

    EXPECT_EQ(client.Send(events::kDialogResult, 66301), 1);
    EXPECT_THAT(Calls("InfoSystem.ShowConfirm"), ElementsAre(HasSubstr(", -1)")));
    EXPECT_EQ(client.Send(events::kNpcServiceQuery, -1, 0), 1);
    EXPECT_THAT(Calls("Event.Post(3100, 6"), ElementsAre("Event.Post(3100, 6, 1)"));
    EXPECT_EQ(client.Send(events::kNpcServiceResult, -1, 2), 1) << "either choice sends";
    EXPECT_EQ(LastRequest().service, 121);
    // The 1 after the two swords says that scrolls follow: 5 units from slot 7, out of a stack of
    // 6.
    EXPECT_EQ(host::Hex(LastRequest()), Request("19 01ff0401 01ff0301 01 01ff0705"));

    EXPECT_EQ(Reply(EquipOpCode::kAttrMergeSecond, 0, Quality(2).ItemId(new_sword)), 0);
    EXPECT_EQ(Reply(EquipOpCode::kAttrMerge, 0), 1);
    EXPECT_THAT(Calls("EffectMgr.StartEffect"), SizeIs(1));
    EXPECT_EQ(Tooltip({kMergePanel, 0}), "");
    EXPECT_THAT(Tooltip({kMergePanel, 2}), HasSubstr("新剑")) << "the preview stays";
}

// With equal levels no scrolls are due, so a plain question replaces the choice. The packet ends
// in 0 and names no scroll cell.
TEST_F(AttrMerge, EqualLevelsNeedOnlyAYes) {
    PutInBag(3, new_sword, Quality(2));
    PutInBag(4, old_sword, Quality(2));
    Move(3, 0);
    Move(4, 1);
    client.Send(events::kDialogResult, 66301);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55304, 0)"));
    // Removes the preview request sent when the second sword was placed, so that the list shows
    // only what the answers cause.
    requests.sent.clear();
    remind.Answer(false);
    EXPECT_THAT(requests.sent, IsEmpty());
    remind.Answer(true);
    EXPECT_EQ(host::Hex(LastRequest()), Request("19 01ff0401 01ff0301 00"));
}

TEST_F(AttrMerge, RefusesWhatTheTableDoesNotPair) {
    PutInBag(3, new_sword, Quality(2));
    PutInBag(4, old_sword, Quality(1));
    PutInBag(5, other);
    // The new sword fits neither the cell for the old piece nor the cell for the result, and each
    // attempt shows a text.
    EXPECT_EQ(Move(3, 1), 1);
    EXPECT_EQ(Move(3, 2), 1);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), SizeIs(2));
    Move(3, 0);
    // The old sword's level 1 is below the new sword's level 2, so it is refused and cell 1 stays
    // empty.
    Move(4, 1);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(testing::_, testing::_, HasSubstr("品质要低于")));
    EXPECT_EQ(Tooltip({kMergePanel, 1}), "");

    EXPECT_EQ(UseCell(BagCell(5)), 1) << "a right-click takes the cell of the first row that names it";
    EXPECT_THAT(Calls("RemindSystem.ShowText"),
                ElementsAre(testing::_, testing::_, testing::_, HasSubstr("对应的装备")));
}

// A result other than 0 is shown as a message number, and the preview cell stays empty. Once
// closed, the panel no longer takes the move event and returns 0.
TEST_F(AttrMerge, ARefusedPreviewShowsAndPreviewsNothing) {
    PutInBag(3, new_sword);
    Move(3, 0);
    EXPECT_EQ(Reply(EquipOpCode::kAttrMergeSecond, 20195), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20195, 0)"));
    EXPECT_EQ(Tooltip({kMergePanel, 2}), "");
    Script("lua_EquipAttrMerge_CloseUI()");
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_EQ(Move(3, 0), 0);
}

}  // namespace
}  // namespace orvandel
