/*
 * Uses items by firing the use hook on their cells and checks which of three things follows: a
 * message to the server, a reminder to the player, or silence. The fixture defines one item of
 * each common kind, and a test changes one condition at a time, such as a player state, a busy
 * module, a reserved unit or an open panel. An allowed use shows as bytes in net.sent that start
 * with the kind of action and name the cell. A refusal must leave net.sent empty, and the recorded
 * RemindSystem calls tell a spoken refusal from a mute one. Nothing answers the messages, so items
 * stay in their cells after a use.
 */
#include "host/services/companions.h"
#include "host/services/skills.h"
#include "host/services/trade.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr PlayerState kTakeover{34};
constexpr PlayerState kStateSeven{7};
constexpr PlayerState kState47{47};

/// The use of items from their cells, through the use hook, as the player does it.
class ItemUse : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).Name("金创药").StackLimit(20));
        sword = Define(Equipment(10100001).Position(5));
        card = Define(Card(26000001));
        pet = Define(Pet(30000001));
        Start();
    }

    // Indexing creates the entry when it is missing, and its mere presence puts the player in that
    // state. Clearing the map leaves every state again.
    void Enter(PlayerState state) { player.states.states[state]; }
    // Reading the calls doesn't remove them, so a test with several steps must take them out or
    // clear the trace between the steps.
    std::vector<std::string> Reminded() { return Calls("RemindSystem."); }

    int32_t potion = 0;
    int32_t sword = 0;
    int32_t card = 0;
    int32_t pet = 0;
};

TEST_F(ItemUse, APlainConsumableIsUsedWithModeZero) {
    PutInBag(3, potion, ItemRecord().Count(5));
    EXPECT_EQ(UseCell(BagCell(3)), 0);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 03 00 00")));
    // Byte 8 holds the mode of the use. It comes after the five bytes compared above and three
    // more, and is 0 for an item without special treatment.
    EXPECT_EQ(ByteView(LastSent()).U8(8), 0);
    EXPECT_THAT(Calls("UseNotices"), ElementsAre("UseNotices.Notify(20378)"));
}

TEST_F(ItemUse, IsRefusedWithoutAWordWhileAPanelOrATradeIsBusy) {
    PutInBag(3, potion);
    client.Get<host::TradeP2PSystem>().busy = true;
    UseCell(BagCell(3));
    // The trade's flag is taken back before the other module becomes busy, so that each of them is
    // shown to block the use by itself.
    client.Get<host::TradeP2PSystem>().busy = false;
    client.Get<host::RideSystem>().busy = true;
    UseCell(BagCell(3));
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Reminded(), IsEmpty());
}

TEST_F(ItemUse, AnExpiredItemSaysSo) {
    // This time limit already lies in the past for the test's clock, so the use ends in text 53000
    // and sends nothing.
    PutInBag(3, potion, ItemRecord().TimeLimit(1, 0));
    UseCell(BagCell(3));
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Reminded(), ElementsAre(HasSubstr("ShowText(0, 53000")));
}

TEST_F(ItemUse, OtherModulesUseACellWithItsModeUnlessItHasExpired) {
    // The type ':' 73 is one whose use carries mode 6; the plain potion in cell 3 carries mode 0.
    // Both go through the same hub call, which has to find the mode by the item, as callers pass
    // none.
    const int32_t valued = Define(Consumable(20100073).Type(':', 73));
    PutInBag(3, potion);
    PutInBag(4, valued);
    PutInBag(5, potion, ItemRecord().TimeLimit(1, 0));
    // The expired item is reported by a result other than 0. The calls for cells 4 and 3 then
    // account for both messages counted at the end.
    EXPECT_NE(client.Call([&] { return hub->UseItemInCell(ContainerId::kBag, 5, 0); }), 0);
    EXPECT_THAT(net.sent, IsEmpty());
    client.Call([&] { return hub->UseItemInCell(ContainerId::kBag, 4, 0); });
    EXPECT_THAT(LastSent(), StartsWithBytes("02 01 04 00 00 000000 06 00"));
    client.Call([&] { return hub->UseItemInCell(ContainerId::kBag, 3, 0); });
    EXPECT_THAT(LastSent(), StartsWithBytes("02 01 03 00 00 000000 00"));
    EXPECT_THAT(net.sent, SizeIs(2));
}

TEST_F(ItemUse, FlagABlocksTheUseOfItems) {
    PutInBag(3, potion);
    client.Call([&] { hub->SetUseFlagA(true); });
    UseCell(BagCell(3));
    EXPECT_THAT(net.sent, IsEmpty());
    // Taking the flag back is enough to make the same cell usable again; nothing else has to be
    // reset.
    client.Call([&] { hub->SetUseFlagA(false); });
    UseCell(BagCell(3));
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 03 00 00")));
}

TEST_F(ItemUse, AStackWithAReservedUnitIsNotUsed) {
    // One reserved unit blocks the whole stack, even though four of the five are free.
    PutInBag(3, potion, ItemRecord().Count(5)).SetAttribute(ItemAttribute::kReservedCount, 1);
    UseCell(BagCell(3));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, InState47OnlyEquipmentAndCardsGoOn) {
    Enter(kState47);
    PutInBag(1, potion);
    PutInBag(2, pet);
    PutInBag(3, sword);
    UseCell(BagCell(1));
    UseCell(BagCell(2));
    // Two refused uses, potion and pet, leave a single reminder 20389 in the trace.
    EXPECT_THAT(Reminded(), ElementsAre(StartsWith("RemindSystem.ShowText(6, 20389")));
    EXPECT_THAT(net.sent, IsEmpty());
    client.trace.Clear();
    UseCell(BagCell(3));
    // The sword gets past the state check and is put on: the message names bag cell 3 and position
    // 5.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("03 01 03 ff 05")));
}

TEST_F(ItemUse, StateSevenAndTheTakeoverRefuseWithTheirTexts) {
    PutInBag(1, potion);
    Enter(kStateSeven);
    UseCell(BagCell(1));
    // TakeCalls removes the reminder that it returns, so the next expectation sees the text of the
    // second state alone. The states are cleared for the same reason, as otherwise both would
    // apply at once.
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre(StartsWith("RemindSystem.ShowText(0, 20737")));
    player.states.states.clear();
    Enter(kTakeover);
    UseCell(BagCell(1));
    EXPECT_THAT(Reminded(), ElementsAre(StartsWith("RemindSystem.ShowText(3, 20319")));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, ACoolingItemShows20764) {
    constexpr int32_t kPillSkill = 31000001;
    const int32_t pill = Define(Consumable(20100002).Casts(kPillSkill));
    Define(Skill(kPillSkill).Set32(225, 50));
    PutInBag(4, pill);
    // The cast event is built by hand: the caster's id stands at offset 4 and the skill's at 12.
    // The caster must be the player, and the skill the one that the pill casts, for the pill
    // itself to count as cooling.
    Bytes cast(96);
    cast.Set32(4, host::ActorMgr::kPlayerId).Set32(12, kPillSkill);
    client.Send(events::kSkillCast, cast.View().data());
    // Whatever the cast itself recorded is cleared, so that the reminder below comes from the use.
    client.trace.Clear();
    UseCell(BagCell(4));
    EXPECT_THAT(Reminded(), ElementsAre("RemindSystem.ShowMessage(20764, 0)"));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, UsingAWeaponFromTheBagPutsItOnAndCuesIt) {
    PutInBag(6, sword);
    UseCell(BagCell(6));
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("03 01 06 ff 05 00")));
    // The two cues are looked up with Contains because other events may be posted in the same use.
    // Their order isn't checked.
    EXPECT_THAT(Calls("Event.Post"), Contains(StartsWith("Event.Post(4200, 15")));
    EXPECT_THAT(Calls("Event.Post"), Contains(StartsWith("Event.Post(2900, 8, 11")));
}

TEST_F(ItemUse, TakingOffWithAFullBagShows20801) {
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord());
    IItemContainer* bag = item_system.GetContainer(ContainerId::kBag);
    // A bag of two cells is filled completely, which leaves no room for the sword. Once cell 1 is
    // free, the same use sends a message with that cell as the destination and 5 as the worn
    // position.
    bag->Resize(2);
    PutInBag(0, potion);
    PutInBag(1, potion);
    UseCell({ContainerId::kEquipped, 5});
    EXPECT_THAT(Reminded(), ElementsAre("RemindSystem.ShowMessage(20801, 0)"));
    EXPECT_THAT(net.sent, IsEmpty());
    bag->ClearCell(1);
    UseCell({ContainerId::kEquipped, 5});
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("04 01 01 ff 05 00")));
}

TEST_F(ItemUse, AShortcutUsesTheFirstBagCellOfItsItem) {
    // The shortcut cell is just a pointer to an item id. Its use is redirected to the bag cell
    // that holds the same id, so the message names cell 7 and not shortcut cell 2.
    PutInBag(7, potion);
    Put({ContainerId::kShortcutBar, 2}, potion);
    UseCell({ContainerId::kShortcutBar, 2});
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 07 00 00")));
    // With the bag cell empty the shortcut still shows the potion, but there is nothing to use and
    // nothing may be sent.
    item_system.GetContainer(ContainerId::kBag)->ClearCell(7);
    net.sent.clear();
    UseCell({ContainerId::kShortcutBar, 2});
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, ASkillOnTheShortcutBarIsCastOrChosenByItsClass) {
    auto& skills = client.Get<host::SkillService>();
    IItemContainer* bar = item_system.GetContainer(ContainerId::kShortcutBar);
    const std::vector<std::string> none;
    // Class 1 is cast at once, class 2 is first set as the chosen skill and then cast, and class 0
    // does neither. The class also serves as the shortcut cell, which gives each case its own
    // cell.
    const struct {
        int32_t key;
        int skill_class;
        std::vector<std::string> chosen;
        bool cast;
    } cases[] = {
        {310001, 1, none, true}, {310002, 2, {"PlayerSkills.SetSkill(31000201, 1)"}, true}, {310003, 0, none, false}};
    for (const auto& c : cases) {
        // Skill items are created by a key without the level, while definitions and calls use the
        // full id: key 310002 at level 1 gives 310002 * 100 + 1 = 31000201.
        const int32_t skill_id = c.key * 100 + 1;
        Define(Skill(skill_id).Set8(216, c.skill_class));
        skills.Learn(c.key);
        bar->SetCell(c.skill_class, client.Call([&] { return hub->CreateItem(ItemKind::kSkill, c.key); }), 1);
        client.trace.Clear();
        UseCell({ContainerId::kShortcutBar, c.skill_class});
        EXPECT_EQ(Calls("PlayerSkills.SetSkill"), c.chosen) << c.key;
        EXPECT_THAT(Calls("Event.Send(2600, 1501"), SizeIs(c.cast ? 1 : 0)) << c.key;
    }
}

TEST_F(ItemUse, CardsAndTaskItemsAreNotUsedFromACell) {
    PutInBag(2, card);
    UseCell(BagCell(2));
    EXPECT_THAT(Reminded(), ElementsAre("RemindSystem.ShowMessage(20701, 0)"));
}

TEST_F(ItemUse, RoutesFunctionalItemsToTheirDialogs) {
    struct Case {
        int subtype;
        const char* call;
    };
    const Case cases[] = {
        {74, "UI.OnOpenPotionDlg(1)"},
        {201, "UI.OnOpenChangeGenderConfirm(1)"},
        {258, "UI.OnOpenChangeHeadDlg(1)"},
        {203, "UI.OnOpenFirstDayLucky(1)"},
    };
    int32_t id = 20800000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        // Each case gets a fresh id, so that no definition replaces an earlier one; the item then
        // takes over cell 9 from the case before.
        Define(Consumable(++id).Type(':', c.subtype));
        PutInBag(9, id);
        client.trace.Clear();
        UseCell(BagCell(9));
        // The list must hold exactly one dialog call, which also shows that no second dialog
        // opens. All four cases together send nothing.
        EXPECT_THAT(Calls("UI.OnOpen"), ElementsAre(c.call));
    }
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, AConsumableOfSubtype15AsksFirst) {
    Define(Consumable(20100015).Name("回城符").Type('5', 15));
    PutInBag(4, 20100015);
    UseCell(BagCell(4));
    // The use stops at question 51002. Nothing may go to the server before the player has answered
    // it.
    EXPECT_THAT(Reminded(), ElementsAre(StartsWith("RemindSystem.ShowText(0, 51002")));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, TheUseHookServesOnlyItsContainers) {
    item_system.GetContainer(ContainerId{8})->Resize(1);
    Put({ContainerId{8}, 0}, potion);
    // The result 0 is also what a successful use returns, so it doesn't show that the container
    // was passed over. The empty net.sent does.
    EXPECT_EQ(UseCell({ContainerId{8}, 0}), 0);
    EXPECT_THAT(net.sent, IsEmpty());
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

TEST_F(ItemUse, TheServicePanelTakesItsItemsWhileItIsDoing) {
    constexpr ContainerId kPanelCells{101};
    const int32_t charm = Define(Consumable(20196001).Type('F', 196));
    // The container may already have a cell after the start; it is resized only when it has none,
    // because the panel needs cell 0 to take the item.
    if (item_system.GetContainer(kPanelCells)->GetCount() == 0) item_system.GetContainer(kPanelCells)->Resize(1);
    PutInBag(3, charm, ItemRecord().Count(2));
    PutInBag(4, potion);
    // This event opens the panel, and from here on a use in the bag is offered to the panel first.
    // The potion doesn't fit and is refused with 55156, while the charm is laid into the panel.
    client.Send(events::kNpcServiceOpen, 0, 104);
    client.trace.Clear();

    UseCell(BagCell(4));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(55156, 0)"));
    UseCell(BagCell(3));
    ASSERT_NE(ItemAt({kPanelCells, 0}), nullptr);
    EXPECT_EQ(ItemAt({kPanelCells, 0})->GetId(), charm);
    // Laying the item into the panel is a local step. The message goes out when the panel is
    // executed, and it names the bag cell 3 that the charm came from.
    EXPECT_THAT(net.sent, IsEmpty());
    Lua("SmallUI_Lua_Exec()");
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("64 00000000 7b 09 01ff0301")));

    Lua("SmallUI_Lua_ClearUI()");
    // After the panel is emptied and no longer doing its work, the potion that was refused above
    // is used in the normal way.
    Lua("SmallUI_Lua_SetDoing(0)");
    net.sent.clear();
    UseCell(BagCell(4));
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 04 00 00")));
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

TEST_F(ItemUse, AServicePanelWithoutACellTakesNothingAndKeepsTheBagAsItWas) {
    constexpr ContainerId kPanelCells{101};
    const int32_t charm = Define(Consumable(20196001).Type('F', 196));
    // Without a cell the panel can't show the charm. The reservation in the bag must then not
    // happen either, or the unit would stay blocked with nothing in the panel to release it.
    item_system.GetContainer(kPanelCells)->Resize(0);
    PutInBag(3, charm, ItemRecord().Count(2));
    client.Send(events::kNpcServiceOpen, 0, 104);
    UseCell(BagCell(3));
    EXPECT_EQ(ItemAt(BagCell(3))->GetAttribute(ItemAttribute::kReservedCount), 0);
    // Executing an empty panel sends nothing, which also shows that the failed attempt left no
    // half-made choice behind.
    Lua("SmallUI_Lua_Exec()");
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemUse, SomeConsumablesCarryTheirTargetOrAMode) {
    host::Actor& other = actors.AddActor(7, 0x77);
    other.id = 7;
    actors.target_id = 7;
    struct Case {
        char category;
        int subtype;
        int32_t target_kind;
        const char* sent;
    };
    // The first two rows send mode 6 followed by the target's id 7 in little-endian order. Type
    // ':' 235 does so for a target of kind 5, while for kind 2 it falls back to mode 0 without a
    // target. The last row has a mode of its own, 5, and no target id, although a target is
    // selected.
    const Case cases[] = {
        {'5', 139, 2, "02 01 05 00 00 000000 06 07000000"},
        {':', 235, 5, "02 01 05 00 00 000000 06 07000000"},
        {':', 235, 2, "02 01 05 00 00 000000 00 00"},
        {'5', 187, 2, "02 01 05 00 00 000000 05 00"},
    };
    int32_t id = 20900000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        Define(Consumable(++id).Type(c.category, c.subtype));
        PutInBag(5, id);
        // The one target actor is reused and its kind changed before each use, so the outcome
        // depends on the table row and not on which actor is selected.
        other.actor_kind = c.target_kind;
        net.sent.clear();
        UseCell(BagCell(5));
        EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes(c.sent)));
    }
}

}  // namespace
}  // namespace orvandel
