/*
 * Follows the setting of a gem from its use in the bag to the server's reply, and checks two free
 * functions that find the hole and the charm grade. A use starts a pick, the picked equipment is
 * checked, and what passes goes to panel cell 0 with the gem in cell 1. lua_Beset_Send then builds
 * the request from these cells and can add a charm from the bag. A second use during a pick
 * cancels it, so the Inlay helper ends its pick with kPickEnded before another can start.
 */
#include "equipment/gems/beset.h"

#include "sdk/records/instance.h"
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

/// A piece of equipment that takes gems and can be repaired, worn in position 4.
Equipment Armour(int32_t id) {
    // Byte 772 lets the equipment take gems and byte 774 marks it as repairable; tests set one of
    // them to 0 to get a refusal or a question.
    return Equipment(id).Name("玄铁甲").Position(4).Set8(772, 1).Set8(774, 1);
}

Card Gem(int32_t id, int level) {
    // With these two bytes the gem fits position 4 but not 19, which the table of refusals relies
    // on.
    return Card(id).Name("红宝石").Level(level).Set8(604, 4).Set8(605, 7);
}

/// Equipment with holes, and the gems already in them.
EquipRecord WithHoles(int holes, std::initializer_list<std::pair<int, int32_t>> gems = {}) {
    EquipRecord record;
    // Byte 97 counts the gem entries, which take 28 bytes each from 98 on: the hole number, then
    // the gem's id. An entry with the id 0 is counted but leaves its hole free.
    record.Holes(holes).Set8(97, static_cast<int>(gems.size()));
    size_t at = 98;
    for (const auto& [hole, gem] : gems) {
        record.Set8(at, hole).Set32(at + 1, gem);
        at += 28;
    }
    return record;
}

class GemInlay : public PanelTest {
protected:
    void SetUp() override {
        armour = Define(Armour(10020001));
        ruby = Define(Gem(30010102, 2));
        // Sub key 1 equals the charm grade for the level 2 ruby, so this charm fits it.
        charm = Define(Consumable(20110001).Name("镶嵌符").Type(0, 110).SubKey(1));
        StartPanels();
    }

    int UseGem(int32_t slot) {
        Cell cell = BagCell(slot);
        return client.Send(events::kItemUsedOn, ItemAt(cell), &cell, 58, 0);
    }
    int PickTarget(int32_t gem_slot, Cell target) {
        Cell gem = BagCell(gem_slot);
        return client.Send(events::kPickTargetChosen, ItemAt(gem), &gem, ItemAt(target), &target);
    }
    /// Uses the gem on the equipment, as the player does with the pick cursor.
    void Inlay(int32_t gem_slot, int32_t equipment_slot) {
        UseGem(gem_slot);
        PickTarget(gem_slot, BagCell(equipment_slot));
        client.Send(events::kPickEnded);
    }

    int32_t armour = 0;
    int32_t ruby = 0;
    int32_t charm = 0;
};

TEST_F(GemInlay, PrefersABoundCharm) {
    PutInBag(3, armour, WithHoles(2));
    PutInBag(9, ruby);
    PutInBag(1, charm);
    // The bound charm lies in the later slot, so its 07 in the request shows that binding outranks
    // slot order.
    PutInBag(7, charm, ItemRecord().Bound());
    EXPECT_EQ(UseGem(9), 1);
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
    EXPECT_EQ(PickTarget(9, BagCell(3)), 1);
    EXPECT_THAT(UiCalls(), Contains("UI.OnOpenEquipBesetDlg(1)"));
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipBeset(1, 1, 0)"));
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    EXPECT_EQ(IdAt(PanelCell(1)), ruby);
    EXPECT_TRUE(client.Find(keys::kEquipBeset)->IsPanelOpen());

    Lua("lua_Beset_Send(true, 0)");
    EXPECT_EQ(LastRequest().service, 11);
    // After the operation come the cells of the equipment, the gem and the charm, then two flags
    // and zeros: 1 + 12 + 2 + 123 = 138 bytes.
    EXPECT_EQ(host::Hex(LastRequest()), host::Hex(Bytes("04 01ff0301 01ff0901 01ff0701 00 00").PutZeros(123)));
}

TEST_F(GemInlay, WithoutACharmSendsTheFallbackInstead) {
    PutInBag(3, armour, WithHoles(3, {{0, 30010201}, {1, 0}}));
    PutInBag(9, ruby);
    Inlay(9, 3);
    Lua("lua_Beset_Send(true, 7)");
    // Without a charm its cell is zero. The 7 turns on the first flag, and the second is on
    // because a charm was asked for and none was found; with false below it is 0.
    EXPECT_THAT(LastRequest(), StartsWithBytes("04 01ff0301 01ff0901 00000000 01 01"));
    PutInBag(1, charm);
    Lua("lua_Beset_Send(false, 7)");
    EXPECT_THAT(LastRequest(), StartsWithBytes("04 01ff0301 01ff0901 00000000 01 00"));
}

TEST_F(GemInlay, ASuccessKeepsTheEquipmentAndTheOwnerAloneAnswers) {
    PutInBag(3, armour, WithHoles(1));
    PutInBag(9, ruby);
    Inlay(9, 3);
    client.trace.Clear();
    EXPECT_EQ(Reply(EquipOpCode{2}, 0), 0) << "no panel's";
    EXPECT_EQ(Reply(EquipOpCode::kInlay, 20160), 1);
    EXPECT_EQ(IdAt(PanelCell(1)), ruby);

    EXPECT_EQ(Reply(EquipOpCode::kInlay, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20160, 0)", "RemindSystem.ShowMessage(20035, 0)"));
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
    client.trace.Clear();
    Lua("lua_Beset_Send(false, 0)");
    EXPECT_THAT(requests.sent, SizeIs(0));
    EXPECT_THAT(Notices(), SizeIs(1)) << "the gem has gone";
}

TEST_F(GemInlay, TheGemOfTheFirstHoleDescribesItsAttributes) {
    // Three attributes of four bytes each start at 592: the attribute, its kind and a 16-bit
    // value. Kind 2 shows as a percentage, and the middle one, whose value is 0, gets no line.
    const int32_t set = Define(Gem(30020102, 2)
                                   .Name("蓝宝石")
                                   .Set8(592, 5)
                                   .Set8(593, 2)
                                   .Set16(594, 30)
                                   .Set8(596, 6)
                                   .Set8(597, 1)
                                   .Set16(598, 0)
                                   .Set8(600, 5)
                                   .Set8(601, 1)
                                   .Set16(602, 12));
    PutInBag(3, armour, WithHoles(2, {{0, set}}));
    PutInBag(9, ruby);
    Inlay(9, 3);
    // With the ruby taken out, cell 1 falls back to the gem in the first hole.
    Lua("lua_Beset_ClearCell(1)");
    EXPECT_EQ(IdAt(PanelCell(1)), set);
    EXPECT_EQ(KindAt(PanelCell(1)), ItemKind::kCard);
    const std::string tip = Tooltip(PanelCell(1));
    EXPECT_THAT(tip, StartsWith("蓝宝石"));
    EXPECT_THAT(tip, HasSubstr("\n+30% 生命上限\n+12 生命上限"));
    EXPECT_EQ(Lua("return BesetGetCardLevel()"), "-1") << "a gem that is set is no gem to inlay";
}

TEST_F(GemInlay, RefusesWhatCannotTakeTheGem) {
    const int32_t helmet = Define(Armour(10020002).Position(19));
    const int32_t plain = Define(Armour(10020003).Set8(772, 0));
    // No item is defined with this id, so the clash with ruby 30010102 has to come from the ids,
    // which differ just in the last two digits. 30010201 in an earlier test does not clash.
    const int32_t similar = 30010199;
    const struct {
        const char* what;
        int32_t item;
        EquipRecord record;
        Cell target;
        const char* shown;
    } cases[] = {
        {"worn", armour, WithHoles(2), WornCell(4), "RemindSystem.ShowMessage(20148, 0)"},
        {"locked", armour, WithHoles(2).LockTime(-1), BagCell(3), "RemindSystem.ShowMessage(20158, 0)"},
        {"not equipment", charm, EquipRecord(), BagCell(3), "RemindSystem.ShowMessage(20031, 0)"},
        {"full", armour, WithHoles(1, {{0, 30020101}}), BagCell(3), "RemindSystem.ShowMessage(20147, 0)"},
        {"takes no gems", plain, WithHoles(0), BagCell(3), "RemindSystem.ShowMessage(20129, 0)"},
        {"unfitting", helmet, WithHoles(2), BagCell(3), "RemindSystem.ShowMessage(20128, 0)"},
        {"same type", armour, WithHoles(2, {{0, similar}}), BagCell(3), "InfoSystem.ShowNotice"},
    };
    PutInBag(9, ruby);
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        // Most cases share slot 3, so the item of the case before has to go first.
        item_system.GetContainer(refusal.target.container)->ClearCell(refusal.target.slot);
        Put(refusal.target, refusal.item, refusal.record);
        client.trace.Clear();
        UseGem(9);
        EXPECT_EQ(PickTarget(9, refusal.target), 1);
        // Without this the pick would still run, and the UseGem of the next case would cancel it
        // instead of reaching the checks.
        client.Send(events::kPickEnded);
        const std::vector<std::string> shown = Calls(refusal.shown);
        EXPECT_THAT(shown, SizeIs(1));
        EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
        EXPECT_FALSE(client.Find(keys::kEquipBeset)->IsPanelOpen());
    }
}

TEST_F(GemInlay, OnlyAYesPlacesEquipmentThatCannotBeRepaired) {
    const int32_t fragile = Define(Armour(10020004).Set8(774, 0));
    PutInBag(3, fragile, WithHoles(2));
    PutInBag(9, ruby);
    Inlay(9, 3);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
    ui.Answer(DialogAnswer::kNo);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    ui.Answer(DialogAnswer::kYes);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr) << "the pending cell was forgotten";

    Inlay(9, 3);
    ui.Answer(DialogAnswer::kYes);
    EXPECT_EQ(KindAt(PanelCell(0)), ItemKind::kReference);
}

TEST_F(GemInlay, ASecondUseCancelsThePick) {
    PutInBag(3, armour, WithHoles(2));
    PutInBag(9, ruby);
    EXPECT_EQ(UseGem(9), 1);
    EXPECT_EQ(UseGem(9), 0);
    EXPECT_EQ(PickTarget(9, BagCell(3)), 0);
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
}

TEST_F(GemInlay, ClosesWhenThePlayerWalksAwayFromTheFirstPointSeen) {
    const auto move = [&](int x, int y) { return client.Send(events::kPlayerMoved, 0, y << 16 | x); };
    // This point is remembered even while the panel is closed, and later moves are measured from
    // it, not from (300, 300).
    EXPECT_EQ(move(100, 100), 0);
    EXPECT_EQ(move(300, 300), 0) << "closed";
    PutInBag(3, armour, WithHoles(2));
    PutInBag(9, ruby);
    Inlay(9, 3);
    client.trace.Clear();
    EXPECT_EQ(move(103, 104), 0);
    // About 5.66 away from (100, 100), which still passes; the next point is 6 away and closes the
    // panel.
    EXPECT_EQ(move(104, 104), 0);
    EXPECT_EQ(move(106, 100), 1);
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
}

TEST_F(GemInlay, ShowsTheCostAndTheLevelOfTheGem) {
    // The row is keyed by the gem's level, 2 for the ruby, and holds the cost at byte 12.
    resource_tables.TableAt(22).AddRow(Bytes(16).Set32(0, 2).Set32(12, 5000));
    EXPECT_EQ(Lua("return lua_Beset_GetCost(), BesetGetCardLevel()"), "0, -1");
    PutInBag(3, armour, WithHoles(2));
    PutInBag(9, ruby);
    Inlay(9, 3);
    EXPECT_EQ(Lua("return lua_Beset_GetCost(), BesetGetCardLevel()"), "5000, 2");
}

TEST_F(GemInlay, ClosingEmptiesThePanelAndLeavesTheState) {
    PutInBag(3, armour, WithHoles(2));
    PutInBag(9, ruby);
    client.Find(keys::kEquipBeset)->OpenPanel();
    EXPECT_THAT(Calls("States."), ElementsAre("States.Enter(5)"));
    // The panel is already open here, so placing the gem must not enter state 5 a second time.
    Inlay(9, 3);
    Lua("lua_Beset_SetOpen(0)");
    EXPECT_EQ(ItemAt(PanelCell(0)), nullptr);
    EXPECT_EQ(ItemAt(PanelCell(1)), nullptr);
    EXPECT_THAT(Calls("States."), ElementsAre("States.Enter(5)", "States.LeaveState(5)"));
}

TEST(FirstFreeHole, SkipsTheHolesThatHoldAGem) {
    const auto hole = [](int holes, std::initializer_list<std::pair<int, int32_t>> gems) {
        const EquipRecord record = WithHoles(holes, gems);
        return equipment::FirstFreeHole(ItemInstanceRecord(record).Equip());
    };
    EXPECT_EQ(hole(3, {{0, 1001}, {1, 0}}), 1);
    EXPECT_EQ(hole(3, {}), 0);
    EXPECT_EQ(hole(0, {{0, 1001}}), -1);
    // The order of the entries does not matter: both holes are taken although hole 1 is listed
    // first.
    EXPECT_EQ(hole(2, {{1, 1001}, {0, 1002}}), -1);
    // Hole 1 has no entry at all and lies between two taken ones, so a search must not stop at the
    // number of entries.
    EXPECT_EQ(hole(3, {{0, 1001}, {2, 1003}}), 1);
}

TEST(CharmGrade, RisesEveryThreeGemLevels) {
    // Levels 1 to 3 give grade 1, 4 to 6 grade 2 and 7 to 9 grade 3; outside that range, as for
    // -1, 0 and 10, the answer is 0.
    constexpr int kExpected[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (int level = 0; level <= 10; ++level) EXPECT_EQ(equipment::CharmGradeForGemLevel(level), kExpected[level]);
    EXPECT_EQ(equipment::CharmGradeForGemLevel(-1), 0);
}

}  // namespace
}  // namespace orvandel
