/*
 * Runs the equipment panels together to catch what a test of one panel cannot: two panels
 * answering the same reply, bag marks left behind after closing, and script functions that fail on
 * odd arguments. PanelTest supplies the item hub and the libraries for these. A last test loads
 * two panels without the hub, so that the return values of their hooks are their own.
 */
#include "equipment/refine/refine_rules.h"
#include "host/services/script_host.h"
#include "tests/equipment/panel_test.h"
#include "tests/kit/client_test.h"

// All the panels at once, as the client loads them.
namespace orvandel {
namespace {

using equipment::EquipOpCode;

class AllPanels : public PanelTest {};

TEST_F(AllPanels, EachFailureIsShownOnceByTheOwnerAlone) {
    StartPanels();
    // A separate text number for each operation, such as 21007 for operation 7, ties the message
    // to its reply. An exact list of one fails both when no panel answers and when two do.
    for (int code = 1; code <= 32; ++code) {
        // The card panels answer only while they are open.
        if (code == 2 || code == 3 || code == 5 || code == 8 || code == 13 || code == 16) continue;
        client.trace.Clear();
        const int text = 21000 + code;
        Reply(EquipOpCode(code), text);
        EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(" + std::to_string(text) + ", 0)"))
            << "operation " << code;
    }
    client.Find(keys::kEquipCardCompose)->OpenPanel(0);
    client.trace.Clear();
    Reply(EquipOpCode::kCardCompose, 21005);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(21005, 0)"));
    // The composition panel is closed before the other opens, so just one card panel is open for
    // the second reply.
    Script("lua_CardCompose_SetOpen(0)");
    client.Find(keys::kEquipCardDecompose)->OpenPanel();
    client.trace.Clear();
    Reply(EquipOpCode::kCardDecompose, 21016);
    EXPECT_THAT(Messages(), ElementsAre("RemindSystem.ShowMessage(21016, 0)"));
}

TEST_F(AllPanels, NoBagMarkOutlastsTheReleaseAndCloseCalls) {
    const int32_t ring = Define(Equipment(10060001).Name("神戒"));
    const int32_t gown = Define(Equipment(10600001).Name("霓裳").Type(6));
    const int32_t rubbing = Define(Consumable(20724010).Name("拓片").Type(':', 212));
    const int32_t ore = Define(Consumable(20760001).Name("神石").StackLimit(99));
    const int32_t blade = Define(Equipment(10030001).Name("寒铁刀").ItemLevel(12).Set8(771, 1).Set8(774, 1));
    Define(Consumable(equipment::kLowStone).Name("精炼石"));
    // Level 1 needs two stones, at offset 8, and costs 100 percent, at 27.
    resource_tables.TableAt(25).AddRow(Bytes(31).Set32(0, 1).Set16(8, 2).Set16(27, 100));
    Bytes skill(236);
    // Skill 7001 needs two units of the ore; the ring in slot 1 carries this skill in its record.
    skill.Set32(0, 7001).Set32(46, ore).Set16(82, 2);
    record_loader.TableAt("resbin\\vorn\\drav_godskilldesc.bin").AddRow(skill);
    item_system.SetContainerSize(ContainerId{122}, 6);
    StartPanels();
    PutInBag(1, ring, EquipRecord().Set32(16 + 179, 7001));
    PutInBag(2, ore, ItemRecord().Count(3));
    PutInBag(3, gown, EquipRecord());
    PutInBag(4, rubbing, ItemRecord().Set8(16, 21).Value(40));
    PutInBag(5, blade);
    PutInBag(6, equipment::kLowStone, ItemRecord().Count(4));
    PutInBag(7, Define(Equipment(10040001).Name("旧甲").Set8(774, 1)), EquipRecord().Durability(100, 5000));

    // The skill upgrade holds its materials, the embroidery its fashion and material, the refine its stones and the
    // repair its equipment.
    client.Find(keys::kEquipUpdateSkill)->OpenPanel();
    UseCell(BagCell(1));
    Script("UpdateSkillClearUI()");
    Cell material = BagCell(4);
    Cell fashion = BagCell(3);
    // The type pair ':' and 212 is the rubbing's own, by which the embroidery panel recognises its
    // material.
    client.Send(events::kItemUsedOn, ItemAt(material), &material, ':', 212);
    client.Send(events::kPickTargetChosen, ItemAt(material), &material, ItemAt(fashion), &fashion);
    // Proves that the mark was set at all; without it the zeros at the end would also hold for a
    // panel that never marked anything.
    EXPECT_EQ(MarkedUnits(3), 1);
    Script("lua_Embroider_ReleaseFashion() lua_Embroider_ReleaseMaterial() lua_Embroider_SetOpen(0)");
    client.Find(keys::kEquipRefine)->OpenPanel(0);
    UseCell(BagCell(5));
    // The whole stack of four is marked, although level 1 needs only two stones.
    EXPECT_EQ(MarkedUnits(6), 4);
    Script("lua_Refine_ReleaseBagLinks() lua_Refine_SetOpen(0)");
    client.Send(events::kNpcServiceOpen, 0, 83);
    Script("lua_AttrRepair_SetOpen(1)");
    UseCell(BagCell(7));
    Script("lua_AttrRepair_Close(0) lua_AttrRepair_SetOpen(0)");

    // An empty slot would give -1, so the zero also shows that the item is still in the bag.
    for (int32_t slot = 1; slot <= 7; ++slot) EXPECT_EQ(MarkedUnits(slot), 0) << "bag slot " << slot;
}

TEST_F(AllPanels, EveryScriptFunctionTakesAnyArguments) {
    StartPanels();
    PutInBag(3, Define(Equipment(10060002).Name("神戒")));
    // Some panels are opened first so that their functions run past a check for a closed panel.
    client.Find(keys::kEquipRefine)->OpenPanel(1);
    client.Find(keys::kEquipBeset)->OpenPanel();
    client.Send(events::kNpcServiceOpen, 0, 157);
    // Each function that the libraries registered, with nothing, with numbers that fit no index or count, and with
    // other types: none may raise a script error or break the client.
    const std::vector<std::string>& registered = client.Get<host::ScriptHost>().FunctionNames();
    // Guards against an empty or partial list, with which the loop below would pass without
    // calling much.
    EXPECT_THAT(registered, testing::IsSupersetOf({"lua_Beset_Send", "XianliGetPeiziInfo", "lua_StoneSplit_SetOpen"}));
    std::string names;
    // Builds the inside of a Lua table; the comma after the last name is allowed there.
    for (const std::string& name : registered) names += "\"" + name + "\",";
    // The numbers include NaN and values far beyond any integer, which a function must check
    // before it converts them to an index. The chunk returns nothing, hence the empty string.
    EXPECT_EQ(Script("local names = {" + names + R"(}
        local calls = {{}, {nil}, {0 / 0}, {1e300}, {-1e300}, {-1}, {3}, {"x"}, {{}}, {1, 1e300}, {true, -7}}
        for _, name in ipairs(names) do
            for _, arguments in ipairs(calls) do _G[name](unpack(arguments)) end
        end
    )"),
              "");
}

class PanelsAlone : public ClientTest {};

TEST_F(PanelsAlone, TheHooksThatTakeACallWithoutARecord) {
    // Without the item hub, whose own hooks would answer these calls too.
    client.Load("CreateEquipCardCompose");
    client.Load("CreateEquipGodBlessCast");
    client.Start();
    host::ScriptHost& ui = client.Get<host::ScriptHost>();
    // The hooks get no record, so they have to answer before reading one.
    EXPECT_EQ(ui.Fire(HookId::kCellMove, nullptr), 1) << "the card composition's drop";
    EXPECT_EQ(ui.Fire(HookId::kCellDraw, nullptr, 1652), 1) << "the blessed casting's cell";
    EXPECT_EQ(ui.Fire(HookId::kCellDraw, nullptr, 7), 0) << "the card composition's cells";
    // Number 1652 is claimed for drawing only; the tooltip hook leaves it to others.
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, nullptr, 1652), 0);
}

}  // namespace
}  // namespace orvandel
