/*
 * Tests the xianli work on equipment: washing a blank, stacking on it, and using a blank or a
 * booster on equipment through a pick. An item's record carries its lines and two counts, which
 * the panel and the script queries read. The wash keeps its blank in cell 0 of container 121 and
 * the stack in cell 1, and XianliEquipRequest sends for what lies there. The pick works without
 * the panel and ends with the reply. Both ways share the operation kXianli, and the second byte of
 * the request tells them apart.
 */
#include "equipment/forge/xianli.h"

#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kXianliPanel{121};
constexpr int32_t kBlank = 15340198;
constexpr int32_t kBooster = 20747825;

/// An equipment's record with xianli lines {attribute, value} and the two counts.
EquipRecord Lines(std::initializer_list<std::pair<int, int>> lines, int count_b = 0, int count_a = 0) {
    EquipRecord record;
    // Each line takes five bytes from 269 on: the attribute, the value and a second 16-bit number,
    // here half the value. The number of lines at 267 is stored apart from them, so a test can
    // make the two disagree.
    record.Set16(261, count_b).Set16(265, count_a).Set16(267, static_cast<int>(lines.size()));
    size_t at = 269;
    for (const auto& [attribute, value] : lines) {
        record.Set8(at, attribute).Set16(at + 1, value).Set16(at + 3, value / 2);
        at += 5;
    }
    return record;
}

TEST(XianliValue, ScalesAndRoundsHalfAwayFromZero) {
    // 7 * 3 / 2 is 10.5 and shows as 11; the negative value mirrors it as -11 instead of going up
    // to -10.
    EXPECT_EQ(equipment::ShownXianliValue(7, 3, 2), 11);
    EXPECT_EQ(equipment::ShownXianliValue(-7, 3, 2), -11);
    EXPECT_EQ(equipment::ShownXianliValue(5, 3, 0), 15) << "a divisor of 0 counts as 1";
}

class Xianli : public PanelTest {
protected:
    void SetUp() override {
        Define(Equipment(kBlank).Name("仙胚").Position(4));
        Define(Equipment(kBooster).Name("仙力石"));
        armour = Define(Equipment(10070001).Name("仙甲").Position(4).Grade(3));
        boots = Define(Equipment(10070002).Name("仙靴").Position(7));
        wash_material = Define(Consumable(20747821).Name("洗胚石"));
        stack_material = Define(Consumable(20747819).Name("叠加石"));
        // The row is found by the blank's id; byte 48 names the material of a wash and byte 52
        // that of a stack.
        record_loader.TableAt("resbin\\vorn\\drav_arm_xianli_desc.bin")
            .AddRow(Bytes(80).Set32(0, kBlank).Set32(44, 20747830).Set32(48, 20747821).Set32(52, 20747819));
        // Attribute 5 has its divisor 2 at byte 8 and its multiplier 3 at byte 12, so a value of 7
        // shows as 11.
        record_loader.TableAt("resbin\\vorn\\drav_arm_xianli_attr.bin")
            .AddRow(Bytes(24).Set32(0, 5).Set32(8, 2).Set32(12, 3));
        item_system.SetContainerSize(kXianliPanel, 2);
        StartPanels();
    }

    IEquipXianli& Panel() { return *client.Find(keys::kEquipXianli); }
    int Use(int32_t slot) {
        Cell cell = BagCell(slot);
        return client.Send(events::kItemUsedOn, ItemAt(cell), &cell, 58, 0);
    }
    int PickTarget(int32_t used_slot, int32_t target_slot) {
        Cell used = BagCell(used_slot);
        Cell target = BagCell(target_slot);
        return client.Send(events::kPickTargetChosen, ItemAt(used), &used, ItemAt(target), &target);
    }

    int32_t armour = 0;
    int32_t boots = 0;
    int32_t wash_material = 0;
    int32_t stack_material = 0;
};

TEST_F(Xianli, WashesABlankWithoutValues) {
    // The helper takes count B first, here 4, and then count A, 2; the script returns them the
    // other way round.
    PutInBag(3, kBlank, Lines({{5, 0}, {0, 0}, {9, 0}}, 4, 2));
    PutInBag(4, kBlank, Lines({{5, 10}}));
    EXPECT_EQ(client.Send(events::kNpcServiceOpen, 0, 154), 1);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipXianliXPDlg(1)"));
    EXPECT_EQ(UseCell(BagCell(4)), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(25091, 0)"));
    EXPECT_EQ(DragCell(BagCell(3), {kXianliPanel, 1}), 1);
    EXPECT_EQ(KindAt({kXianliPanel, 0}), ItemKind::kReference) << "the wash takes cell 0";
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipXianliXP(2)"));
    EXPECT_EQ(Lua("return XianliGetProcessCount()"), "2, 4");
    EXPECT_EQ(Lua("return XianliGetPropertyBySN(1)"), "\"命中\", 0, 0") << "the empty line is skipped";
    // Numbers beyond the lines, negative ones included, give an empty name and zeros.
    EXPECT_EQ(Lua("return XianliGetPropertyBySN(9)"), "\"\", 0, 0");
    EXPECT_EQ(Lua("return XianliGetPropertyBySN(-1)"), "\"\", 0, 0");

    Script("XianliEquipRequest(0)");
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(25091, 0)", "RemindSystem.ShowMessage(25094, 0)"));
    PutInBag(9, wash_material);
    EXPECT_EQ(Lua("return XianliGetMaterialCost()"), "1");
    Script("XianliEquipRequest(0)");
    EXPECT_EQ(LastRequest().service, 154);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1e 01 01010301"));
    // Mode 0 went out as 01 to service 154 and mode 2 goes as 03 to service 155, so the second
    // byte is the mode plus one.
    Script("XianliEquipRequest(2)");
    EXPECT_EQ(LastRequest().service, 155);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1e 03 01010301")) << "no material check";
    EXPECT_EQ(Reply(EquipOpCode::kXianli, 25110), 0);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(25110, 0)"));
}

TEST_F(Xianli, TheWashPanelOpensOnlyWhereThePlayerMayWork) {
    // The block on state 38 has to be found before the panel opens, so that no state is entered
    // and the player gets a notice instead.
    player.states.blocked_by[PlayerState{38}] = PlayerState::kCasting;
    Panel().OpenWashPanel();
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_THAT(Notices(), ElementsAre(HasSubstr("当前状态无法执行仙力洗胚操作！")));
    EXPECT_THAT(Calls("States.Enter"), IsEmpty());
    player.states.blocked_by.clear();
    Panel().OpenWashPanel();
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_THAT(Calls("States.Enter"), ElementsAre("States.Enter(59)"));
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipXianliXPDlg(1)"));
}

TEST_F(Xianli, TwentyOperationsBlockTheRequests) {
    // The 20 goes into count B, the one that the limit is checked against. A value of 10 bars a
    // blank from the wash but not from the stack.
    PutInBag(3, kBlank, Lines({{5, 10}}, 20));
    PutInBag(9, stack_material);
    Panel().OpenStackPanel();
    EXPECT_THAT(Calls("States.Enter"), ElementsAre("States.Enter(59)"));
    UseCell(BagCell(3));
    EXPECT_EQ(KindAt({kXianliPanel, 1}), ItemKind::kReference);
    Script("XianliEquipRequest(1)");
    Script("XianliEquipRequest(2)");
    // One message is expected for two requests, so one of them is blocked in silence.
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(25109, 0)"));
    EXPECT_THAT(requests.sent, IsEmpty());
    Script("XianliClearUI()");
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_EQ(ItemAt({kXianliPanel, 1}), nullptr);
    EXPECT_THAT(Calls("States.LeaveState"), ElementsAre("States.LeaveState(59)"));
    Script("XianliEquipRequest(2)");
    EXPECT_THAT(requests.sent, IsEmpty()) << "a cleared cell is not the cursor's";
}

TEST_F(Xianli, DescribesTheLinesOfAnEquipment) {
    // Both pieces have the same six lines and differ just in count B: at 20 the text gains the
    // line for combat power, at 19 it does not.
    PutInBag(3, armour, Lines({{5, 7}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}, 20));
    PutInBag(4, armour, Lines({{5, 7}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}, 19));
    PutInBag(5, kBlank, Lines({{5, 7}}));
    const std::string full = Lua("return XianliGetPeiziInfo(1, 3)");
    EXPECT_THAT(full, HasSubstr("(＋11)")) << "seven times three halves";
    EXPECT_THAT(full, HasSubstr("战斗力       ＋60"));
    EXPECT_THAT(Lua("return XianliGetPeiziInfo(1, 4)"), Not(HasSubstr("战斗力")));
    EXPECT_EQ(Lua("return XianliGetPeiziInfo(1, 5)"), "\"\"");
}

TEST_F(Xianli, APickPutsABlankOntoEquipmentOfItsSlot) {
    PutInBag(3, kBlank, Lines({{5, 7}}));
    // The blank and the armour belong to position 4 and the boots to 7, so the boots are refused
    // and the pick goes on.
    PutInBag(4, boots);
    PutInBag(5, armour);
    EXPECT_EQ(Use(3), 1);
    EXPECT_THAT(Calls("GameUI.InvokeByName"), SizeIs(1));
    EXPECT_EQ(PickTarget(3, 4), 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(25103, 0)"));
    PickTarget(3, 5);
    EXPECT_EQ(LastRequest().service, 155);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1e 05 01010301 01010501"));
    Reply(EquipOpCode::kXianli, 0, Bytes("05"));
    EXPECT_THAT(Calls("Haversack."), IsEmpty());
    EXPECT_EQ(Use(3), 1) << "the reply ended the pick, so a use starts the next";

    // A refused pick is shown and ends the pick all the same.
    PickTarget(3, 5);
    EXPECT_EQ(Reply(EquipOpCode::kXianli, 25110, Bytes("05")), 0);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(25110, 0)"));
    EXPECT_EQ(Use(3), 1);

    // The use just made left a pick running. It has to end here so that the open panel is what
    // makes the next use return 0.
    client.Send(events::kPickEnded);
    client.Send(events::kNpcServiceOpen, 0, 154);
    EXPECT_EQ(Use(3), 0) << "not while the panel is open";
}

TEST_F(Xianli, TheBoosterNeedsEquipmentWithLines) {
    PutInBag(3, kBooster);
    PutInBag(4, kBlank, Lines({{5, 7}}));
    PutInBag(5, armour);
    PutInBag(6, wash_material);
    // One use serves three picks, since a target refused before sending leaves the pick waiting.
    Use(3);
    PickTarget(3, 6);
    PickTarget(3, 4);
    PickTarget(3, 5);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(25108, 0)", "RemindSystem.ShowMessage(25106, 0)",
                                        "RemindSystem.ShowMessage(25107, 0)"));
    EXPECT_THAT(requests.sent, IsEmpty());
}

TEST_F(Xianli, ReadsNoMoreLinesThanTheRecordHolds) {
    EquipRecord record = Lines({{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}});
    // A count of 9 would lead a reader past byte 299, where the sixth line ends, so the panel must
    // stop at six.
    record.Set16(267, 9);
    PutInBag(3, kBlank, record);
    client.Send(events::kNpcServiceOpen, 0, 154);
    UseCell(BagCell(3));
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipXianliXP(6)"));
}

}  // namespace
}  // namespace orvandel
