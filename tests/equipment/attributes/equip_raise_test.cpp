/*
 * Checks the arithmetic of the wash success rate, then drives the wash and raise panels through a
 * simulated client. The fixture defines two helms and a stone, fills one row of table 92 and
 * starts the panels; a test then fills the bag, opens a panel by script and moves items into its
 * cells. A dialog result makes the panel send a request, whose bytes are compared, and a simulated
 * reply makes it show the outcome. Cell 0 has to hold the equipment before a material is accepted,
 * so the order of the moves matters.
 */
#include "equipment/attributes/equip_raise.h"

#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kWashPanel{1659};
constexpr ContainerId kRaisePanel{1660};

// 40 + 3 × 15 = 85 stays as it is, 60 + 5 × 15 = 135 is cut to 100, and 60 − 80 = −20 is lifted to
// 0. Level 3 was given no rate, so it counts as 0 and one material gives 15.
TEST(WashRate, AddsTheMaterialsToTheRateOfTheLevelUpToAHundred) {
    equipment::RaiseCosts costs;
    costs.wash_rates[1] = 40;
    costs.rate_per_material = 15;
    EXPECT_EQ(equipment::WashSuccessRate(costs, 1, 3), 85);
    costs.wash_rates[1] = 60;
    EXPECT_EQ(equipment::WashSuccessRate(costs, 1, 5), 100);
    EXPECT_EQ(equipment::WashSuccessRate(costs, 3, 1), 15) << "a level without a rate of its own";
    costs.rate_per_material = -80;
    EXPECT_EQ(equipment::WashSuccessRate(costs, 1, 1), 0);
}

class Raise : public PanelTest {
protected:
    void SetUp() override {
        helm = Define(Equipment(10050001).Name("铁盔").Grade(2));
        // Has the same grade as the first helm, so the grade cannot be what makes the wash panel
        // refuse it as a material.
        other_helm = Define(Equipment(10050002).Name("铜盔").Grade(2));
        stone = Define(Consumable(20754000).Name("晋级石").StackLimit(99));
        // The tests depend on these offsets: 500 at 2 is WashMoney in the script, 800 at 6 is the
        // price of a raise, 3 at 14 is RaiseItemNum, 40 at 22 is the base wash rate of quality 1,
        // and 15 at 30 is what one material adds.
        resource_tables.TableAt(92).AddRow(Bytes(34)
                                               .Set16(0, 48)
                                               .Set32(2, 500)
                                               .Set32(6, 800)
                                               .Set32(10, 2)
                                               .Set32(14, 3)
                                               .Set32(18, 20)
                                               .Set32(22, 40)
                                               .Set32(26, 60)
                                               .Set32(30, 15));
        StartPanels();
        hub->SetCurrencyB(1000);
        PutInBag(20, stone, ItemRecord().Count(5));
    }

    IEquipRaise& Panel() { return *client.Find(keys::kEquipRaise); }
    // Reports a move out of container 1, the bag. A result of 1 means the event was handled, not
    // that the item was placed: a refused material gives 1 as well, so the tests look at the
    // cell's tooltip afterwards.
    int Move(int32_t bag_slot, ContainerId panel, int32_t cell) {
        return client.Send(events::kItemMoved, 1, bag_slot, static_cast<int32_t>(panel), cell);
    }
    // Byte 26 of the record holds the quality level, which picks the base wash rate and has to
    // match between the two items of a raise.
    static EquipRecord Quality(int level) { return EquipRecord().Set8(26, level); }

    int32_t helm = 0;
    int32_t other_helm = 0;
    int32_t stone = 0;
};

TEST_F(Raise, WashesWithMaterialsOfTheSameKind) {
    PutInBag(3, helm, Quality(1));
    for (const int32_t slot : {4, 5, 6}) PutInBag(slot, helm);
    PutInBag(7, other_helm);
    EXPECT_EQ(client.Send(events::kNpcServiceOpen, 0, 151), 0);
    EXPECT_THAT(UiCalls(), ElementsAre("UI.OnOpenEquipRaiseDlg(1)", "UI.OnUpdateEquipRaiseDlg(0, 5)"));
    Script("lua_OpenEquipWashUI(1)");
    EXPECT_TRUE(Panel().IsPanelOpen());

    EXPECT_EQ(Move(4, kWashPanel, 1), 1);
    EXPECT_EQ(Tooltip({kWashPanel, 1}), "") << "no material before the equipment";
    Move(3, kWashPanel, 0);
    Move(4, kWashPanel, 1);
    Move(5, kWashPanel, 2);
    Move(6, kWashPanel, 3);
    Move(7, kWashPanel, 4);
    EXPECT_EQ(Tooltip({kWashPanel, 4}), "") << "another name";
    // Quality 1 starts at 40 and the three accepted helms add 3 × 15, which gives 85. The refused
    // fourth item would have made it 100.
    EXPECT_THAT(Calls("UI.OnUpdateEquipRaiseDlg"), Contains("UI.OnUpdateEquipRaiseDlg(1, 85)"));
    EXPECT_THAT(Calls("UI.EnableEquipRaiseButton"), Contains("UI.EnableEquipRaiseButton(1)"));

    EXPECT_EQ(client.Send(events::kDialogResult, 66303), 1);
    EXPECT_EQ(LastRequest().service, 151);
    // The op code comes first, then the equipment, the number of materials and the materials. In
    // an item such as 01ff0301 the first byte is the bag and the third is the slot.
    EXPECT_EQ(host::Hex(LastRequest()), Request("1c 01ff0301 03 01ff0401 01ff0501 01ff0601"));

    // The result code is 0 for a failed wash too; the payload byte tells them apart, 01 for
    // success and 00 for failure.
    EXPECT_EQ(Reply(EquipOpCode::kWash, 0, Bytes("01")), 1);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(HasSubstr("洗练成功")));
    EXPECT_EQ(KindAt({kWashPanel, 0}), ItemKind::kReference) << "the panel shows the washed equipment";
    EXPECT_EQ(Tooltip({kWashPanel, 1}), "");
    EXPECT_THAT(Tooltip({kWashPanel, 0}), HasSubstr("铁盔"));

    client.Send(events::kItemMoved, static_cast<int32_t>(kWashPanel), 0, 1, 3);
    EXPECT_EQ(ItemAt({kWashPanel, 0}), nullptr) << "and forgets it with the equipment";
}

TEST_F(Raise, AWashWritesOverWhatTheLastWashLeftInItsRequest) {
    PutInBag(3, helm, Quality(1));
    for (const int32_t slot : {4, 5, 6}) PutInBag(slot, helm);
    Script("lua_OpenEquipWashUI(1)");
    Move(3, kWashPanel, 0);
    Move(4, kWashPanel, 1);
    Move(5, kWashPanel, 2);
    Move(6, kWashPanel, 3);
    client.Send(events::kDialogResult, 66303);
    Reply(EquipOpCode::kWash, 0, Bytes("00"));

    // The failed wash emptied the material cells but left the helm in cell 0, so one move is
    // enough to wash again.
    Move(4, kWashPanel, 1);
    client.Send(events::kDialogResult, 66303);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1c 01ff0301 01 01ff0401 01ff0501 01ff0601"))
        << "one material now, and the two after it kept from before";
}

TEST_F(Raise, WarnsOfMaterialsThatCarrySomething) {
    PutInBag(3, helm);
    // The mark at byte 97 is what makes the panel ask first; the request is held back until the
    // question is answered with yes.
    PutInBag(4, helm, EquipRecord().Set8(97, 1));
    Script("lua_OpenEquipWashUI(1)");
    Move(3, kWashPanel, 0);
    Move(4, kWashPanel, 1);
    client.Send(events::kDialogResult, 66303);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(55448, 0)"));
    EXPECT_THAT(requests.sent, IsEmpty());
    remind.Answer(true);
    EXPECT_THAT(LastRequest(), StartsWithBytes("1c 01ff0301 01 01ff0401"));

    Reply(EquipOpCode::kWash, 0, Bytes("00"));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(HasSubstr("洗练失败")));
    EXPECT_EQ(Tooltip({kWashPanel, 1}), "") << "a failure empties the materials too";
}

TEST_F(Raise, RaisesWithOneOfTheSameLevel) {
    PutInBag(3, helm, Quality(1));
    PutInBag(4, helm, Quality(2));
    PutInBag(5, helm, Quality(1));
    Script("lua_OpenEquipRaiseUI(1)");
    Move(3, kRaisePanel, 0);
    client.Send(events::kDialogResult, 66304);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20190, 0)"));
    Move(4, kRaisePanel, 1);
    EXPECT_EQ(Tooltip({kRaisePanel, 1}), "") << "another quality level";
    Move(5, kRaisePanel, 1);
    EXPECT_THAT(Calls("UI.EnableEquipRaiseButton"), Contains("UI.EnableEquipRaiseButton(3)"));

    // 799 is one short of the price of 800. One unit of the other currency then closes the gap, so
    // the two are added up before the comparison.
    hub->SetCurrencyB(799);
    client.Send(events::kDialogResult, 66304);
    EXPECT_THAT(Messages(), Contains("RemindSystem.ShowMessage(20192, 0)"));
    hub->SetCurrencyD(1);
    client.Send(events::kDialogResult, 66304);
    EXPECT_EQ(LastRequest().service, 152);
    EXPECT_EQ(host::Hex(LastRequest()), Request("1d 01ff0301 01 01ff0501"));
    Reply(EquipOpCode::kRaise, 0);
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(HasSubstr("晋级成功")));
    EXPECT_EQ(KindAt({kRaisePanel, 0}), ItemKind::kReference);
    Script("lua_OpenEquipRaiseUI(0)");
    EXPECT_EQ(ItemAt({kRaisePanel, 0}), nullptr);
}

TEST_F(Raise, GivesItsCostsToTheScript) {
    EXPECT_EQ(Lua("local t = lua_GetEquipRaiseInfo(0) return t.WashMoney, t.RaiseItemNum, t.WashAddRate"),
              "500, 3, 15");
}

TEST_F(Raise, ReportsACellHookWithoutARecord) {
    for (const HookId hook : {HookId::kCellDraw, HookId::kCellState, HookId::kCellTooltip}) {
        // Without this the lines logged for the earlier hooks would still be there, and the check
        // for exactly one line would fail from the second hook on.
        client.trace.Clear();
        ui.Fire(hook, nullptr, static_cast<int32_t>(kRaisePanel));
        EXPECT_THAT(Calls("ChannelLog.Write"), ElementsAre(HasSubstr("equip_raise.cpp"))) << static_cast<int>(hook);
    }
}

}  // namespace
}  // namespace orvandel
