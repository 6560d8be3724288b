/*
 * Covers the refine panel from placing equipment to the automatic loop. Placing equipment looks up
 * the row of its next level, puts stones from the bag beside it and marks them in the bag; a cycle
 * then plays two phases, sends on the third step and waits for the reply. The loop repeats such
 * cycles while script asks it to, within budgets and up to a target level. Most tests use
 * one-frame images to count steps, and the fixture's table rows explain the costs and stone counts
 * that they expect.
 */
#include "equipment/refine/refine_rules.h"
#include "host/services/drawing.h"
#include "host/services/panel_partners.h"
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

/// A row of the refine table.
Bytes RefineRow(int level, int stones, int cost_rate = 100, int item_level_class = 0) {
    // The tests rely on these columns: the level at 0, the stones needed at 8, the next level's
    // value at 10, the cost as a percentage at 27 and the item level class at 29.
    return Bytes(31)
        .Set32(0, level)
        .Set16(6, 10 * level)
        .Set16(8, stones)
        .Set32(10, 100 * level)
        .Set16(27, cost_rate)
        .Set16(29, item_level_class);
}

Equipment Blade(int32_t id, int item_level = 12) {
    // Byte 771 allows refining, and a zero at 774 leads to the repair question. The 1000 at 854 is
    // the base of the cost: at 150 percent it gives 1500.
    return Equipment(id).Name("寒铁刀").ItemLevel(item_level).Set8(771, 1).Set8(774, 1).Set32(854, 1000);
}

class Refine : public PanelTest {
protected:
    void SetUp() override {
        blade = Define(Blade(10030001));
        high_blade = Define(Blade(10030002, 13));
        Define(Consumable(equipment::kLowStone).Name("精炼石"));
        Define(Consumable(equipment::kBoundLowStone).Name("精炼石"));
        Define(Consumable(equipment::kHighStone).Name("高级精炼石"));
        for (int level = 1; level <= 16; ++level) {
            // Two rows per level, told apart by class: ordinary blades need two stones at 150
            // percent, item level 13 needs three at 200. Level 7 asks for seven so that one test
            // can exceed the limit on stone cells.
            resource_tables.TableAt(25).AddRow(RefineRow(level, level == 7 ? 7 : 2, 150));
            resource_tables.TableAt(25).AddRow(RefineRow(level, 3, 200, 13));
        }
        // High enough for the common blades, too low for the one that demands level 70.
        player.attributes[ActorAttribute::kLevel] = 60;
        // Each phase of a cycle then lasts one step.
        for (const char* image :
             {"effectrefineglow.gsa", "effectrefinecharge.gsa", "effectrefinesuccess.gsa", "effectrefinefade.gsa",
              "effectrefinegather.gsa", "effectrefinewin.gsa", "effectrefinelose.gsa", "effectrefineshine.gsa",
              "effectblesscircle.gsa", "effectblesstext.gsa", "effectblessshow.gsa"}) {
            if (short_animation) client.Get<host::Display>().shapes[image] = {.frames = 1};
        }
        StartPanels();
    }

    IEquipRefine& Panel() { return *client.Find(keys::kEquipRefine); }
    /// One step of the cycle's animation.
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) ui.DrawWindow(DrawKind::kPanelAnimation, ui.Control("Refine.Window"));
    }
    /// Starts a cycle and plays it up to the request.
    void RunToRequest() {
        Script("lua_Refine_Start()");
        // With one-frame images two steps play the first two phases and the third sends.
        Tick(3);
    }

    int32_t blade = 0;
    int32_t high_blade = 0;
    bool short_animation = true;
};

class RefineAnimation : public Refine {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which reads it when it shortens the images.
        short_animation = false;
        Refine::SetUp();
    }
};

// A phase of ten frames takes 9 * 4 + 1 = 37 steps, two phases take 74, and step 75 sends. The
// same rule gives one step for the one-frame images of the other tests.
TEST_F(RefineAnimation, SendsAfterTheFramesOfTheFirstTwoPhases) {
    PutInBag(3, blade);
    PutInBag(5, equipment::kLowStone, ItemRecord().Count(2));
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    Script("lua_Refine_Start()");
    // Ten frames of four steps each, but the last frame of a phase is drawn once.
    Tick(2 * 37);
    EXPECT_THAT(requests.sent, IsEmpty());
    Tick();
    EXPECT_THAT(requests.sent, SizeIs(1));
}

TEST_F(Refine, PutsTheStonesOfTheNextLevelBesideTheEquipment) {
    // Level 4 looks up the row of level 5: two stones, and 500 as the next level's value.
    PutInBag(3, blade, EquipRecord().RefineLevel(4));
    PutInBag(5, equipment::kBoundLowStone, ItemRecord().Bound());
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(3));
    Panel().OpenPanel(0);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipRefineDlg(1)"));
    EXPECT_EQ(UseCell(BagCell(3)), 1);

    // The panel shows a reference while the blade itself remains in the bag.
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    EXPECT_EQ(IdAt(PanelCell(1)), equipment::kBoundLowStone);
    EXPECT_EQ(IdAt(PanelCell(2)), equipment::kLowStone);
    EXPECT_EQ(ItemAt(PanelCell(3)), nullptr);
    EXPECT_EQ(MarkedUnits(5), 1);
    // Marks cover the whole stack, three units, even though only one of them is needed.
    EXPECT_EQ(MarkedUnits(6), 3);
    EXPECT_THAT(UiCalls(), Contains("UI.OnSetRefineStoneNumber(2)"));
    // The cost is 1000 at 150 percent; the 1 says that there are enough stones.
    EXPECT_EQ(Lua("return lua_Refine_GetCostInfo()"), "1500, 1");
    EXPECT_EQ(Lua("return lua_Refine_GetRefineLevel(), lua_Refine_GetNextLevelValue()"), "4, 500");

    Lua("lua_Refine_ReleaseBagLinks()");
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_EQ(MarkedUnits(6), 0);
}

TEST_F(Refine, DescribesAndMarksItsCellsWhileOpen) {
    PutInBag(3, blade);
    EXPECT_EQ(Tooltip(PanelCell(0)), "") << "closed";
    Panel().OpenPanel(0);
    EXPECT_EQ(Tooltip(PanelCell(0)), "请放入需要精炼的装备");
    const CellStateRecord state = CellState(PanelCell(1));
    EXPECT_EQ(std::vector<int>({state.flag_a, state.flag_b, state.draggable}), std::vector<int>({1, 1, 1}));
    UseCell(BagCell(3));
    EXPECT_THAT(Tooltip(PanelCell(0)), HasSubstr("寒铁刀"));
    // The bag holds no stones, so cell 1 shows which kind is needed, and only once: cell 2 stays
    // empty although two are required.
    EXPECT_THAT(Tooltip(PanelCell(1)), HasSubstr("精炼石"));
    EXPECT_EQ(Tooltip(PanelCell(2)), "");
}

TEST_F(Refine, HighItemLevelsCountTheirOneStoneOnce) {
    PutInBag(3, high_blade);
    PutInBag(6, equipment::kHighStone, ItemRecord().Count(2));
    // The bound low stone must not fill the third place, since item level 13 takes high stones
    // only.
    PutInBag(7, equipment::kBoundLowStone, ItemRecord().Bound());
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    EXPECT_EQ(IdAt(PanelCell(1)), equipment::kHighStone);
    EXPECT_EQ(IdAt(PanelCell(2)), equipment::kHighStone);
    EXPECT_EQ(ItemAt(PanelCell(3)), nullptr) << "only two are there, three are needed";
    // 1000 at 200 percent, and 0 because one stone is missing.
    EXPECT_EQ(Lua("return lua_Refine_GetCostInfo()"), "2000, 0");
}

TEST_F(Refine, AnUnboundEquipmentAsksWhetherBoundStonesMayBindIt) {
    PutInBag(3, blade, EquipRecord().Set8(90, 2));
    PutInBag(5, equipment::kBoundLowStone, ItemRecord().Bound());
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(3));
    Panel().OpenPanel(0);
    client.trace.Clear();
    UseCell(BagCell(3));
    // The 9 that ends the question's call is the number by which the later events refer to it.
    EXPECT_THAT(Calls("InfoSystem.ShowConfirm"),
                ElementsAre(AllOf(HasSubstr("使用已绑定的精炼石进行装备精炼"),
                                  HasSubstr("\t\t\t\t\t\t\t\t\t\t精炼无论"), HasSubstr(", 9)"))));
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr) << "no stones before the answer";

    EXPECT_EQ(client.Send(events::kNpcServiceQuery, 9, 0), 0);
    EXPECT_THAT(Calls("Event.Post(3100, 6"), ElementsAre("Event.Post(3100, 6, 1)"));
    // Answer 0 leaves the bound stones out, so both cells come from slot 6. Answer 1 below fills
    // the cells anew with the bound stone first.
    client.Send(events::kNpcServiceResult, 9, 0);
    EXPECT_EQ(IdAt(PanelCell(1)), equipment::kLowStone);
    EXPECT_EQ(IdAt(PanelCell(2)), equipment::kLowStone);
    EXPECT_EQ(MarkedUnits(5), 0) << "the bound stone is not used";

    client.Send(events::kNpcServiceResult, 9, 1);
    EXPECT_EQ(IdAt(PanelCell(1)), equipment::kBoundLowStone);
    // Closing the question takes back the equipment as well as the stones, and the marks go with
    // them.
    client.Send(events::kNpcServiceClosed, 9);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_EQ(MarkedUnits(6), 0);
}

TEST_F(Refine, ACycleSendsItsRequestMidwayAndShowsTheResult) {
    PutInBag(3, blade, EquipRecord().RefineLevel(2));
    PutInBag(5, equipment::kLowStone);
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(4));
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    client.trace.Clear();

    Script("lua_Refine_Start()");
    // The item lock is asked at the start of the cycle, before the animation, while the request
    // itself leaves only on the third step.
    EXPECT_THAT(Calls("SafeLock.GuardedSend"), SizeIs(1));
    EXPECT_EQ(Lua("return lua_Refine_IsIdle()"), "0");
    Tick(2);
    EXPECT_THAT(requests.sent, IsEmpty());
    Tick();
    ASSERT_THAT(requests.sent, SizeIs(1));
    EXPECT_EQ(LastRequest().service, 5);
    // Blade in slot 3, then 2 as a 16-bit count of stone cells, then one unit each from slots 5
    // and 6, although slot 6 holds four.
    EXPECT_EQ(host::Hex(LastRequest()), host::Hex(Bytes("01 00 00 01ff0301 0200 01ff0501 01ff0601").PutZeros(121)));

    Tick(5);
    EXPECT_THAT(requests.sent, SizeIs(1)) << "waits for the reply";
    // The data byte is the bag slot of the refined equipment, here 3.
    EXPECT_EQ(Reply(EquipOpCode::kRefine, 0, Bytes("03")), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20022, 0)"));
    Tick(2);
    EXPECT_EQ(Lua("return lua_Refine_IsIdle()"), "1");
    // A cycle started by hand must not inform the loop.
    EXPECT_THAT(Calls("UI.OnAutoRefine"), IsEmpty());
}

TEST_F(Refine, AFailedSpecialLevelShowsItsMarkAndABreakthroughPlaysAfterTheResult) {
    PutInBag(3, blade, EquipRecord().RefineLevel(8));
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(5));
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    RunToRequest();
    ASSERT_THAT(requests.sent, SizeIs(1));
    Reply(EquipOpCode::kRefine, 20025, Bytes("03"));
    // This reply arrives while the result is still to be played. It has to be kept for later
    // instead of cutting the result short, which the order of the drawings below shows.
    EXPECT_EQ(Reply(EquipOpCode::kRefineBreakthrough, 0), 0);
    client.trace.Clear();
    Tick();
    EXPECT_THAT(Calls("Image.Draw(\"effectblessshow.gsa\""), SizeIs(1)) << "the refine of level 8 failed";
    Tick(2);
    EXPECT_THAT(Calls("Image.Draw(\"effectblesscircle.gsa\""), SizeIs(1));
    EXPECT_THAT(Calls("Image.Draw(\"effectblesstext.gsa\""), SizeIs(1));
    EXPECT_THAT(UiCalls().back(), StartsWith("UI.OnUpdateEquipRefine(1, "));
    EXPECT_EQ(Lua("return lua_Refine_IsIdle()"), "1");
}

TEST_F(Refine, ARefusalIsShownAndAShortSuccessIgnored) {
    PutInBag(3, blade);
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    // A success without the byte for the bag slot is dropped, whereas a failure needs no data to
    // show its message.
    EXPECT_EQ(Reply(EquipOpCode::kRefine, 0), 0);
    EXPECT_EQ(Reply(EquipOpCode::kRefine, 20025), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20025, 0)"));
    // Hex 78 is 120, past the bag's cells; the panel must not look up an item there and keeps what
    // it holds.
    EXPECT_EQ(Reply(EquipOpCode::kRefine, 20025, Bytes("78")), 1);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference) << "slot 120 is no bag cell";
}

TEST_F(Refine, MoreThanSixStoneCellsSendNothing) {
    PutInBag(3, blade, EquipRecord().RefineLevel(6));
    // Level 7 needs seven stones, and single stones in seven slots make seven entries, one more
    // than a request takes. One stack of seven would be one entry.
    for (int slot = 10; slot < 17; ++slot) PutInBag(slot, equipment::kLowStone);
    Panel().OpenPanel(0);
    UseCell(BagCell(3));
    EXPECT_EQ(IdAt(PanelCell(7)), equipment::kLowStone);
    Lua("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(6, 9)");
    Lua("lua_AutoRefine_SetSwitch(1)");
    client.trace.Clear();
    RunToRequest();
    EXPECT_THAT(requests.sent, IsEmpty());
    EXPECT_THAT(Notices(), SizeIs(1));
    // The loop has to stop here; going on to a next cycle would meet the same refusal again.
    EXPECT_THAT(Calls("UI.OnAutoRefineStop"), SizeIs(1));
    EXPECT_THAT(Calls("UI.OnAutoRefineStartNext"), IsEmpty());
    EXPECT_EQ(Lua("return lua_Refine_IsIdle()"), "1");
}

TEST_F(Refine, RefusesWhatCannotBeRefined) {
    const int32_t plain = Define(Blade(10030004).Set8(771, 0));
    const int32_t demanding = Define(Blade(10030005).Set16(794, 70));
    PutInBag(1, plain);
    PutInBag(2, demanding);
    PutInBag(3, blade, EquipRecord().RefineLevel(16));
    PutInBag(4, equipment::kLowStone);
    Put(WornCell(0), blade);
    Panel().OpenPanel(0);
    // The expected messages follow the order of the attempts: refining not allowed, player level
    // 60 under 70, already at the last level 16, a stone instead of equipment, and equipment that
    // is worn.
    client.trace.Clear();
    UseCell(BagCell(1));
    UseCell(BagCell(2));
    UseCell(BagCell(3));
    UseCell(BagCell(4));
    DragCell(WornCell(0), PanelCell(0));
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20143, 0)", "RemindSystem.ShowMessage(20161, 0)",
                                        "RemindSystem.ShowMessage(20019, 0)", "RemindSystem.ShowMessage(20014, 0)",
                                        "RemindSystem.ShowMessage(20149, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
}

TEST_F(Refine, ANoToTheRepairQuestionPlacesNothingAndAYesStillChecksTheLock) {
    const int32_t fragile = Define(Blade(10030006).Set8(774, 0));
    // A lock time of -1 marks this blade as locked, while its twin in slot 4 is free.
    PutInBag(3, fragile, EquipRecord().LockTime(-1));
    PutInBag(4, fragile);
    Panel().OpenPanel(0);
    UseCell(BagCell(4));
    ui.Answer(DialogAnswer::kNo);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    // Agreeing to the repair question skips none of the later checks, so the locked blade is still
    // refused.
    UseCell(BagCell(3));
    ui.Answer(DialogAnswer::kYes);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(20158, 0)"));
    UseCell(BagCell(4));
    ui.Answer(DialogAnswer::kYes);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
}

class AutoRefine : public Refine {
protected:
    void SetUpRun(int target_level) {
        PutInBag(3, blade, EquipRecord().RefineLevel(1));
        PutInBag(6, equipment::kLowStone, ItemRecord().Count(20));
        hub->SetCurrencyB(1'000'000);
        Panel().OpenPanel(0);
        UseCell(BagCell(3));
        Lua("lua_Refine_GetCostInfo()");
        // Parameter 1 is the budget of stones, 2 the budget of money and 6 the level at which to
        // stop.
        Lua(std::string("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 100000) ") +
            "lua_AutoRefine_SetParam(3, -1) lua_AutoRefine_SetParam(6, " + std::to_string(target_level) + ")");
        Lua("lua_AutoRefine_SetSwitch(1)");
        client.trace.Clear();
    }
};

TEST_F(AutoRefine, RepeatsCyclesUntilTheTargetLevel) {
    SetUpRun(2);
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "1");
    Script("lua_AutoRefine_OpenOneCycle()");
    Tick(3);
    ASSERT_THAT(requests.sent, SizeIs(1));
    // The count is 1 because one cell supplies both stones: it counts cells, not units.
    EXPECT_THAT(LastRequest(), StartsWithBytes("01 02 00 01ff0301 0100 01ff0602"));
    EXPECT_THAT(Calls("UI.OnAutoRefineUpdateUI"), Contains("UI.OnAutoRefineUpdateUI(100, 100000, 0)"));

    // The server raises the equipment to level 2.
    ItemAt(BagCell(3))->GetInstanceRecord().Set8(25, 2);
    ItemAt(BagCell(3))->GetInstanceRecord().Set8(239, 2);
    Reply(EquipOpCode::kRefine, 0, Bytes("03"));
    Tick(2);
    // The next cycle is announced even though the target is reached; it is the following CanDo
    // that compares the levels, returns 0 and stops the loop.
    EXPECT_THAT(Calls("UI.OnAutoRefineStartNext"), SizeIs(1));
    client.trace.Clear();
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "0");
    EXPECT_THAT(Calls("UI.OnAutoRefineStop"), SizeIs(1));
    Script("lua_AutoRefine_OpenOneCycle()");
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(54157, 0)"));
}

TEST_F(AutoRefine, SwitchingOffMidCycleWaitsForTheResult) {
    SetUpRun(5);
    Script("lua_AutoRefine_OpenOneCycle()");
    Tick(1);
    client.trace.Clear();
    // The request is still to come, so the stop takes effect only once the result has played. No
    // update is sent before that.
    Lua("lua_AutoRefine_SetSwitch(0)");
    EXPECT_THAT(Calls("UI.OnAutoRefineUpdateUI"), IsEmpty());
    Tick(2);
    Reply(EquipOpCode::kRefine, 20025, Bytes("03"));
    Tick(1);
    // A failed refine is paid for too: 100 - 2 stones and 100000 - 1500 money.
    EXPECT_THAT(Calls("UI.OnAutoRefineUpdateUI"), ElementsAre("UI.OnAutoRefineUpdateUI(98, 98500, 0)"));
    Tick(1);
    EXPECT_THAT(Calls("UI.OnAutoRefineStartNext"), IsEmpty());
}

TEST_F(AutoRefine, ClearingTheParametersKeepsAStopThatWaits) {
    SetUpRun(5);
    Script("lua_AutoRefine_OpenOneCycle()");
    Tick(1);
    Lua("lua_AutoRefine_SetSwitch(0)");
    Lua("lua_AutoRefine_ClearParam()");
    client.trace.Clear();
    Tick(2);
    Reply(EquipOpCode::kRefine, 0, Bytes("03"));
    Tick(1);
    // The budgets were cleared while the cycle ran, so its cost finds nothing to reduce: they stay
    // at 0 instead of turning negative.
    EXPECT_THAT(Calls("UI.OnAutoRefineUpdateUI"), ElementsAre("UI.OnAutoRefineUpdateUI(0, 0, 0)"));
}

TEST_F(AutoRefine, MoneyMayStandInForMissingStones) {
    SetUpRun(5);
    Lua("lua_AutoRefine_ClearParam()");
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "0") << "no budgets";
    ItemAt(BagCell(6))->GetInstanceRecord().Set8(14, 0);
    item_system.GetContainer(ContainerId::kBag)->ClearCell(6);
    Lua("lua_AutoRefine_SetParam(1, 2) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1)");
    // Parameter 5 lets currency A pay for stones that are missing. Two are needed and none are
    // left, so 40 is just enough and 39 is not.
    Lua("lua_AutoRefine_SetParam(5, 1)");
    hub->SetCurrencyA(40);
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "1");
    hub->SetCurrencyA(39);
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "0");
}

TEST(RefineCost, RoundsUp) {
    EXPECT_EQ(equipment::RefineCost(1000, 150), 1500);
    // 333 * 50 / 100 is 166.5, which becomes 167.
    EXPECT_EQ(equipment::RefineCost(333, 50), 167);
    // The result exceeds 32 bits, so the calculation has to be done in a wider type.
    EXPECT_EQ(equipment::RefineCost(2'000'000'000, 300), 6'000'000'000);
}

TEST_F(AutoRefine, FamilySkillsChangeTheCostThatTheLoopPays) {
    const int32_t sword = Define(Blade(10030003).Position(2));
    client.Get<host::FamilyValue>().value = 50;
    // The row's key is 38941 + 3 = 38944, from the second of these two values.
    client.Get<host::FamilySkillValues>().values[38941] = {5, 3};
    // Group 1's second skill, at the key of its second value: 100 off flat, and 200 thousandths less.
    client.Get<host::FamilySkillRecords>().records.AddRow(Bytes(860)
                                                              .Set32(0, 38944)
                                                              .Set32(154, 7)
                                                              .Set16(760, 5113)
                                                              .Set8(763, 1)
                                                              .Set32(764, 100)
                                                              .Set16(775, 5113)
                                                              .Set8(778, 2)
                                                              .Set32(779, -200));
    PutInBag(3, sword, EquipRecord().RefineLevel(1));
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(20));
    hub->SetCurrencyB(1'000'000);
    Panel().OpenPanel(1);
    UseCell(BagCell(3));
    // The script still gets the plain cost; the family skill counts only when the loop checks its
    // budget.
    EXPECT_EQ(Lua("return lua_Refine_GetCostInfo()"), "1500, 1");
    EXPECT_EQ(Lua("local t = lua_Refine_GetSkillDiscountInfo() return t.FamilyValue, t.Group, t.SecondCost, "
                  "t.SecondFlat, t.SecondRate, t.SecondFirstValue, t.SecondSecondValue"),
              "50, 1, 7, 100, -200, 5, 3");
    Lua("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 1299) lua_AutoRefine_SetParam(3, -1) "
        "lua_AutoRefine_SetParam(6, 5)");
    // The rate applies first and the flat amount is added after it: 1500 * 800 / 1000 + 100 =
    // 1300. In the other order the cost would be 1280, and 1299 would suffice.
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "0") << "0.8 of 1500, and 100 more";
    Lua("lua_AutoRefine_SetParam(2, 1300)");
    EXPECT_EQ(Lua("return lua_AutoRefine_CanDo()"), "1");
}

}  // namespace
}  // namespace orvandel
