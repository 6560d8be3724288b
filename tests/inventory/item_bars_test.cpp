/*
 * Exercises the shortcut bar, the new-arrivals bar and the drawing of item cells through a
 * simulated client, and checks the results in its recorded trace. The set tests write rows to a
 * resource table, load and apply them through Lua, and read the bar back by item id. The arrival
 * tests put an item in the bag and then send the event that reports it. The drawing tests change
 * the cursor, keys or player attributes, redraw a cell and look at which images came out, clearing
 * the trace first so that earlier draws do not count.
 */
#include "host/services/devices.h"
#include "host/services/notices.h"
#include "host/services/skills.h"
#include "host/services/ui_control.h"
#include "sdk/modules/shortcut_mgr.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using testing::Each;

// The last two digits are the level: 31000105 / 100 is skill 310001, and 31000105 % 100 is level
// 5. Cells and the skill service use the short id, so expectations divide by 100.
constexpr int32_t kSkill = 31000105;
constexpr int32_t kPotion = 20100001;

class ShortcutSets : public ItemTest {
protected:
    void SetUp() override {
        Define(Consumable(kPotion).StackLimit(20));
        Define(Skill(kSkill));
        Start();
        sets = client.Find(keys::kShortcutMgr);
        bar = item_system.GetContainer(ContainerId::kShortcutBar);
    }

    // A row is a 16-bit id followed by ten 32-bit item ids: entry 0 starts at byte 2 and entry 9
    // at byte 38, which fills the 42 bytes. Entries that are not given stay 0.
    void AddSet(int16_t id, std::initializer_list<int32_t> ids) {
        Bytes row(42);
        row.Set16(0, id);
        size_t at = 2;
        for (const int32_t item_id : ids) row.Set32(at, item_id), at += 4;
        resource_tables.TableAt(35).AddRow(row);
    }

    /// What each cell of the bar holds, by id, 0 for an empty cell.
    std::vector<int32_t> Bar() {
        std::vector<int32_t> ids;
        for (int32_t cell = 0; cell < 10; ++cell) {
            IHostItem* item = bar->GetItem(cell);
            ids.push_back(item ? item->GetId() : 0);
        }
        return ids;
    }

    IShortCutMgr* sets = nullptr;
    IItemContainer* bar = nullptr;
};

TEST_F(ShortcutSets, PutsASetOnTheBarAndThePlayersOwnBack) {
    AddSet(7, {kSkill, kPotion, 10100001, 0});
    AddSet(8, {kPotion});
    PutInBag(3, kPotion, ItemRecord().Count(4));
    Put({ContainerId::kShortcutBar, 5}, kPotion);
    // The result is the position among the loaded sets, 0 and then 1, not the row ids 7 and 8.
    // ApplySet and GetSet take this position.
    EXPECT_EQ(Lua("return lua_Shortcut_LoadSet(7)"), "0");
    EXPECT_EQ(Lua("return lua_Shortcut_LoadSet(8)"), "1");
    ASSERT_NE(sets->GetSet(0), nullptr);
    EXPECT_THAT(*sets->GetSet(0), SizeIs(10));
    EXPECT_EQ(sets->GetSet(0)->at(2), ShortcutEntry{});
    EXPECT_EQ(sets->GetSet(-1), nullptr);
    EXPECT_EQ(sets->GetSet(2), nullptr);
    const ShortcutSet* first = sets->GetSet(0);
    // There is no row -1, so these calls load empty sets. However long the list grows, a pointer
    // that GetSet returned earlier must stay valid.
    for (int more = 0; more < 40; ++more) Lua("lua_Shortcut_LoadSet(-1)");
    EXPECT_EQ(sets->GetSet(0), first) << "a set handed out stays where it is";

    Lua("lua_Shortcut_ApplySet(0)");
    EXPECT_THAT(Bar(), ElementsAre(kSkill / 100, kPotion, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(bar->GetItem(1)->GetAttribute(ItemAttribute::kCountedIn), 1);
    EXPECT_TRUE(sets->IsBarSaved());
    // Set 1 goes on while set 0 is still applied. The saved bar must remain the player's own, so
    // the -1 below brings back the potion in cell 5 and not the contents of set 0.
    Lua("lua_Shortcut_ApplySet(1)");
    EXPECT_THAT(Bar(), ElementsAre(kPotion, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    Lua("lua_Shortcut_ApplySet(-1)");
    EXPECT_THAT(Bar(), ElementsAre(0, 0, 0, 0, 0, kPotion, 0, 0, 0, 0));
    EXPECT_FALSE(sets->IsBarSaved());
}

TEST_F(ShortcutSets, AnEmptySetEmptiesTheBarAndAMissingOneChangesNothing) {
    Put({ContainerId::kShortcutBar, 0}, kPotion);
    Lua("lua_Shortcut_ApplySet(4)");
    EXPECT_FALSE(sets->IsBarSaved());
    EXPECT_THAT(Bar(), ElementsAre(kPotion, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(Lua("return lua_Shortcut_LoadSet(-1)"), "0");
    Lua("lua_Shortcut_ApplySet(0)");
    EXPECT_THAT(Bar(), Each(0));
    Lua("lua_Shortcut_ApplySet(-1)");
    EXPECT_THAT(Bar(), ElementsAre(kPotion, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(ShortcutSets, AKnownSkillOfASetIsNamedAfterTheSetsLevel) {
    host::SkillEntry& known = client.Get<host::SkillService>().Learn(kSkill / 100, 2);
    AddSet(7, {kSkill});
    Lua("lua_Shortcut_LoadSet(7) lua_Shortcut_ApplySet(0)");
    // The skill was learned with 2, but the set's entry 31000105 asks for 5, so applying the set
    // writes 5 into the known entry.
    EXPECT_EQ(known.id_suffix, kSkill % 100);
}

class NewArrivals : public ItemTest {
protected:
    void SetUp() override {
        // Seven items against five cells leave two that have to wait. The potion below has neither
        // a cast skill nor byte 583, and is announced without entering the bar.
        for (int32_t id = kFirst; id < kFirst + 7; ++id) Define(Consumable(id).Casts(31000101).Set8(583, 1));
        Define(Consumable(kPotion));
        Start();
        bar = item_system.GetContainer(ContainerId::kNewArrivals);
    }

    // The item is in the bag by the time the event names it, by id and by the two halves of its
    // guid. Slot 3 gives the guid 0x500000003, sent as 5 and 3, so items in different slots stay
    // distinct.
    void Obtain(int32_t slot, int32_t id, int32_t number = 1) {
        const uint64_t guid = 0x5'0000'0000 + static_cast<uint64_t>(slot);
        PutInBag(slot, id, ItemRecord().Guid(guid).Count(number));
        client.Send(events::kItemObtained, id, static_cast<int32_t>(guid >> 32), static_cast<int32_t>(guid), number);
    }

    std::vector<int32_t> Cells() {
        std::vector<int32_t> ids;
        for (int32_t cell = 0; cell < bar->GetCount(); ++cell) {
            IHostItem* item = bar->GetItem(cell);
            ids.push_back(item ? item->GetId() : 0);
        }
        return ids;
    }

    static constexpr int32_t kFirst = 20200001;
    IItemContainer* bar = nullptr;
};

TEST_F(NewArrivals, AnnouncesAnObtainedItemTwice) {
    Obtain(1, kPotion, 3);
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(StartsWith("RemindSystem.ShowText(4, 54106,"),
                                                    StartsWith("RemindSystem.ShowText(4, 20401,")));
    EXPECT_THAT(Cells(), Each(0));
}

TEST_F(NewArrivals, QueuesWhatDoesNotFitAndBringsItInWhenACellFrees) {
    ASSERT_EQ(bar->GetCount(), 5);
    for (int32_t index = 0; index < 6; ++index) Obtain(index, kFirst + index);
    EXPECT_THAT(Cells(), ElementsAre(kFirst, kFirst + 1, kFirst + 2, kFirst + 3, kFirst + 4));
    EXPECT_THAT(Calls("UI.OnShowWindow"), SizeIs(6));
    Obtain(9, kFirst + 2);
    EXPECT_THAT(Cells(), ElementsAre(kFirst, kFirst + 1, kFirst + 2, kFirst + 3, kFirst + 4));

    // The drag frees cell 1, and the waiting sixth item moves into exactly that cell while the
    // others keep their places.
    EXPECT_EQ(DragCell({ContainerId::kNewArrivals, 1}, BagCell(30)), 1);
    EXPECT_THAT(Cells(), ElementsAre(kFirst, kFirst + 5, kFirst + 2, kFirst + 3, kFirst + 4));
}

TEST_F(NewArrivals, PagesThroughTheQueueAndHidesWhenItIsEmpty) {
    for (int32_t index = 0; index < 7; ++index) Obtain(index, kFirst + index);
    client.trace.Clear();
    // This result turns the page: the five shown items are dropped and the two waiting ones take
    // the first cells. The next one finds nothing waiting, so the bar empties and its window is
    // hidden.
    client.Send(events::kDialogResult, 77001);
    EXPECT_THAT(Cells(), ElementsAre(kFirst + 5, kFirst + 6, 0, 0, 0));
    client.trace.Clear();
    client.Send(events::kDialogResult, 77001);
    EXPECT_THAT(Cells(), Each(0));
    EXPECT_THAT(Calls("UI.OnShowWindow"), ElementsAre(R"(UI.OnShowWindow("NewArrivalBar", 0))"));
}

TEST_F(NewArrivals, AnItemAlreadyOnTheShortcutBarIsNotAdded) {
    Put({ContainerId::kShortcutBar, 0}, kFirst);
    Obtain(1, kFirst);
    EXPECT_THAT(Cells(), Each(0));
}

class CellOverlays : public ItemTest {
protected:
    void SetUp() override {
        Define(Consumable(kPotion));
        Start();
    }

    /// The overlay images that drawing the cell draws.
    std::vector<std::string> Overlay(Cell cell, int32_t flags = 0) {
        client.trace.Clear();
        DrawCell(cell, flags);
        std::vector<std::string> drawn;
        for (const std::string& line : Calls("Image.Draw(")) {
            if (line.find("ItemCell") == std::string::npos && line.find(".tga") == std::string::npos) continue;
            // The text before the image name, Image.Draw(", is 12 characters long, so the name
            // runs from position 12 to the next quote.
            drawn.push_back(line.substr(12, line.find('"', 12) - 12));
        }
        return drawn;
    }

    host::InputState& input = client.Get<host::InputState>();
};

TEST_F(CellOverlays, DrawTheStateOfACell) {
    PutInBag(1, kPotion, ItemRecord().Count(2));
    client.Deliver(MessageId::kMainPlayer, Bytes(120'000));
    PutInBag(1, kPotion, ItemRecord().Count(2).Guid(0x7'0000'0001));
    EXPECT_THAT(Overlay(BagCell(1)), Contains("Normal.tga"));
    input.cursor = {110, 210};
    EXPECT_THAT(Overlay(BagCell(1)), Contains("Hover.tga"));
    PressCell(BagCell(1));
    EXPECT_THAT(Overlay(BagCell(1)), Not(Contains(HasSubstr("Hover"))));
    ReleaseCell(BagCell(1));
    EXPECT_THAT(Overlay(BagCell(1)), Contains("Hover.tga"));
}

TEST_F(CellOverlays, AFunctionKeyHoldsItsShortcutCell) {
    Put({ContainerId::kShortcutBar, 12}, kPotion);
    Put({ContainerId::kShortcutBar, 2}, kPotion);
    // F3 is key code 0x72, two after F1, and holds cell 10 + 2 = 12. The digit 3 belongs to cell
    // 2.
    KeyRecord f3{.key_code = 0x72};
    KeyRecord three{.key_code = '3'};
    ui.Fire(HookId::kKeyDown, &f3);
    EXPECT_THAT(Overlay({ContainerId::kShortcutBar, 12}), ElementsAre("Hotkey.tga"));
    // With an active count of 1 a key press no longer holds its cell, yet after F3 is released
    // cell 12 must still be back to normal.
    client.Get<host::InfoSystem>().active_count = 1;
    ui.Fire(HookId::kKeyDown, &three);
    EXPECT_THAT(Overlay({ContainerId::kShortcutBar, 2}), ElementsAre("Normal.tga"));
    ui.Fire(HookId::kKeyUp, &f3);
    EXPECT_THAT(Overlay({ContainerId::kShortcutBar, 12}), ElementsAre("Normal.tga"));
}

TEST_F(CellOverlays, ASkillThatAsksMoreThanThePlayerHasLooksUnusable) {
    Define(Skill(31000101));
    host::SkillEntry& skill = client.Get<host::SkillService>().Learn(310001);
    IItemContainer* shortcuts = item_system.GetContainer(ContainerId::kShortcutBar);
    shortcuts->PutItem(3, hub->CreateItem(ItemKind::kSkill, 310001), 1);
    const Cell cell{ContainerId::kShortcutBar, 3};
    player.attributes[ActorAttribute::kMp] = 10;
    player.attributes[ActorAttribute::kHp] = 10;
    input.cursor = {110, 210};
    EXPECT_THAT(Overlay(cell), ElementsAre("Hover.tga"));
    // The second requirement is measured against HP and the first against MP, so 11 against 10
    // falls short. When both do, the MP image is drawn, and it also takes precedence over the
    // hover image and the held key.
    skill.second_requirement = 11;
    EXPECT_THAT(Overlay(cell), ElementsAre("NeedHp.tga"));
    skill.first_requirement = 11;
    EXPECT_THAT(Overlay(cell), ElementsAre("NeedMp.tga"));
    KeyRecord four{.key_code = '4'};
    ui.Fire(HookId::kKeyDown, &four);
    EXPECT_THAT(Overlay(cell), ElementsAre("NeedMp.tga"));
    EXPECT_THAT(Overlay(cell, 1), IsEmpty());
}

TEST_F(CellOverlays, ACounterItemShowsItsValueInTwoDigits) {
    Define(Consumable(20100050).Type(':', 233));
    // Values are limited to 0 to 99 before they are split into digits: 123 shows 9 and 9, and -5
    // shows 0 and 0. The first row spells out std::tuple so that the other braces take its type.
    for (const auto& [value, tens, units] : {std::tuple{42, 4, 2}, {7, 0, 7}, {123, 9, 9}, {-5, 0, 0}}) {
        PutInBag(2, 20100050, ItemRecord().Value(value));
        client.trace.Clear();
        DrawCell(BagCell(2));
        EXPECT_THAT(Calls("Image.Draw(\"Count"),
                    ElementsAre("Image.Draw(\"CountBack.tga\", 101, 201, 0)",
                                "Image.Draw(\"CountTens.tga\", 100, 208, " + std::to_string(tens) + ")",
                                "Image.Draw(\"CountUnits.tga\", 107, 201, " + std::to_string(units) + ")",
                                "Image.Draw(\"CountFrame.tga\", 110, 210, 0)"))
            << value;
    }
}

TEST_F(CellOverlays, ANewBagItemBlinksUntilTheSeenItemsAreRefreshed) {
    PutInBag(4, kPotion);
    EXPECT_THAT(Overlay(BagCell(4)), ElementsAre("Normal.tga", HasSubstr("New")));
    Lua("lua_DrawLast_RefreshSeenItems()");
    EXPECT_THAT(Overlay(BagCell(4)), ElementsAre("Normal.tga"));
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

TEST_F(NewArrivals, AnEntryDraggedOntoTheShortcutBarBecomesAShortcut) {
    Obtain(3, kFirst);
    EXPECT_EQ(DragCell({ContainerId::kNewArrivals, 0}, {ContainerId::kShortcutBar, 4}), 1);
    // The 04 is the target cell, and 41 3a 34 01 is the item id 20200001 with its low byte first.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("05 04 01 413a3401")));
    EXPECT_THAT(Cells(), Each(0));
}

TEST_F(NewArrivals, WhileASetIsAppliedTheShortcutBarTakesNoEntry) {
    Obtain(3, kFirst);
    Lua("lua_Shortcut_ApplySet(lua_Shortcut_LoadSet(-1))");
    // The drag still returns 1, but while a set covers the player's own shortcuts nothing is sent
    // and the entry stays where it was.
    EXPECT_EQ(DragCell({ContainerId::kNewArrivals, 0}, {ContainerId::kShortcutBar, 4}), 1);
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Cells(), ElementsAre(kFirst, 0, 0, 0, 0));
}

TEST_F(NewArrivals, ALearnedSkillOfTheFirstLevelComesIn) {
    Define(Skill(31000201).Set8(46, 1).Set16(178, 1));
    client.Get<host::SkillService>().Learn(310002);
    Bytes body = Bytes("0000 02 02");
    // Two records of nine bytes, at 4 and 13, carry skill 310002 at levels 1 and 2. One cell is
    // filled, with the short id 31000201 / 100 = 310002.
    body.Set32(4, 31000201).Set8(8, 1).Set32(13, 31000202).Set8(17, 1);
    client.Deliver(MessageId::kSkillList, body);
    EXPECT_THAT(Cells(), ElementsAre(310002, 0, 0, 0, 0));
}

TEST_F(CellOverlays, TheNewItemMarkBlinksAlsoOnAClientThatHasRunForWeeks) {
    // This is about 28 days in milliseconds and negative when read as a signed 32-bit number, so
    // the blink must not depend on the tick's sign. Each step of 251 ms below flips the mark.
    client.kernel.SetTickCount(0x9000'0000);
    PutInBag(4, kPotion);
    std::vector<std::string> marks;
    for (int frame = 0; frame < 4; ++frame) {
        marks.push_back(Overlay(BagCell(4)).back());
        client.Frame(251);
    }
    EXPECT_THAT(marks, ElementsAre("NewOn.tga", "NewOff.tga", "NewOn.tga", "NewOff.tga"));
}

TEST_F(CellOverlays, MarksTheBagPagesThatHoldNewItems) {
    item_system.GetContainer(ContainerId::kBag)->Resize(120);
    client.Deliver(MessageId::kMainPlayer, Bytes(120'000));
    PutInBag(60, kPotion);
    host::UiControl& window = ui.Control("Bag");
    window.rect = {300, 400, 200, 300};
    client.trace.Clear();
    ui.DrawWindow(DrawKind{101}, window);
    // The mark sits at the window's left edge, 300. Slot 60 puts it at 400 + 57 = 457, and slot 10
    // further down puts its page's mark at 400 + 20 = 420.
    EXPECT_THAT(Calls("Image.Draw(\"NewOn"), ElementsAre("Image.Draw(\"NewOn.tga\", 300, 457, 0)"));
    PutInBag(10, kPotion);
    client.trace.Clear();
    ui.DrawWindow(DrawKind{101}, window);
    EXPECT_THAT(Calls("Image.Draw(\"NewOn"),
                ElementsAre("Image.Draw(\"NewOn.tga\", 300, 420, 0)", "Image.Draw(\"NewOn.tga\", 300, 457, 0)"));
}

TEST_F(CellOverlays, MarksTheBagPagesOfAWindowAtTheEndOfTheRange) {
    item_system.GetContainer(ContainerId::kBag)->Resize(120);
    client.Deliver(MessageId::kMainPlayer, Bytes(120'000));
    PutInBag(10, kPotion);
    PutInBag(60, kPotion);
    host::UiControl& window = ui.Control("Bag");
    // The top is 2147483617. Adding 20 gives 2147483637, but adding 57 would pass INT32_MAX, so
    // the second mark is held at 2147483647 instead of wrapping to a negative position.
    window.rect = {300, INT32_MAX - 30, 200, 300};
    client.trace.Clear();
    ui.DrawWindow(DrawKind{101}, window);
    EXPECT_THAT(Calls("Image.Draw(\"NewOn"), ElementsAre("Image.Draw(\"NewOn.tga\", 300, 2147483637, 0)",
                                                         "Image.Draw(\"NewOn.tga\", 300, 2147483647, 0)"));
}

}  // namespace
}  // namespace orvandel
