/*
 * Exercises the panel that breaks one card into four of the level below. The card goes into cell
 * 4, which fills cells 0 to 3 with the results and cell 5 with a further product; the request then
 * names the card and one charm from the bag. The fixture puts three cards into the bag, of which
 * only jade is accepted, and the tests follow opening, refusal, clearing and the ways the panel
 * closes.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

class CardDecompose : public PanelTest {
protected:
    void SetUp() override {
        // Byte 583 marks a card that can be decomposed; the other two cards leave it unset.
        jade = Define(Card(30030405).Name("翡翠卡").Level(4).Set8(583, 1));
        // Its id is jade's minus 10, which is how the result cells are checked: 30030405 becomes
        // 30030395.
        lower = Define(Card(30030395).Name("翡翠卡").Level(3));
        stubborn = Define(Card(30030505).Name("顽石卡").Level(5));
        charm = Define(Consumable(20700001).Name("分解符").Type(0, 204).SubKey(3));
        Define(Consumable(21332030).Name("分解粉"));
        resource_tables.TableAt(22).AddRow(Bytes(12).Set32(0, 4).Set32(8, 3000));
        StartPanels();
        PutInBag(3, jade);
        PutInBag(4, lower);
        PutInBag(5, stubborn);
    }

    IEquipCardDecompose& Panel() { return *client.Find(keys::kEquipCardDecompose); }

    int32_t jade = 0;
    int32_t lower = 0;
    int32_t stubborn = 0;
    int32_t charm = 0;
};

TEST_F(CardDecompose, ShowsTheFourCardsBelowAndSendsWithACharm) {
    EXPECT_EQ(client.Send(events::kNpcServiceOpen, 0, 102), 0);
    EXPECT_THAT(Calls("States."), ElementsAre("States.Enter(48)"));
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_EQ(Lua("return CountStoneDeComposeCharm()"), "0, -1");

    EXPECT_EQ(DragCell(BagCell(3), PanelCell(0)), 0) << "only cell 4 takes the card";
    EXPECT_EQ(DragCell(BagCell(3), PanelCell(4)), 1);
    for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(IdAt(PanelCell(cell)), jade - 10);
    // The product's id depends on the level: 4 * 10 + 21331990 = 21332030, the powder defined in
    // SetUp.
    EXPECT_EQ(IdAt(PanelCell(5)), 4 * 10 + 21331990);
    EXPECT_THAT(UiCalls(), Contains(StartsWith("UI.OnCheckDecompose(0, ")));
    EXPECT_EQ(Lua("return DecomposeGetCost()"), "3000");

    // The charms arrive after the card was placed, so the count has to be taken from the bag at
    // the call, not kept from the opening.
    PutInBag(9, charm, ItemRecord().Count(2));
    EXPECT_EQ(Lua("return CountStoneDeComposeCharm()"), "2, 4");
    Lua("DecomposeCard()");
    EXPECT_EQ(LastRequest().service, 102);
    // One unit of slot 3 and one of slot 9 are named, although the charm stack holds two.
    EXPECT_EQ(host::Hex(LastRequest()), host::Hex(Bytes("10 01ff0301 01ff0901").PutZeros(129)));

    EXPECT_EQ(Reply(EquipOpCode::kCardDecompose, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20109, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(4)), nullptr);
    EXPECT_TRUE(Panel().IsPanelOpen());
}

TEST_F(CardDecompose, RefusesCardsThatCannotBeDecomposed) {
    Panel().OpenPanel();
    // Refusals return 0 here, unlike in the composition panel. Both cards lack the mark at 583 but
    // differ in level, and each gets a message of its own.
    EXPECT_EQ(UseCell(BagCell(4)), 0);
    EXPECT_EQ(UseCell(BagCell(5)), 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(24668, 0)", "RemindSystem.ShowMessage(24665, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(4)), nullptr);
}

TEST_F(CardDecompose, ClearingKeepsTheResultsAndClosingLeavesTheState) {
    Panel().OpenPanel();
    UseCell(BagCell(3));
    // Cell 3 is a result cell, so clearing it changes nothing. Clearing cell 4 takes the card and
    // the product in cell 5, while the four result cards stay visible.
    Lua("DecomposeClearEquip(3)");
    EXPECT_NE(ItemAt(PanelCell(4)), nullptr);
    Lua("DecomposeClearEquip(4)");
    EXPECT_EQ(ItemAt(PanelCell(4)), nullptr);
    EXPECT_EQ(ItemAt(PanelCell(5)), nullptr);
    EXPECT_NE(ItemAt(PanelCell(0)), nullptr);
    Lua("DecomposeToggleStatus(0)");
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_THAT(Calls("States.LeaveState"), ElementsAre("States.LeaveState(48)"));
}

TEST_F(CardDecompose, AStateThatForbidsItKeepsThePanelShut) {
    // Casting now blocks the decomposing state; the panel must then stay closed and say so once.
    player.states.blocked_by[PlayerState::kDecomposing] = PlayerState::kCasting;
    Panel().OpenPanel();
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_THAT(Notices(), SizeIs(1));
}

TEST_F(CardDecompose, TheItemLockClosesIt) {
    Panel().OpenPanel();
    EXPECT_EQ(client.Send(events::kSafeLockState, 6, 2), 1);
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_THAT(UiCalls(), Contains("UI.OnOpenStoneDecompose(0)"));
}

}  // namespace
}  // namespace orvandel
