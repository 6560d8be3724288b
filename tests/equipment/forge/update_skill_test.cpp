/*
 * Exercises the upgrade of an equipment's special skill, from the ring in cell 0 to the request
 * and its reply. The skill id in the item's record selects a row of the skill table with the cost,
 * the upgrade link and the materials; the panel shows the materials in the cells after the ring
 * and marks their units in the bag as held. Script calls check, send or clear, and the recorded
 * calls, messages and requests show the result.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kSkillPanel{122};

Cell SkillCell(int32_t slot) {
    return {kSkillPanel, slot};
}

/// A row of the skill table: the skill, its upgrade link, the cost and the materials {id, count}.
Bytes SkillRow(int32_t skill, int32_t link, int32_t money, std::initializer_list<std::pair<int32_t, int>> materials) {
    // Materials start at byte 46 and take 38 bytes each, with the count 36 bytes after the id.
    // Five of them end at 46 + 5 * 38 = 236, the size of the row, so a caller may pass no more
    // than five.
    Bytes row(236);
    row.Set32(0, skill).Set32(4, link).Set16(40, 3).Set32(42, money);
    size_t at = 46;
    for (const auto& [id, count] : materials) {
        row.Set32(at, id).Set16(at + 36, count);
        at += 38;
    }
    return row;
}

class UpdateSkill : public PanelTest {
protected:
    void SetUp() override {
        ring = Define(Equipment(10060001).Name("神戒"));
        plain = Define(Equipment(10060002).Name("凡戒"));
        ore = Define(Consumable(20760001).Name("神石").StackLimit(99));
        dust = Define(Consumable(20760002).Name("神砂").StackLimit(99));
        auto& skills = record_loader.TableAt("resbin\\vorn\\drav_godskilldesc.bin");
        skills.AddRow(SkillRow(7001, 7003, 5000, {{ore, 2}, {dust, 3}}));
        skills.AddRow(SkillRow(7002, 0, 0, {}));
        // One cell for the ring and five for the materials that a row can hold.
        item_system.SetContainerSize(kSkillPanel, 6);
        StartPanels();
        // Exactly the cost of skill 7001, so one unit less is too little.
        hub->SetCurrencyB(5000);
    }

    IEquipUpdateSkill& Panel() { return *client.Find(keys::kEquipUpdateSkill); }
    /// A ring whose special skill is that one.
    static EquipRecord WithSkill(int32_t skill) { return EquipRecord().Set32(16 + 179, skill); }

    int32_t ring = 0;
    int32_t plain = 0;
    int32_t ore = 0;
    int32_t dust = 0;
};

TEST_F(UpdateSkill, ShowsAndHoldsTheMaterialsOfTheUpgrade) {
    PutInBag(3, ring, WithSkill(7001));
    PutInBag(5, ore, ItemRecord().Count(1));
    PutInBag(6, ore, ItemRecord().Count(1));
    PutInBag(7, dust, ItemRecord().Count(3));
    Panel().OpenPanel();
    EXPECT_THAT(Calls("States.Enter"), ElementsAre("States.Enter(60)"));
    EXPECT_EQ(DragCell(BagCell(3), SkillCell(0)), 1);
    EXPECT_THAT(UiCalls(), Contains("UI.OnUpdateEquipUpdateSkill(3, 5000)"));
    EXPECT_EQ(IdAt(SkillCell(1)), ore);
    EXPECT_EQ(IdAt(SkillCell(2)), dust);
    // Two ore are needed and each stack has one, so slot 5 gives its whole stack and slot 6 the
    // rest.
    EXPECT_EQ(MarkedUnits(5), 1);
    EXPECT_EQ(MarkedUnits(7), 3) << "a stack found unit by unit is held once";

    Script("UpdateSkillEquipRequest(1)");
    EXPECT_THAT(requests.sent, IsEmpty()) << "a check alone";
    EXPECT_THAT(Messages(), IsEmpty());
    Script("UpdateSkillEquipRequest(0)");
    EXPECT_EQ(LastRequest().service, 156);
    // The request names the cell of the ring, slot 3 of container 1, and none of the materials.
    EXPECT_EQ(host::Hex(LastRequest()), Request("1f 01 01 01 03 01"));

    Script("UpdateSkillClearUI()");
    EXPECT_FALSE(Panel().IsPanelOpen());
    EXPECT_EQ(MarkedUnits(5), 0);
    EXPECT_THAT(Calls("States.LeaveState"), ElementsAre("States.LeaveState(60)"));
}

TEST_F(UpdateSkill, RefusesAnUpgradeThatCannotBePaid) {
    PutInBag(3, ring, WithSkill(7001));
    PutInBag(4, ring, WithSkill(7002));
    PutInBag(5, ore, ItemRecord().Count(1));
    PutInBag(8, plain);
    client.Send(events::kNpcServiceOpen, 0, 156);
    UseCell(BagCell(8));
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20781, 0)"));
    UseCell(BagCell(3));
    hub->SetCurrencyB(4999);
    Script("UpdateSkillEquipRequest(0)");
    // 4999 and 1 together reach the cost of 5000, so the next request fails on the materials
    // instead: one ore of two and no dust.
    hub->SetCurrencyD(1);
    Script("UpdateSkillEquipRequest(0)");
    // Skill 7002 has a link of 0 and so no upgrade, though it costs nothing and needs no
    // materials.
    UseCell(BagCell(4));
    Script("UpdateSkillEquipRequest(0)");
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20781, 0)", "RemindSystem.ShowMessage(20926, 0)",
                                        "RemindSystem.ShowMessage(22815, 0)", "RemindSystem.ShowMessage(22816, 0)"));
    EXPECT_THAT(requests.sent, IsEmpty());
}

TEST_F(UpdateSkill, ARefreshFollowsOnlyASuccessfulReply) {
    PutInBag(3, ring, WithSkill(7001));
    Panel().OpenPanel();
    UseCell(BagCell(3));
    client.trace.Clear();
    // The first byte decides: 02 is ignored at full length, while 01 with the same four bytes
    // brings the refresh below.
    EXPECT_EQ(Reply(EquipOpCode::kSkillUpgrade, 0, Bytes("02 00000000")), 0);
    EXPECT_EQ(Reply(EquipOpCode::kSkillUpgrade, 0, Bytes("01 00")), 0) << "too short";
    EXPECT_THAT(UiCalls(), IsEmpty());
    EXPECT_EQ(Reply(EquipOpCode::kSkillUpgrade, 0, Bytes("01 00000000")), 0);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnUpdateEquipUpdateSkill(3, 5000)"));
    EXPECT_EQ(Reply(EquipOpCode::kSkillUpgrade, 20930), 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20930, 0)"));
}

TEST_F(UpdateSkill, AnswersTheTooltipsOfContainerSevenOnlyWhileOpen) {
    auto closed = std::make_unique<TipRequest>();
    closed->cell = PanelCell(0);
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, *closed), 0);
    Panel().OpenPanel();
    EXPECT_EQ(Tooltip(PanelCell(0)), "请将需要洗胚的胚子拖动到这里");
}

}  // namespace
}  // namespace orvandel
