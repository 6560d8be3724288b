/*
 * Checks how other libraries change what the player's items do, with those libraries loaded for
 * real instead of replaced by recorders. Each test names the libraries it needs in Start, brings
 * one of them into a certain state through its own script functions, events or messages, and then
 * looks at the hub's reaction. Open panels block the use of items, the login manager supplies a
 * class name, and the download holds back teleports to maps whose package is absent. The second
 * fixture also writes the download's files and resource tables, which has to happen before Start.
 */
#include "platform/files.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kPotion = 20100001;
constexpr int32_t kSkillId = 31000101;

/// The hub with the libraries that it asks, loaded for real: their answers change what the player's items do.
class Partners : public ItemTest {
protected:
    // Start isn't called here, unlike in the other item fixtures, because each test passes it a
    // different list of libraries. A new test has to call it before touching cells or scripts.
    void SetUp() override {
        Define(Consumable(kPotion).Name("金创药").StackLimit(20));
        Define(Skill(kSkillId).Category(3));
    }
};

TEST_F(Partners, AnOpenEnhancementPanelRefusesTheUseOfItems) {
    struct Panel {
        const char* open;
        const char* close;
    };
    // The first four are found by their own keys, the last two through the library's container.
    const Panel panels[] = {
        {"lua_EquipSplit_OpenUI(0)", "lua_EquipSplit_CloseUI(0)"},
        {"lua_EquipGodBlessCast_OpenUI()", "lua_EquipGodBlessCast_CloseUI()"},
        {"lua_EquipAttrMerge_OpenUI()", "lua_EquipAttrMerge_CloseUI()"},
        {"lua_OpenEquipRaiseUI(1)", "lua_OpenEquipRaiseUI(0)"},
        {"lua_Beset_SetOpen(1)", "lua_Beset_SetOpen(0)"},
        {"lua_Refine_SetOpen(1)", "lua_Refine_SetOpen(0)"},
    };
    Start({"Forgeworks"});
    PutInBag(3, kPotion, ItemRecord().Count(5));
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.open);
        // Messages from the previous round are dropped, so the empty list after the refused use
        // speaks for this panel alone.
        net.sent.clear();
        Lua(panel.open);
        UseCell(BagCell(3));
        EXPECT_THAT(net.sent, IsEmpty());
        // Closing is part of the check: the same use must succeed at once. It also keeps the
        // rounds apart, since a panel left open would make the next one refuse for the wrong
        // reason.
        Lua(panel.close);
        UseCell(BagCell(3));
        EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 03 00 00")));
    }
}

TEST_F(Partners, TheEquipmentTooltipNamesTheClassThroughTheLoginManager) {
    Start();
    const int32_t blade = Define(Equipment(11000009).Name("铁剑").Type(1, 81).ClassCode(1));
    PutInBag(0, blade, EquipRecord());
    // The item stores class code 1 and the tooltip must show the word for it.
    EXPECT_THAT(Tooltip(BagCell(0)), HasSubstr("职业需求   战士"));
}

TEST_F(Partners, APresetSwitchOfThePlayerRefreshesThePresetFigure) {
    Start({"CreateEquipSuit"});
    // The header takes 1 + 1 + 4 + 8 = 14 bytes, so 10237 zeros bring the form to offset 10251,
    // where the last 16-bit value goes. The identifier in it is the player's own, as the refresh
    // concerns the player.
    Bytes form = Bytes().Put8(41).Put8(3).Put32(77).Put64(host::ActorMgr::kPlayerGuid);
    form.PutZeros(10251 - form.size()).Put16(0);
    client.Deliver(MessageId::kActor, form);
    EXPECT_THAT(Calls("Model.CopyBaseLook"), SizeIs(1)) << "the preset module has drawn its figure again";
}

TEST_F(Partners, AYesToTheReserveQuestionAsksTheReserveToActivateThatBead) {
    Start({"CreateHpMpContainer"});
    DialogAnswer answer{.style = BoxStyle::kYesNo, .answer = DialogAnswer::kNo, .dialog_code = 44, .cell = BagCell(4)};
    // The hook returns 1 for No as well as for Yes, so the result means that the answer was
    // recognised, not that something was done. The message tells them apart: it goes out for Yes
    // alone and names cell 4.
    EXPECT_EQ(ui.Fire(HookId::kDialogAnswer, &answer), 1);
    EXPECT_THAT(net.sent, IsEmpty());
    answer.answer = DialogAnswer::kYes;
    EXPECT_EQ(ui.Fire(HookId::kDialogAnswer, &answer), 1);
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(net.sent[0].id, MessageId{121});
    EXPECT_THAT(net.sent[0], StartsWithBytes("02 04"));
}

/// A download that has the package of map 101 (resource 7001) and lacks that of map 102 (resource 7000).
class PartnersWithDownload : public Partners {
protected:
    void SetUp() override {
        Partners::SetUp();
        platform::WriteWholeFile("resdl.cfg", "[ClientDown]\nRedVersion=1\n");
        platform::MakeFolder("ResPackage");
        platform::WriteWholeFile("ResPackage/ResPackage.cfg", "1.pkg\n");
        // Package 1 belongs to map 101 and package 2 to map 102. The list written above contains
        // package 1 only, so map 102 counts as not downloaded.
        platform::WriteWholeFile("PkgToMap.txt", "1 0 7 101\n2 0 7 102\n");
        resource_tables.TableAt(0).AddRow(Bytes().Put16(102).PutText(16, "山谷"));
        // These rows lead from a resource to its map: the resource id is at offset 0 and the map
        // number at 39. That makes 7000 lead to map 102, the absent one, and 7001 to map 101.
        resource_tables.TableAt(12).AddRow(Bytes(64).Set32(0, kMissing).Set16(39, 102));
        resource_tables.TableAt(12).AddRow(Bytes(64).Set32(0, kPresent).Set16(39, 101));
    }

    static constexpr int32_t kMissing = 7000;
    static constexpr int32_t kPresent = 7001;
};

TEST_F(PartnersWithDownload, ATeleportingConsumableWaitsForItsMapsPackage) {
    struct Case {
        int32_t id;
        int32_t first_resource;
        int32_t second_resource;
        int use_kind;
        bool usable;
    };
    // One absent map is enough to refuse, even as the second of two resources, while a second
    // value of 0 is ignored. The last row shows that an item of use kind 8 isn't held back at this
    // point although its map is absent.
    const Case cases[] = {
        {20100101, kMissing, 0, 0, false},
        {20100102, kPresent, 0, 0, true},
        {20100103, kPresent, kMissing, 0, false},
        {20100104, kMissing, 0, 8, true},
    };
    for (const Case& c : cases)
        Define(Consumable(c.id).Type(':', 9).Values(c.first_resource, c.second_resource).GroupKey(c.use_kind));
    Start({"CreateClientDownload"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PutInBag(1, c.id);
        // Asking whether the item may be used has a visible side effect: a refusal shows text
        // 53108 exactly once.
        EXPECT_EQ(client.Call([&] { return hub->CanUseItem(ItemAt(BagCell(1))->GetItemObject(), true); }), c.usable);
        // Only the download tells the player why.
        const std::vector<std::string> told = TakeCalls("RemindSystem.");
        if (c.usable) {
            EXPECT_THAT(told, IsEmpty());
        } else {
            EXPECT_THAT(told, ElementsAre(HasSubstr("53108")));
        }
    }
}

TEST_F(PartnersWithDownload, ATeleportWaitsForTheMapsPackage) {
    constexpr int32_t kTeleportItem = 20300100;
    Define(Consumable(kTeleportItem).Casts(kSkillId).GroupKey(8).Set32(700, 77));
    Start({"CreateClientDownload"});
    PutInBag(6, kTeleportItem);
    // The item is of kind 8, so its use is let through and the map is checked later, when the
    // answer with the destination arrives.
    UseCell(BagCell(6));
    client.trace.Clear();

    // An absent map stops the cast and shows the download's text. The use stays pending, though:
    // the second answer, for a map that is present, casts the skill without the item being used
    // again.
    client.Send(events::kTeleportAnswered, kMissing, 0);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty());
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(HasSubstr("53108")));
    client.Send(events::kTeleportAnswered, kPresent, 0);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000101")));
}

}  // namespace
}  // namespace orvandel
