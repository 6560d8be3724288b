/*
 * Plays the card composition panel through a simulated client: cards go from bag cells into panel
 * cells 0 to 3, the predicted result shows in cell 4 and the charm in cell 5. A run is started
 * from script, moves one step per window draw, sends its request on the third step and then waits
 * for the server's reply before it ends. The tests read the outcome from recorded calls, sent
 * requests, tooltips and script return values. Items, table rows and image shapes are set up
 * before the panels start.
 */
#include "host/services/drawing.h"
#include "host/services/panel_partners.h"
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

/// A card's record with its attribute entries.
ItemRecord CardRecord(std::initializer_list<std::pair<int, int>> entries, int count = 1) {
    ItemRecord record(2);
    // Byte 22 holds the number of entries, and the entries follow from byte 23 at four bytes each,
    // so two entries begin at 23 and 27.
    record.Count(count).Set8(22, static_cast<int>(entries.size()));
    size_t at = 23;
    for (const auto& [attribute, value] : entries) {
        record.SetAttribute(at, attribute, value, 1);
        at += 4;
    }
    return record;
}

class CardCompose : public PanelTest {
protected:
    void SetUp() override {
        // The value at 584 is the result's id without its last digit: 3003040 followed by 0 is the
        // plain card defined next, followed by 1 the bound one.
        jade = Define(Card(30030305).Name("翡翠卡").Level(3).Set32(584, 3003040));
        Define(Card(30030400).Name("翡翠卡四级"));
        Define(Card(30030401).Name("绑定翡翠卡四级"));
        resource_tables.TableAt(10).AddRow(Bytes(8).Set32(0, 30030400));
        resource_tables.TableAt(10).AddRow(Bytes(8).Set32(0, 30030401));
        // The row is found by the card level, 3 at offset 0; the composition's cost is at offset
        // 4. The decompose and stone split tests read other columns of the same table.
        resource_tables.TableAt(22).AddRow(Bytes(12).Set32(0, 3).Set32(4, 5000));
        // The sub key 3 is the level of the cards that this charm serves.
        charm = Define(Consumable(21331030).Name("合成符").Type(0, 112).SubKey(3));
        for (const char* image :
             {"effectcomposeglow.gsa", "effectcomposecharge.gsa", "effectcomposeshine.gsa", "effectcomposefade.gsa",
              "effectcomposegather.gsa", "effectcomposewin.gsa", "effectcomposelose.gsa", "effectcomposesettle.gsa"}) {
            // With one frame per image a phase is over after a single draw, which lets the tests
            // count steps exactly.
            client.Get<host::Display>().shapes[image] = {.frames = 1};
        }
        StartPanels();
    }

    IEquipCardCompose& Panel() { return *client.Find(keys::kEquipCardCompose); }
    void Tick(int times = 1) {
        // Time passes only by drawing: a run moves on when the window's animation hook fires, not
        // by a clock.
        for (int i = 0; i < times; ++i) ui.DrawWindow(DrawKind::kPanelAnimation, ui.Control("Compose.Window"));
    }
    /// Four cards of jade, from the given bag cells.
    void PlaceFour(std::initializer_list<int32_t> slots) {
        // A use moves one unit, so naming a slot twice takes two cards of the same stack.
        for (const int32_t slot : slots) UseCell(BagCell(slot));
    }

    int32_t jade = 0;
    int32_t charm = 0;
};

TEST_F(CardCompose, SendsCardsOfOneStackOnceWithTheirCountAndPlaysToTheEnd) {
    PutInBag(2, jade, CardRecord({{3, 40}}, 2));
    PutInBag(4, jade, CardRecord({{3, 40}}));
    PutInBag(6, jade, CardRecord({{3, 40}}));
    PutInBag(9, charm);
    Panel().OpenPanel(0);
    EXPECT_THAT(Calls("States.Enter"), ElementsAre("States.Enter(5)"));
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipComposeDlg(1)"));
    // Slot 2 is used first and third, so its two cards lie in panel cells 0 and 2 with another
    // stack's card between them. The request must still gather them into one entry.
    PlaceFour({2, 4, 2, 6});
    EXPECT_THAT(UiCalls(), Contains(StartsWith("UI.OnUpdateEquipCompose(1, 1, 0, ")));
    EXPECT_EQ(Lua("return lua_CardCompose_GetCost()"), "5000");
    EXPECT_EQ(Lua("return lua_CardCompose_IsIdle()"), "1");

    Script("lua_CardCompose_Start(true, 2)");
    EXPECT_THAT(Calls("Event.Post(4200, 16"), ElementsAre(StartsWith("Event.Post(4200, 16, -408063989")));
    Tick(2);
    EXPECT_THAT(requests.sent, IsEmpty());
    Tick();
    EXPECT_EQ(LastRequest().service, 14);
    // After the 4 come groups of four bytes whose last two are bag slot and units: slot 2 with two
    // cards, slots 4 and 6 with one each, then the charm in slot 9. These 20 bytes and 118 zeros
    // make the full 138.
    EXPECT_EQ(host::Hex(LastRequest()),
              host::Hex(Bytes("05 01 0400 01ff0202 01ff0401 01ff0601 01ff0901").PutZeros(118)));
    EXPECT_EQ(Lua("return lua_CardCompose_IsIdle()"), "0");
    // A start during a run must be ignored; otherwise the five steps that follow would send a
    // second request.
    Script("lua_CardCompose_Start(true, 2)");
    Tick(5);
    EXPECT_THAT(requests.sent, SizeIs(1)) << "the sequence waits for the reply";

    EXPECT_EQ(Reply(EquipOpCode::kCardCompose, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20109, 0)"));
    // The reply alone does not end the run: two more steps play before the cards are gone and the
    // panel is idle.
    Tick(2);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(Lua("return lua_CardCompose_IsIdle()"), "1");
}

TEST_F(CardCompose, PredictsFromTheAttributesOfTheFourCards) {
    PutInBag(2, jade, CardRecord({{3, 40}, {5, 10}}, 2));
    // The same two attributes in reverse order: cards are compared by attribute, not by the
    // position of the entry.
    PutInBag(3, jade, CardRecord({{5, 10}, {3, 40}}));
    PutInBag(4, jade, CardRecord({{3, 40}, {5, 10}}));
    PutInBag(5, jade, CardRecord({{3, 40}, {5, 11}}));
    PutInBag(6, jade, CardRecord({{3, 40}, {5, 10}}).Bound());
    PutInBag(7, jade, CardRecord({{3, 40}}));
    Panel().OpenPanel(0);

    PlaceFour({2, 3, 4, 2});
    EXPECT_THAT(Tooltip(PanelCell(4)), HasSubstr("翡翠卡四级"));
    // The bound card's name contains the plain card's name, so the check above passes for both and
    // only this one tells them apart.
    EXPECT_THAT(Tooltip(PanelCell(4)), Not(HasSubstr("绑定")));

    DragCell(BagCell(6), PanelCell(2));
    EXPECT_THAT(Tooltip(PanelCell(4)), HasSubstr("绑定翡翠卡四级")) << "a bound card makes the result bound";

    // Attribute 5 is now 11 on one card and 10 on the others, so no single result can be named.
    DragCell(BagCell(5), PanelCell(3));
    EXPECT_EQ(Tooltip(PanelCell(4)), "四张卡片的属性不同，将随机合成一张4级卡片");

    // The card from slot 7 lacks attribute 5 altogether. A missing attribute does not count as a
    // difference, while an unequal value does.
    DragCell(BagCell(7), PanelCell(3));
    EXPECT_THAT(Tooltip(PanelCell(4)), HasSubstr("翡翠卡四级")) << "unequal counts still predict";

    // Three cards are left, so the prediction gives way to the prompt for four cards of one level.
    Script("lua_CardCompose_RemoveCard(3)");
    EXPECT_EQ(Tooltip(PanelCell(4)), "请放入四张同等级的卡片");
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipCompose(0, 0, 0, 0)"));
}

TEST_F(CardCompose, WithoutACharmShowsTheOneItNeeds) {
    PutInBag(2, jade, CardRecord({{3, 40}}, 4));
    Panel().OpenPanel(0);
    PlaceFour({2, 2, 2, 2});
    // The bag holds no charm, yet cell 5 shows the one for level 3, and the update carries a text
    // as its fourth argument.
    EXPECT_EQ(IdAt(PanelCell(5)), 21331030);
    EXPECT_THAT(UiCalls(), Contains(StartsWith("UI.OnUpdateEquipCompose(0, 0, 0, \"")));
}

TEST_F(CardCompose, RefusesWhatItCannotCompose) {
    const int32_t high = Define(Card(30030905).Name("高级卡").Level(9));
    const int32_t odd = Define(Card(30030205).Name("奇卡").Type(51).Level(2));
    const int32_t fading = Define(Card(30030206).Name("易碎卡").Level(2).Set8(572, 1));
    PutInBag(2, high);
    PutInBag(3, odd);
    PutInBag(4, fading);
    PutInBag(5, Define(Consumable(20100001).Name("金创药")));
    Panel().OpenPanel(0);
    // A refusal still returns 1, since the panel has dealt with the click. The messages checked
    // below follow this order: level 9, type 51, the card with byte 572 set, and the item that is
    // no card.
    EXPECT_EQ(UseCell(BagCell(2)), 1);
    EXPECT_EQ(UseCell(BagCell(3)), 1);
    EXPECT_EQ(UseCell(BagCell(4)), 1);
    EXPECT_EQ(DragCell(BagCell(5), PanelCell(1)), 1);
    EXPECT_EQ(DragCell(BagCell(4), PanelCell(4)), 0) << "the result cell takes nothing";
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20157, 0)", "RemindSystem.ShowMessage(20036, 0)",
                                        "RemindSystem.ShowMessage(20118, 0)", "RemindSystem.ShowMessage(20116, 0)"));
    EXPECT_EQ(DragCell(BagCell(4), PanelCell(1)), 1);
    EXPECT_EQ(IdAt(PanelCell(1)), fading) << "only a right-click refuses a card that vanishes";
}

TEST_F(CardCompose, OpensAgainOnlyOnceItIsClosed) {
    Panel().OpenPanel(0);
    // Clearing the trace drops the first opening's calls, so the empty lists below speak of the
    // second opening alone.
    client.trace.Clear();
    Panel().OpenPanel(1);
    EXPECT_THAT(Notices(), SizeIs(1));
    EXPECT_THAT(UiCalls(), IsEmpty());
    EXPECT_THAT(Calls("States.Enter"), IsEmpty());
    EXPECT_EQ(Lua("return lua_CardCompose_GetResultTable()"), "nil") << "the refused opening kept its mode";

    Lua("lua_CardCompose_SetOpen(0)");
    Panel().OpenPanel(0);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipComposeDlg(1)"));
}

TEST_F(CardCompose, AFailureEndsSilentlyAndTheItemLockCloses) {
    PutInBag(2, jade, CardRecord({{3, 40}}, 4));
    PutInBag(9, charm);
    Panel().OpenPanel(0);
    PlaceFour({2, 2, 2, 2});
    Script("lua_CardCompose_Start(false, 0)");
    Tick(3);
    EXPECT_EQ(Reply(EquipOpCode::kCardCompose, 20120), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20120, 0)"));
    EXPECT_THAT(Calls("Event.Post(4200, 16"), Contains(StartsWith("Event.Post(4200, 16, -2011661236")));
    EXPECT_EQ(Reply(EquipOpCode::kRecipeQuery, 0), 1);
    EXPECT_THAT(UiCalls(), Contains("UI.OnDoCardCompose()"));

    // The failure's closing steps were never played; shutting the panel through the item lock has
    // to reset the run as well, or the panel would not report idle.
    EXPECT_EQ(client.Send(events::kSafeLockState, 6, 2), 1);
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_EQ(Lua("return lua_CardCompose_IsIdle()"), "1");
}

TEST_F(CardCompose, TheResultTableBelongsToTheSpecialMode) {
    client.Get<host::FamilyValue>().value = 7;
    client.Get<host::FamilySkillValues>().values[38947] = {3, 2};
    // Entries are 15 bytes apart, from 760, 775 and 790, with a kind byte at +3 and the amount at
    // +4. Amounts of one kind add up: kind 1 gives 10 + 5 = 15, kind 2 gives 4. The row's key is
    // 38947 * 1000 + 2, where 2 is the skill's second value.
    client.Get<host::FamilySkillRecords>().records.AddRow(Bytes(860)
                                                              .Set32(0, 38947002)
                                                              .Set32(154, 66)
                                                              .Set16(760, 5125)
                                                              .Set8(763, 1)
                                                              .Set32(764, 10)
                                                              .Set16(775, 5125)
                                                              .Set8(778, 2)
                                                              .Set32(779, 4)
                                                              .Set16(790, 5125)
                                                              .Set8(793, 1)
                                                              .Set32(794, 5));
    Panel().OpenPanel(0);
    EXPECT_EQ(Lua("return lua_CardCompose_GetResultTable()"), "nil");
    Lua("lua_CardCompose_SetOpen(0)");
    Panel().OpenPanel(1);
    EXPECT_EQ(Lua("local t = lua_CardCompose_GetResultTable() return t.nScore, t.nRecordValue, t.nFirstBonus, "
                  "t.nSecondBonus, t.nFirstValue, t.nSecondValue"),
              "7, 66, 15, 4, 3, 2");
}

TEST_F(CardCompose, ARecipeQueryNamesTheLevel) {
    PutInBag(2, jade);
    Panel().OpenPanel(0);
    UseCell(BagCell(2));
    Script("lua_CardCompose_QueryRecipe()");
    EXPECT_EQ(LastRequest().service, 5);
    // The second byte is the level of the placed card, 3; a single card is enough to ask.
    EXPECT_EQ(host::Hex(LastRequest()), host::Hex(Bytes("07 03").PutZeros(136)));
}

}  // namespace
}  // namespace orvandel
