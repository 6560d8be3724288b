/*
 * Asks the hub whether a use would be allowed, without clicking a cell or sending a request. A
 * test defines item or skill rows, sets up the player, the map or the target, and then compares
 * the hub's answer with the calls traced from RemindSystem. Answer and trace are checked together
 * because a refusal can be silent. TakeCalls also empties what it returns, so a later check in the
 * same test sees new messages only.
 */
#include "host/services/actors.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

/// The hub's questions before a use, asked directly.
class UseChecks : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(20));
        Start();
    }

    bool CanUse(Cell cell, bool show = true) {
        // The hub is questioned inside client.Call, and the item is looked up there as well, so
        // the cell must already be filled.
        return client.Call([&] { return hub->CanUseItem(ItemAt(cell)->GetItemObject(), show); });
    }

    int32_t potion = 0;
};

TEST_F(UseChecks, SomeItemsAreNeverUsedAndSayNothing) {
    Define(Consumable(20747700));
    PutInBag(1, 20747700);
    EXPECT_FALSE(CanUse(BagCell(1)));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
}

TEST_F(UseChecks, AMapListOfMode1AllowsOnlyItsMaps) {
    // Byte 634 is the mode. The test writes no map into the row, and with that list map 0 passes
    // while map 12 is refused.
    Define(Consumable(20100002).Set8(634, 1));
    PutInBag(1, 20100002);
    actors.map_id = 0;
    EXPECT_TRUE(CanUse(BagCell(1)));
    actors.map_id = 12;
    EXPECT_FALSE(CanUse(BagCell(1)));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20711, 0)"));
}

TEST_F(UseChecks, ARefillOfAFullValueIsRefused) {
    Define(Consumable(20100003).Casts(31000101).GroupKey(104));
    Define(Skill(31000101));
    PutInBag(1, 20100003);
    // The group key 104 names the attribute that is compared with attribute 5. At 300 of 300
    // nothing is left to refill; at 299 a single missing point is enough to allow the use.
    player.attributes[ActorAttribute{104}] = 300;
    player.attributes[ActorAttribute{5}] = 300;
    EXPECT_FALSE(CanUse(BagCell(1)));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(51021, 0)"));
    player.attributes[ActorAttribute{104}] = 299;
    EXPECT_TRUE(CanUse(BagCell(1)));
}

TEST_F(UseChecks, InStateTenAConsumableNeedsFlag1AndAMountOnlyAFlagOtherThan0) {
    // Indexing the map inserts the key, and its presence alone puts the player into state 10.
    player.states.states[PlayerState{10}];
    struct Case {
        char category;
        int flag;
        std::vector<std::string> refusal;
    };
    // Flag 2 separates the two rules: category '3' is still refused with it, while '6' passes. An
    // empty list of messages stands for an allowed use.
    const Case cases[] = {
        {'3', 0, {"RemindSystem.ShowMessage(51025, 0)"}},
        {'3', 2, {"RemindSystem.ShowMessage(51025, 0)"}},
        {'3', 1, {}},
        {'6', 0, {"RemindSystem.ShowMessage(20713, 0)"}},
        {'6', 2, {}},
        {'6', 1, {}},
    };
    int32_t id = 20100100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.flag);
        // Each case takes a new id, 20100101 to 20100106, so no row is defined twice, while cell 1
        // is filled anew each time.
        Define(Consumable(++id).Type(c.category).Set8(631, c.flag));
        PutInBag(1, id);
        EXPECT_EQ(CanUse(BagCell(1)), c.refusal.empty());
        EXPECT_EQ(TakeCalls("RemindSystem."), c.refusal);
    }
}

TEST_F(UseChecks, ALevelFailureWritesItsCodeWithoutShowingIt) {
    Define(Skill(31000201).Set16(199, 40));
    player.attributes[ActorAttribute{105}] = 39;
    int32_t code = 0;
    // Level 39 misses the required 40 by one. With showing turned off, the code pointer is the
    // only way the caller learns the reason.
    EXPECT_FALSE(client.Call([&] { return hub->CheckUseRequirement(31000201, false, &code, 0); }));
    EXPECT_EQ(code, 20311);
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
}

TEST_F(UseChecks, ASkillMadeForTheTargetsClassNeedsNothingFurther) {
    // The skill would also need an item that the bag lacks.
    Define(Skill(31000501).Set32(180, 4801).Set32(206, 20100009));
    host::Actor& monster = actors.AddActor(7, 0x77);
    monster.actor_kind = 5;
    actors.target_id = 7;
    const std::vector<std::string> refused = {"RemindSystem.ShowMessage(20317, 0)"};
    // A code matches in full or by its leading digits: 480105 / 100 = 4801 passes, while 480205 /
    // 100 = 4802 does not. A pass also shows that the missing item was not asked for.
    for (const auto& [class_code, passes] : {std::pair{480105, true}, {4801, true}, {480205, false}}) {
        monster.class_code = class_code;
        EXPECT_EQ(client.Call([&] { return hub->CheckUseRequirement(31000501, true, nullptr, 0); }), passes)
            << class_code;
        EXPECT_EQ(TakeCalls("RemindSystem."), passes ? std::vector<std::string>{} : refused) << class_code;
    }
}

TEST_F(UseChecks, OneCellAtATimeIsReserved) {
    PutInBag(1, potion, ItemRecord().Count(5));
    PutInBag(2, potion, ItemRecord().Count(5));
    client.Call([&] {
        // The reservation of cell 1 blocks cell 2 even though that cell holds enough items;
        // releasing it lets the same request through.
        EXPECT_TRUE(hub->ReserveCellCount(ContainerId::kBag, 1, -1));
        EXPECT_FALSE(hub->ReserveCellCount(ContainerId::kBag, 2, 1));
        hub->ReleaseReservedCell();
        EXPECT_TRUE(hub->ReserveCellCount(ContainerId::kBag, 2, 1));
        EXPECT_FALSE(hub->ReserveCellCount(ContainerId::kBag, -1, 1));
    });
}

TEST_F(UseChecks, ReplacesEveryOccurrenceOfANeedle) {
    client.Call([&] {
        EXPECT_STREQ(hub->ReplaceText("a-b-c", "-", "+"), "a+b+c");
        EXPECT_STREQ(hub->ReplaceText("a-b-c", "", "+"), "a-b-c");
        // The search must go on behind the inserted text. If it looked at the new "aa" again, it
        // would keep finding "a" and never end. An empty needle leaves the text as it is.
        EXPECT_STREQ(hub->ReplaceText("aa", "a", "aa"), "aaaa");
    });
}

TEST_F(UseChecks, EquipmentExpiresWhenItsTimeIsUp) {
    const int32_t sword = Define(Equipment(10100001).Position(5));
    // The two records differ only in the second value of the limit: 1 still runs, 0 has ended.
    IHostItem& running = PutInBag(1, sword, EquipRecord().TimeLimit(1, 1));
    IHostItem& ended = PutInBag(2, sword, EquipRecord().TimeLimit(1, 0));
    client.Call([&] {
        EXPECT_FALSE(hub->CheckItemExpired(&running, false));
        EXPECT_TRUE(hub->CheckItemExpired(&ended, false));
    });
}

TEST_F(UseChecks, EveryCodeOfTheGeneralClassesMatchesThePlayer) {
    player.class_id = 2;
    client.Call([&] {
        // 91 is a general code, so it matches although the player's class is 2; a specific code
        // such as 3 must equal the class.
        EXPECT_TRUE(hub->MatchesPlayerClass(91));
        EXPECT_TRUE(hub->MatchesPlayerClass(2));
        EXPECT_FALSE(hub->MatchesPlayerClass(3));
    });
}

}  // namespace
}  // namespace orvandel
