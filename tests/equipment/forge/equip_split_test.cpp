/*
 * Checks the panel that takes equipment apart, in mode 0 for its refinement and in mode 1 for its
 * materials. A script call opens the panel in a mode, a use or a drag fills the input cell, and
 * the previews come from the row of table 64 whose first byte matches the equipment. A dialog
 * result then sends the request, and the reply decides whether the cells are emptied.
 */
#include "tests/equipment/panel_test.h"

namespace orvandel {
namespace {

using equipment::EquipOpCode;

constexpr ContainerId kRefinePreview{1514};
constexpr ContainerId kMaterialInput{1515};
constexpr ContainerId kMaterialPreview{1516};

class EquipSplit : public PanelTest {
protected:
    void SetUp() override {
        boots = Define(Equipment(10060001).Name("皂靴").Set8(765, 1).Set8(866, 7));
        iron = Define(Consumable(20800001).Name("铁块"));
        Define(Consumable(20800002).Name("精炼碎片"));
        // Byte 0 pairs the row with the 7 in byte 866 of the boots. Materials sit 6 bytes apart
        // from byte 1 on, an id and then a 16-bit count, so the one at 13 has a count of 5 but the
        // id 0.
        Bytes row(61);
        row.Set8(0, 7).Set32(1, iron).Set16(5, 3).Set32(13, 0).Set16(17, 5).Set32(25, 20800002);
        // Refine levels 0 to 16 have 16-bit counts at 27 to 59, which fills the 61 bytes exactly.
        // Level 3 gets 0 to stand for a refined item that yields nothing.
        for (int level = 0; level <= 16; ++level) row.Set16(27 + 2 * level, level == 3 ? 0 : level);
        resource_tables.TableAt(64).AddRow(row);
        StartPanels();
    }

    IEquipSplit& Panel() { return *client.Find(keys::kEquipSplit); }
    int Confirm(int32_t dialog) { return client.Send(events::kDialogResult, dialog); }

    int32_t boots = 0;
    int32_t iron = 0;
};

TEST_F(EquipSplit, PreviewsTheMaterialsAndSendsTheSplit) {
    PutInBag(4, boots, EquipRecord().RefineLevel(2));
    EXPECT_EQ(UseCell(BagCell(4)), 0) << "closed";
    Lua("lua_EquipSplit_OpenUI(1)");
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_EQ(UseCell(BagCell(4)), 1);
    EXPECT_THAT(Calls("Control.SetValue"), Contains(HasSubstr("SplitDlg_Material.ConfirmButton\", 205, 1")));
    EXPECT_TRUE(Drawn({kMaterialPreview, 0}));
    EXPECT_FALSE(Drawn({kMaterialPreview, 1})) << "a material of id 0";
    EXPECT_EQ(Lua("return lua_EquipSplit_GetEquipCardNum(1), lua_EquipSplit_GetEquipCardNum(2)"), "0, 0");

    // In mode 1 the result 66202 sends, in mode 0 it is 66201; 66203 is handled without a request.
    EXPECT_EQ(Confirm(66203), 1);
    EXPECT_THAT(requests.sent, IsEmpty());
    EXPECT_EQ(Confirm(66202), 1);
    EXPECT_EQ(LastRequest().service, 60);
    EXPECT_THAT(LastRequest(), StartsWithBytes("09 01ff04"));
    EXPECT_EQ(Confirm(66299), 0);

    EXPECT_EQ(Reply(EquipOpCode::kSplitIntoMaterials, 54110), 1);
    EXPECT_TRUE(Drawn({kMaterialInput, 0})) << "a refusal keeps the cells";
    EXPECT_EQ(Reply(EquipOpCode::kSplitIntoMaterials, 0), 1);
    EXPECT_FALSE(Drawn({kMaterialInput, 0}));
}

TEST_F(EquipSplit, TheRefineSplitNeedsARefinedItemAndItsRow) {
    PutInBag(4, boots, EquipRecord().RefineLevel(2));
    PutInBag(5, boots);
    // Level 3 is refined, yet its count in the row is 0, so it meets the same refusal as the
    // unrefined boots in slot 5.
    PutInBag(6, boots, EquipRecord().RefineLevel(3));
    PutInBag(7, iron);
    Lua("lua_EquipSplit_OpenUI(0)");
    UseCell(BagCell(5));
    UseCell(BagCell(6));
    UseCell(BagCell(7));
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(54102, 0)", "RemindSystem.ShowMessage(54102, 0)",
                                        "RemindSystem.ShowMessage(54101, 0)"));
    UseCell(BagCell(4));
    EXPECT_THAT(UiCalls(), Contains("UI.OnEquipSplitUpdateUI(0, 0, 2)"));
    EXPECT_TRUE(Drawn({kRefinePreview, 0}));
    Confirm(66201);
    EXPECT_EQ(LastRequest().service, 61);
    EXPECT_THAT(LastRequest(), StartsWithBytes("0a 01ff04"));
}

TEST_F(EquipSplit, ScriptCallsWithoutAModeChangeNothing) {
    // Byte 97 of the record holds the number of set gems, which the last call of this test reads
    // back.
    PutInBag(4, boots, EquipRecord().Set8(16 + 81, 2));
    Lua("lua_EquipSplit_OpenUI()");
    EXPECT_FALSE(Panel().IsPanelOpen()) << "no mode is no mode 0";
    Lua("lua_EquipSplit_OpenUI(1)");
    UseCell(BagCell(4));
    client.trace.Clear();
    Lua("lua_EquipSplit_CloseUI()");
    EXPECT_TRUE(Panel().IsPanelOpen());
    EXPECT_TRUE(Drawn({kMaterialInput, 0}));
    EXPECT_THAT(Calls("Control.SetValue"), IsEmpty());
    EXPECT_EQ(Lua("return select('#', lua_EquipSplit_GetEquipCardNum())"), "0");
    EXPECT_EQ(Lua("return lua_EquipSplit_GetEquipCardNum(1)"), "2");
}

TEST_F(EquipSplit, AnEmptyInputStillSendsWithAZeroCell) {
    Lua("lua_EquipSplit_OpenUI(0)");
    Confirm(66201);
    // The request keeps its length of 138 bytes: the operation 0a, then zeros where the cell would
    // stand.
    EXPECT_EQ(host::Hex(LastRequest()), host::Hex(Bytes("0a").PutZeros(137)));
}

TEST_F(EquipSplit, ALockThatOpensLaterStopsOnlyADrag) {
    PutInBag(4, boots, EquipRecord().RefineLevel(2).LockTime(2'000'000'000));
    Lua("lua_EquipSplit_OpenUI(1)");
    // The drag goes from slot 4 of container 1 to cell 0 of 1515, the material input. It is
    // refused, while the use below places the same locked boots.
    EXPECT_EQ(client.Send(events::kItemMoved, 1, 4, 1515, 0), 1);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(20158, 0)"));
    EXPECT_FALSE(Drawn({kMaterialInput, 0}));
    UseCell(BagCell(4));
    EXPECT_TRUE(Drawn({kMaterialInput, 0}));
    EXPECT_EQ(UseCell({kMaterialInput, 0}), 1);
    EXPECT_FALSE(Drawn({kMaterialInput, 0}));
    EXPECT_EQ(UseCell({kMaterialInput, 9}), 1) << "no such cell";
}

TEST_F(EquipSplit, AnotherEquipmentTakesTheMaterialsOfTheOneBefore) {
    const int32_t gloves = Define(Equipment(10060002).Name("皮手套").Set8(866, 8));
    // The material is the second of the row, at byte 7, so it shows in preview cell 1 and cell 0
    // has to be cleared.
    resource_tables.TableAt(64).AddRow(Bytes(61).Set8(0, 8).Set32(7, iron).Set16(11, 2));
    PutInBag(4, boots);
    PutInBag(5, gloves);
    Lua("lua_EquipSplit_OpenUI(1)");
    UseCell(BagCell(4));
    EXPECT_TRUE(Drawn({kMaterialPreview, 0}));
    UseCell(BagCell(5));
    EXPECT_FALSE(Drawn({kMaterialPreview, 0})) << "the boots' iron has gone";
    EXPECT_TRUE(Drawn({kMaterialPreview, 1}));
}

}  // namespace
}  // namespace orvandel
