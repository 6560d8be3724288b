/*
 * Checks the equipment actions that begin with a click, a tool or a menu entry: splitting,
 * binding, cutting out a skill, rubbing, opening panels and adding tip lines. Splitting runs in an
 * action mode that a cancel or a finished action ends. The tools take three steps, which UseTool,
 * PickTarget and Answer play in that order: the tool is armed, a target is chosen and a question
 * appears, and a yes sends the guarded request. Results are read from the traced UI and reminder
 * calls and from the last guarded message.
 */
#include "sdk/modules/equip_other.h"

#include "host/services/item_partners.h"
#include "host/services/skills.h"
#include "sdk/modules/equip_panels.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kSword = 10100001;
constexpr int32_t kRing = 10200001;
constexpr int32_t kPotion = 20100001;
constexpr int32_t kStone = 35000401;
constexpr int32_t kScissors = 20300001;
constexpr int32_t kRubbing = 20300002;
constexpr int32_t kEquipSkill = 7001;
constexpr int32_t kActionSkill = 37100501;

class EquipOther : public ItemTest {
protected:
    void SetUp() override {
        // The sword alone gets values at 765 and 780, while the ring goes without them. The
        // splitting test relies on the two being treated differently.
        Define(Equipment(kSword).Name("青锋剑").Position(0).Set8(765, 1).Set32(780, 100));
        Define(Equipment(kRing).Name("指环").Position(5));
        Define(Consumable(kPotion).Name("药水"));
        Define(Card(kStone).Level(4));
        Define(Consumable(kScissors).Name("剪刀").Type(':', 47));
        Define(Consumable(kRubbing).Name("拓本").Type(':', 48).Grade(2));
        Define(Skill(kActionSkill));
        Start({"CreateEquipOther", "CreateEquipRefine"});
        other = client.Find(keys::kEquipOther);
    }

    /// Uses a tool from the bag, as the hub announces it.
    int UseTool(int slot) {
        // The event carries both the item and the cell it lies in; the tests that read a request
        // find this slot in it as the tool's.
        const Cell cell = BagCell(slot);
        return client.Send(events::kItemUsedOn, ItemAt(cell), &cell);
    }
    int PickTarget(Cell target) { return client.Send(events::kPickTargetChosen, nullptr, nullptr, nullptr, &target); }
    // The text number says which question is being answered, so it must match the one shown, such
    // as 51009 for the scissors.
    int Answer(int text, bool yes) { return client.Send(events::kMessageBoxAnswer, text, yes ? 1 : 0); }

    void FillBag(int32_t item_id) {
        // Takes every slot the bag has, for the tests where an action must be refused for want of
        // a free cell.
        for (int32_t slot = 0; slot < item_system.GetContainer(ContainerId::kBag)->GetCount(); ++slot) {
            PutInBag(slot, item_id);
        }
    }

    IEquipOther* other = nullptr;
};

TEST_F(EquipOther, TheActionModeOffersToSplitEquipment) {
    EXPECT_TRUE(other->SetActionMode(true));
    EXPECT_FALSE(other->SetActionMode(true)) << "it is on already";
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnOpenWareDlg(1)"));

    PutInBag(0, kSword, EquipRecord().Grade(3));
    PutInBag(1, kRing);
    PutInBag(2, kPotion);
    client.trace.Clear();
    EXPECT_EQ(ClickCell(BagCell(0)), kHandled);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnOpenEquipSplitDlg(1, \"/C53青锋剑/C00\")"));
    // Neither click opens the dialog: the ring is equipment that cannot be split and gets 20024,
    // the potion is no equipment and gets 20023.
    ClickCell(BagCell(1));
    ClickCell(BagCell(2));
    EXPECT_THAT(Calls("RemindSystem"),
                ElementsAre("RemindSystem.ShowMessage(20024, 0)", "RemindSystem.ShowMessage(20023, 0)"));

    client.trace.Clear();
    Lua("lua_EquipOther_OpenNoticeDialog()");
    // The queued slot is 0, the sword's, because the refused clicks on slots 1 and 2 did not
    // replace the choice. Queuing the skill also ends the mode.
    EXPECT_THAT(Calls("Cohort.SkillCaster"),
                ElementsAre("Cohort.SkillCaster.SetQueuedSkill(37100501)", "Cohort.SkillCaster.SetQueuedContainer(1)",
                            "Cohort.SkillCaster.SetQueuedSlot(0)", "Cohort.SkillCaster.SetQueuedPage(-1)"));
    EXPECT_FALSE(other->IsActionModeOn());
    EXPECT_EQ(ClickCell(BagCell(0)), kPassOn) << "the mode is over";
}

TEST_F(EquipOther, TheHubsUseOfTheActionSkillTurnsTheModeOn) {
    // Goes through the hub instead of calling the module, to prove that the module catches the
    // skill before the ordinary cast is sent.
    const auto use = [&] { return client.Call([&] { return hub->UseItem(kActionSkill, 0, ContainerId::kBag, 0); }); };
    EXPECT_EQ(use(), 0);
    EXPECT_TRUE(other->IsActionModeOn());
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnOpenWareDlg(1)"));
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty()) << "the skill itself is not cast";

    client.trace.Clear();
    use();
    EXPECT_TRUE(other->IsActionModeOn()) << "a second use does not turn it off";
    EXPECT_THAT(Calls("UI.OnOpenWareDlg"), IsEmpty());
}

TEST_F(EquipOther, TheActionModeNeedsAFreeCellAndEndsOnCancel) {
    FillBag(kPotion);
    EXPECT_FALSE(other->SetActionMode(true));
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowMessage(20025, 0)"));

    // One free cell is enough for the mode to start.
    item_system.GetContainer(ContainerId::kBag)->ClearCell(1);
    EXPECT_EQ(Lua("return lua_EquipOther_SetActionMode(1)"), "1");
    CancelRecord cancel;
    EXPECT_EQ(ui.Fire(HookId::kCellCancel, &cancel), kHandled);
    EXPECT_EQ(cancel.cancelled, 1);
    EXPECT_FALSE(other->IsActionModeOn());
    EXPECT_EQ(ui.Fire(HookId::kCellCancel, &cancel), kPassOn);
}

TEST_F(EquipOther, ABoundItemOnTheCursorCostsByGradeAndStones) {
    // The byte at 16 + 81 counts the stones, and their entries lie 28 bytes apart from 16 + 83 on,
    // so both level 4 stones enter the cost.
    const Bytes stones = Bytes()
                             .PutBytes(EquipRecord().Grade(3).Bound())
                             .Set8(16 + 81, 2)
                             .Set32(16 + 83, kStone)
                             .Set32(16 + 83 + 28, kStone);
    Put({ContainerId::kEquipped, 0}, kSword);
    Put(BagCell(4), kSword, stones);
    item_system.cursor_cell = BagCell(4);
    // One less than the cost, to pin the exact limit: 122 is refused and 123 is enough. The
    // refusal ends the mode, so it is turned on again before the second check.
    hub->SetCurrencyB(122);
    other->SetActionMode(true);
    client.trace.Clear();
    Lua("lua_EquipOther_CheckCursorItemCost(1)");
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowMessage(20013, 0)")) << "it costs 123";
    EXPECT_FALSE(other->IsActionModeOn());

    hub->SetCurrencyB(123);
    other->SetActionMode(true);
    Lua("lua_EquipOther_CheckCursorItemCost(1)");
    EXPECT_THAT(static_cast<host::ItemContainer*>(item_system.GetContainer(ContainerId::kBag))->cursor_placements,
                ElementsAre(std::pair(0, -1)));

    item_system.cursor_cell.reset();
    other->SetActionMode(true);
    Lua("lua_EquipOther_CheckCursorItemCost(1)");
    EXPECT_TRUE(other->IsActionModeOn()) << "there is nothing on the cursor";
    // An argument of -1 ends the mode even with an empty cursor, where 1 has just left it on.
    Lua("lua_EquipOther_CheckCursorItemCost(-1)");
    EXPECT_FALSE(other->IsActionModeOn());
}

TEST_F(EquipOther, OpensThePanelsByNumberAndFromTheNpcMenu) {
    auto* refine = client.Find(keys::kEquipRefine);
    // The first number tells whose menu it is and the second the entry. Under 7 even an entry
    // without a panel is handled, while 6 leaves the event to others.
    EXPECT_EQ(client.Send(events::kNpcMenuChosen, 7, 3), kHandled);
    EXPECT_TRUE(refine->IsPanelOpen());
    EXPECT_EQ(client.Send(events::kNpcMenuChosen, 7, 1), kHandled) << "an entry without a panel is still the menu's";
    EXPECT_EQ(client.Send(events::kNpcMenuChosen, 6, 3), kPassOn);
    client.trace.Clear();
    Lua("lua_EquipOther_OpenModulePanel(3) lua_EquipOther_OpenModulePanel(6) lua_EquipOther_OpenModulePanel(10)");
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnOpenEquipRefineDlg(1)"));
}

TEST_F(EquipOther, AsksBeforeItBindsAnItem) {
    // Slot 0 meets every condition: equipment, byte 90 set, not yet bound. Slots 1 to 3 each miss
    // one of them and slot 5 is empty, so no question appears for those.
    PutInBag(0, kSword, EquipRecord().Set8(90, 1));
    PutInBag(1, kSword, EquipRecord().Set8(90, 1).Bound());
    PutInBag(2, kSword);
    PutInBag(3, kPotion, ItemRecord().Set8(90, 1));
    EXPECT_TRUE(other->AskBindConfirm(0, ContainerId::kBag, 0));
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowText(1, 20150, 10100001)"));
    for (int slot : {1, 2, 3, 5}) EXPECT_FALSE(other->AskBindConfirm(0, ContainerId::kBag, slot)) << slot;
}

TEST_F(EquipOther, AddsTipLinesForTheItemsOfItsTable) {
    record_loader.TableAt("ResBin\\Vorn\\equip_tips.bin").AddRow(Bytes(8).Set32(0, kSword));
    client.Get<host::ItemProperties>().properties = {{kSword, 14}, {kSword, 11}};
    // The record is a 4-byte count followed by lines of 23108 bytes, here with room for exactly
    // three. Lines are appended after the count, so a call beyond the given capacity would write
    // past the buffer.
    std::vector<uint8_t> tips(4 + 3 * 23108);
    const WritableBytes record(tips.data(), tips.size());
    other->AddEquipTipLines(tips.data(), 3, kSword, false, 50);
    ASSERT_EQ(record.I32(0), 3);
    const auto line = [&](int n) { return record.Sub(4 + static_cast<size_t>(n) * 23108); };
    EXPECT_EQ(line(0).I32(4), 4000);
    EXPECT_EQ(line(0).I32(23080), 7) << "the kind of an item that is not the player's own";
    EXPECT_EQ(line(1).I32(4), 4001);
    EXPECT_EQ(line(1).I32(23080), 3);
    EXPECT_EQ(line(2).I32(23080), 4);
    EXPECT_EQ(line(2).I32(23096), 3);
    EXPECT_FALSE(line(2).Text(8).empty());

    other->AddEquipTipLines(tips.data(), 3, kSword, true, 50);
    EXPECT_EQ(record.I32(0), 3) << "the record is full";
    // Sets the count back to 0, since the full record would hide whether the ring adds a line.
    record.Set32(0, 0);
    other->AddEquipTipLines(tips.data(), 3, kRing, false, 50);
    EXPECT_EQ(record.I32(0), 0) << "not in the table";
}

TEST_F(EquipOther, TheScissorsCutASkillAfterTheQuestion) {
    PutInBag(0, kScissors);
    PutInBag(1, kSword, Bytes().PutBytes(EquipRecord()).Set32(16 + 179, kEquipSkill));
    PutInBag(2, kSword);
    // The worn sword carries a skill too, so its refusal with 51008 can come only from its being
    // worn. The sword in slot 2 has none and gets 51003.
    Put({ContainerId::kEquipped, 0}, kSword, Bytes().PutBytes(EquipRecord()).Set32(16 + 179, kEquipSkill));
    EXPECT_EQ(UseTool(0), kHandled);
    EXPECT_TRUE(other->HasPendingSkillAction());
    CursorRecord cursor;
    EXPECT_EQ(ui.Fire(HookId::kCellCursor, &cursor), kHandled);
    EXPECT_EQ(cursor.chosen, 1);
    EXPECT_THAT(Calls("GameUI"),
                ElementsAre("GameUI.InvokeByName(\"ArmSkillScissors\")", "GameUI.SetCursorMode(\"ArmSkillScissors\")"));

    client.trace.Clear();
    EXPECT_EQ(PickTarget({ContainerId::kEquipped, 0}), kPassOn);
    EXPECT_EQ(PickTarget(BagCell(2)), kPassOn);
    // The two refused picks left the scissors armed, so this third one needs no new UseTool.
    EXPECT_EQ(PickTarget(BagCell(1)), kHandled);
    EXPECT_THAT(Calls("RemindSystem"),
                ElementsAre("RemindSystem.ShowMessage(51008, 0)", "RemindSystem.ShowMessage(51003, 0)",
                            "RemindSystem.ShowMessage(51009, 0)"));
    EXPECT_FALSE(other->HasPendingSkillAction()) << "the end of the drag disarms it";

    EXPECT_EQ(Answer(51009, false), kHandled);
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    EXPECT_EQ(Answer(51009, true), kHandled);
    // Near the end, 01 ff 01 names the target as container 1 and slot 1. The request goes through
    // the safe lock, hence LastGuarded.
    EXPECT_THAT(LastGuarded(), StartsWithBytes("02 01 00 ff 00 000000 05 01 ff 01 01"));
    EXPECT_EQ(LastGuarded().id, MessageId::kItem);
}

TEST_F(EquipOther, TheScissorsNeedAFreeCell) {
    FillBag(kScissors);
    EXPECT_EQ(UseTool(0), kPassOn);
    EXPECT_FALSE(other->HasPendingSkillAction());
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowMessage(20829, 0)"));
}

TEST_F(EquipOther, TheRubbingAsksInItsOwnColour) {
    PutInBag(0, kRubbing);
    PutInBag(1, kSword);
    UseTool(0);
    EXPECT_EQ(PickTarget(BagCell(1)), kHandled);
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre(StartsWith("RemindSystem.ShowText(6, 51006, ")));
    EXPECT_EQ(Answer(51006, true), kHandled);
    EXPECT_THAT(LastGuarded(), StartsWithBytes("02 01 00 ff 00 000000 05 01 ff 01 01"));

    client.trace.Clear();
    // Placed directly, without the record that the fixture's helpers give an item, so the module
    // cannot tell whether there is a skill and asks 51005 instead of 51006.
    item_system.GetContainer(ContainerId::kBag)->PutItem(2, hub->CreateItemById(kSword), 1);
    UseTool(0);
    EXPECT_EQ(PickTarget(BagCell(2)), kHandled);
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre(StartsWith("RemindSystem.ShowText(6, 51005, ")))
        << "without its instance data the target may carry a skill";

    client.trace.Clear();
    UseTool(0);
    // The tool leaves the bag between arming and picking. The pick has to look it up again, and
    // then passes on without a message.
    item_system.GetContainer(ContainerId::kBag)->ClearCell(0);
    EXPECT_EQ(PickTarget(BagCell(1)), kPassOn) << "the rubbing has gone";
    EXPECT_THAT(Calls("RemindSystem"), IsEmpty());
}

TEST_F(EquipOther, ARequestNamesPetEquipmentByItsServerCode) {
    constexpr ContainerId kPetEquipment{9};
    item_system.GetContainer(kPetEquipment)->Resize(8);
    PutInBag(0, kScissors);
    Put({kPetEquipment, 2}, kSword, Bytes().PutBytes(EquipRecord()).Set32(16 + 179, kEquipSkill));
    UseTool(0);
    // A blocked action refuses the pick but keeps the scissors armed, so the same pick works once
    // the block is lifted.
    actors.action_blocked = true;
    EXPECT_EQ(PickTarget({kPetEquipment, 2}), kPassOn);
    EXPECT_THAT(Calls("RemindSystem"), ElementsAre("RemindSystem.ShowMessage(51025, 0)"));

    actors.action_blocked = false;
    EXPECT_EQ(PickTarget({kPetEquipment, 2}), kHandled);
    Answer(51009, true);
    // The target reads 24 ff 02: container 9 goes out as hex 24 and not as 09, while slot 2 stays
    // as it is.
    EXPECT_THAT(LastGuarded(), StartsWithBytes("02 01 00 ff 00 000000 05 24 ff 02 01"));
}

}  // namespace
}  // namespace orvandel
