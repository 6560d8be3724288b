/*
 * Tests the exchange panel, which turns one piece of equipment into another with a card and
 * materials. Cell 1 holds the target, cell 2 refers to the player's equipment, cell 3 previews the
 * result, and the missing materials follow from cell 8. Putting equipment in asks the server for a
 * preview; the reply fills cell 3 and the list, and a script call then sends the real exchange.
 * Table 40 links equipment to its targets and extras, and table 28 gives the materials of an item.
 */
#include "host/services/panel_partners.h"
#include "sdk/modules/items.h"
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kExchangePanel{95};

Cell ExchangeCell(int32_t slot) {
    return {kExchangePanel, slot};
}

/// The materials of an item in table 28: {item id, count} each.
Bytes MaterialRow(int32_t item_id, std::initializer_list<std::pair<int32_t, int32_t>> materials) {
    Bytes row(52);
    row.Set32(0, item_id);
    size_t at = 4;
    for (const auto& [id, count] : materials) {
        row.Set32(at, id).Set32(at + 8, count);
        at += 12;
    }
    return row;
}

class Exchange : public PanelTest {
protected:
    void SetUp() override {
        blade = Define(Equipment(10020001).Name("青锋剑"));
        great_blade = Define(Equipment(10020002).Name("玄天剑"));
        iron = Define(Consumable(20500001).Name("玄铁"));
        jade = Define(Consumable(20500002).Name("暖玉"));
        gold = Define(Consumable(20500003).Name("金砂"));
        silk = Define(Consumable(20500004).Name("蚕丝"));
        charm = Define(Consumable(20500005).Name("品质符"));
        card = Define(Consumable(20600001).Name("升级卡"));
        // The target is at 4, and further targets follow 32 bytes apart. The charm appears as an
        // extra twice, with counts 2 and 5, so the count shown tells which of the two entries was
        // used.
        resource_tables.TableAt(40).AddRow(Bytes(146)
                                               .Set32(0, blade)
                                               .Set32(4, great_blade)
                                               .Set8(133, 1)
                                               .Set32(134, charm)
                                               .Set16(138, 2)
                                               .Set32(140, charm)
                                               .Set16(144, 5));
        resource_tables.TableAt(9).AddRow(Bytes(8).Set32(0, great_blade));
        resource_tables.TableAt(28).AddRow(MaterialRow(blade, {{iron, 2}}));
        // The panel reacts to the use of a bag item while page 4 is active; the last test clears
        // this set and the use is no longer handled.
        client.Get<host::ExchangePage>().active_pages.insert(4);
        // Ten cells are fewer than a full list needs, since that reaches cell 11. The panel has to
        // enlarge the container itself.
        item_system.SetContainerSize(kExchangePanel, 10);
        item_system.SetContainerSize(ContainerId{19}, 4);
        StartPanels();
        Put({ContainerId{19}, 2}, card);
    }

    IEquipExchange& Panel() { return *client.Find(keys::kEquipExchange); }
    // Stands in for choosing a target: equipment put into the panel is compared with what lies in
    // cell 1, so this comes before the equipment is used.
    void ChooseTarget() { Put(ExchangeCell(1), great_blade, EquipRecord()); }

    int32_t blade = 0;
    int32_t great_blade = 0;
    int32_t iron = 0;
    int32_t jade = 0;
    int32_t gold = 0;
    int32_t silk = 0;
    int32_t charm = 0;
    int32_t card = 0;
};

TEST_F(Exchange, PreviewsTheTargetAndListsWhatIsMissing) {
    resource_tables.TableAt(28).AddRow(MaterialRow(great_blade, {{blade, 1}, {iron, 5}, {jade, 4}}));
    PutInBag(3, blade, EquipRecord().Set8(26, 0));
    ChooseTarget();
    Script("MarkItemChosen(2)");
    EXPECT_EQ(Panel().GetChosenCardId(), card);

    EXPECT_EQ(UseCell(BagCell(3)), 1);
    EXPECT_EQ(KindAt(ExchangeCell(2)), ItemKind::kReference);
    EXPECT_EQ(LastRequest().service, 5);
    // c1543a01 is 20600001 in little-endian order, the card chosen in slot 2 of container 19. The
    // 03 near the end is the bag slot of the blade.
    EXPECT_EQ(host::Hex(LastRequest()), Request("0c c1543a01 01 01 03 01"));

    EXPECT_EQ(Reply(EquipOpCode::kExchangeSecond, 0, EquipRecord().ItemId(great_blade).RefineLevel(3)), 0);
    EXPECT_EQ(IdAt(ExchangeCell(3)), great_blade);
    EXPECT_EQ(RecordOf(ItemAt(ExchangeCell(3))).Equip().RefineLevel(), 3);
    EXPECT_EQ(IdAt(ExchangeCell(8)), iron) << "the blade itself counts as the one it needs";
    // The target needs 5 iron and the blade's own row in table 28 accounts for 2, which leaves 3.
    EXPECT_EQ(ItemAt(ExchangeCell(8))->GetAttribute(ItemAttribute::kStackCount), 3);
    EXPECT_EQ(IdAt(ExchangeCell(9)), jade);
    EXPECT_EQ(IdAt(ExchangeCell(10)), charm) << "the extra of quality level 1";
    EXPECT_EQ(ItemAt(ExchangeCell(10))->GetAttribute(ItemAttribute::kStackCount), 2);
    EXPECT_THAT(UiCalls(), Contains(HasSubstr("玄铁/C51/C00×2")));

    Script("DoEquipUpdate()");
    // The exchange carries the same bytes as the preview request; just the op code changes from 0c
    // to 0b.
    EXPECT_EQ(host::Hex(LastRequest()), Request("0b c1543a01 01 01 03 01"));
    Script("OnEndUpgrade()");
    EXPECT_EQ(ItemAt(ExchangeCell(2)), nullptr);
    EXPECT_EQ(ItemAt(ExchangeCell(8)), nullptr);
    EXPECT_EQ(Lua("return lua_GetEquipUpgradeCardNum()"), "-1");
}

TEST_F(Exchange, APanelTooSmallForThePreviewStillListsWhatIsMissing) {
    resource_tables.TableAt(28).AddRow(MaterialRow(great_blade, {{iron, 5}}));
    // Leaves cells 0 to 2, so the preview has no cell 3 to go to. The iron still reaches cell 8,
    // which shows that the list does not depend on the preview.
    item_system.GetContainer(kExchangePanel)->Resize(3);
    PutInBag(3, blade, EquipRecord());
    ChooseTarget();
    UseCell(BagCell(3));
    EXPECT_EQ(Reply(EquipOpCode::kExchangeSecond, 0, EquipRecord().ItemId(great_blade)), 0);
    EXPECT_EQ(ItemAt(ExchangeCell(3)), nullptr);
    EXPECT_EQ(IdAt(ExchangeCell(8)), iron);
}

TEST_F(Exchange, AnExtraBeyondTheLastCellIsDropped) {
    resource_tables.TableAt(28).AddRow(MaterialRow(great_blade, {{gold, 1}, {iron, 5}, {jade, 4}, {silk, 2}}));
    PutInBag(3, blade);
    ChooseTarget();
    UseCell(BagCell(3));
    Reply(EquipOpCode::kExchangeSecond, 0, EquipRecord().ItemId(great_blade));
    EXPECT_EQ(IdAt(ExchangeCell(11)), silk);
    // Four materials fill cells 8 to 11. The extra would need cell 12, and the container stops
    // growing at 12 cells.
    EXPECT_EQ(item_system.GetContainer(kExchangePanel)->GetCount(), 12);
    EXPECT_EQ(ItemAt(ExchangeCell(12)), nullptr);

    Reply(EquipOpCode::kExchangeSecond, 0, EquipRecord().ItemId(great_blade));
    EXPECT_EQ(IdAt(ExchangeCell(11)), silk) << "the same list again";
    // Row 1 is the one added in this test, after the blade's row from the fixture. Offset 40 is
    // the id of its fourth material, and a zero id ends its part in the list, which frees cell 11
    // for the extra.
    resource_tables.TableAt(28).GetRow(1).Set32(4 + 36, 0);
    Reply(EquipOpCode::kExchangeSecond, 0, EquipRecord().ItemId(great_blade));
    EXPECT_EQ(IdAt(ExchangeCell(11)), charm) << "the silk of before goes, and the extra takes its cell";
}

TEST_F(Exchange, AnEquipmentWithoutATargetIsTakenOutAgain) {
    PutInBag(3, blade);
    PutInBag(4, iron);
    EXPECT_EQ(UseCell(BagCell(4)), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54136, 0)"));
    // The drag counts as handled, but with cell 1 empty the blade does not stay and no message
    // appears.
    EXPECT_EQ(DragCell(BagCell(3), ExchangeCell(2)), 1);
    EXPECT_EQ(ItemAt(ExchangeCell(2)), nullptr);
    EXPECT_THAT(requests.sent, IsEmpty());
    EXPECT_THAT(UiCalls(), ElementsAre("UI.tradeNPC_EquipExchangeCutOff(\"\", \"\")"));

    // The target is now the blade itself, which the blade's row in table 40 does not offer, so a
    // different message follows.
    Put(ExchangeCell(1), blade, EquipRecord());
    UseCell(BagCell(3));
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54136, 0)", "RemindSystem.ShowMessage(54137, 0)"));
}

TEST_F(Exchange, FindsARecipeByItsEquipmentOrByOneOfItsTargets) {
    constexpr int32_t kRobe = 10020003;
    // A second row for the blade with another target. Looking up the blade stops at the fixture's
    // row, while looking up the silk has to go on to this one.
    resource_tables.TableAt(40).AddRow(Bytes(146).Set32(0, blade).Set32(4, silk));
    resource_tables.TableAt(40).AddRow(Bytes(146).Set32(0, kRobe).Set32(4 + 32 * 2, jade));
    EXPECT_EQ(Panel().FindRecipeById(blade).I32(4), great_blade) << "the first row of the blade";
    EXPECT_EQ(Panel().FindRecipeById(kRobe).I32(0), kRobe);
    // The great blade appears in table 40 as a target and not as a starting equipment, so this
    // lookup must not find it.
    EXPECT_FALSE(Panel().FindRecipeById(great_blade));
    EXPECT_EQ(Panel().FindRecipeByCard(jade).I32(0), kRobe) << "a target in the third entry";
    EXPECT_EQ(Panel().FindRecipeByCard(silk).I32(0), blade);
    EXPECT_FALSE(Panel().FindRecipeByCard(iron));
}

TEST_F(Exchange, AnswersOnlyItsOwnFailuresAndOnlyOnItsPage) {
    // Several panels may see the same reply. One with a foreign op code gives 0 and no message,
    // and so does a success of the panel's own exchange.
    EXPECT_EQ(Reply(EquipOpCode{2}, 20170), 0);
    EXPECT_EQ(Reply(EquipOpCode::kExchange, 20160), 1);
    EXPECT_EQ(Reply(EquipOpCode::kExchange, 0), 0);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20160, 0)"));

    client.Get<host::ExchangePage>().active_pages.clear();
    PutInBag(3, blade);
    ChooseTarget();
    EXPECT_EQ(UseCell(BagCell(3)), 0);
    EXPECT_EQ(ItemAt(ExchangeCell(2)), nullptr);
}

}  // namespace
}  // namespace orvandel
