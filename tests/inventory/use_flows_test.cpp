/*
 * Follows a use from its request to the place where it ends. A cast normally leaves as event 1501
 * to the skill system, but depending on the player's states it may become network messages, a
 * queued use, a wait for an answer or a refusal in RemindSystem. The tests therefore check the
 * ways not taken as well as the one expected. UseFlows names the skill itself or uses a cell,
 * while GroupUse gives the hub a key and lets it find the item.
 */
#include "host/services/skills.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kSkillId = 31000101;
constexpr PlayerState kUseState{6};
constexpr PlayerState kTakeover{34};
constexpr PlayerState kSelecting{33};

/// The common end of every use that casts a skill, and the items that need more than one request.
class UseFlows : public ItemTest {
protected:
    void SetUp() override {
        // Category 3 is one that flag B lets through; the test of that flag uses this skill as its
        // counterexample.
        Define(Skill(kSkillId).Category(3));
        Start();
    }

    // With the defaults no item takes part and the skill is cast by itself. A result of 1 means
    // that the request was taken up, which includes queued and waiting uses; 0 means refused.
    int UseSkill(int32_t skill_id = kSkillId, int32_t item_id = 0, int32_t slot = 0) {
        return client.Call([&] { return hub->UseItem(skill_id, item_id, ContainerId::kBag, slot, 0, 0, 0); });
    }

    // These references are bound while the fixture is constructed, before SetUp runs, so a test
    // can change the services through them at any point.
    host::SkillCaster& caster = client.Get<host::SkillCaster>();
    host::SkillService& skills = client.Get<host::SkillService>();
};

TEST_F(UseFlows, HandsASkillToTheSkillSystem) {
    EXPECT_EQ(UseSkill(), 1);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000101")));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(UseFlows, CastsASkillBlockedByTheTakeoverWithMessages13And14) {
    Define(Skill(31000501).Set16(214, 1024));
    // State 14 is reported as blocked by the takeover, and that turns the cast into two direct
    // messages. Their order matters: 13 carries the skill's id at offset 4 and goes before 14.
    player.states.blocked_by[PlayerState{14}] = kTakeover;
    EXPECT_EQ(UseSkill(31000501), 1);
    ASSERT_THAT(net.sent, SizeIs(2));
    EXPECT_EQ(net.sent[0].id, MessageId{13});
    EXPECT_EQ(net.sent[1].id, MessageId{14});
    EXPECT_EQ(ByteView(net.sent[0]).I32(4), 31000501);
    EXPECT_THAT(Calls("Event.Send(2600, 1814"), SizeIs(1));
}

TEST_F(UseFlows, RefusesSkillsOfSomeCategoriesWhileFlagBIsSet) {
    Define(Skill(31000201).Category(7));
    client.Call([&] { hub->SetUseFlagB(true); });
    EXPECT_EQ(UseSkill(31000201), 0);
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(51511, 0)"));
    // The flag is still set here. The default skill passes because of its category, not because
    // the flag was used up.
    EXPECT_EQ(UseSkill(), 1);
}

TEST_F(UseFlows, ALevelFailureFallsBackToTheStoredSkill) {
    constexpr int32_t kStored = 31000301;
    Define(Skill(31000401).Set16(199, 50));
    Define(Skill(kStored));
    // Level 10 is below the 50 that the skill asks for. The use still answers 1, and the event
    // names the stored skill in place of the requested one.
    player.attributes[ActorAttribute{105}] = 10;
    skills.player_skills.stored_skill = kStored;
    EXPECT_EQ(UseSkill(31000401), 1);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000301")));
}

TEST_F(UseFlows, CastModeZeroWaitsForTheGround) {
    caster.cast_mode = 0;
    // The use counts as taken up although no message leaves yet.
    EXPECT_EQ(UseSkill(), 1);
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(UseFlows, AUseInTheSelectingStateIsQueued) {
    player.states.states[kSelecting];
    EXPECT_EQ(UseSkill(kSkillId, 20100001, 4), 1);
    EXPECT_THAT(net.sent, IsEmpty());
    // The queue keeps the container and the slot, 1 and 4, but not the item's id, so the item is
    // found again by its place.
    EXPECT_THAT(Calls("PlayerSkills.SetQueued"),
                ElementsAre("PlayerSkills.SetQueuedSkill(31000101)", "PlayerSkills.SetQueuedContainer(1)",
                            "PlayerSkills.SetQueuedSlot(4)", "PlayerSkills.SetQueuedPage(0)",
                            "PlayerSkills.SetQueuedValue(0)"));
}

TEST_F(UseFlows, AnItemOfSubtype243IsCastAtOnceInTheTakeover) {
    Define(Consumable(20100243).Type('5', 243));
    // The use state is blocked by the very takeover the player is in. Subtype 243 is cast all the
    // same, whereas the ordinary item of the next test is refused when its use is blocked.
    player.states.blocked_by[kUseState] = kTakeover;
    player.states.states[kTakeover];
    EXPECT_EQ(UseSkill(kSkillId, 20100243, 2), 1);
    ASSERT_THAT(net.sent, SizeIs(2));
    EXPECT_THAT(net.sent[0], StartsWithBytes("02 01 02 00"));
    // The two requests are told apart at offset 8, where 7 must come before 3.
    EXPECT_EQ(ByteView(net.sent[0]).U8(8), 7);
    EXPECT_EQ(ByteView(net.sent[1]).U8(8), 3);
}

TEST_F(UseFlows, AnItemBlockedFromUseNamesTheBlockingState) {
    Define(Consumable(20100244).Type('5', 1));
    player.states.blocked_by[kUseState] = PlayerState{0};
    EXPECT_EQ(UseSkill(kSkillId, 20100244, 2), 0);
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(51511, 0)"));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(UseFlows, BuysBagSlotsWithItemsFirstAndMoneyForTheRest) {
    Define(Consumable(20726011).Type(':', 237));
    // With 60 cells open, a click on cell 62 asks for cells 60, 61 and 62. The question quotes
    // three slots for 3000, so 1000 each. The one item in the bag pays for one slot and leaves
    // 2000 to be paid in money.
    item_system.GetContainer(ContainerId::kBag)->Resize(60);
    PutInBag(5, 20726011, ItemRecord().Count(1));
    client.Call([&] { hub->SetCurrencyA(1999); });
    ClickCell(BagCell(62));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre(StartsWith("RemindSystem.ShowText(0, 51030, 3000, 3, ")));
    // The money is checked only after the player agrees. 1999 is one short of 2000, so nothing is
    // sent, not even the request that would spend the item.
    remind.Answer(true);
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(StartsWith("RemindSystem.ShowText(0, 55211")));
    EXPECT_THAT(net.sent, IsEmpty());

    client.Call([&] { hub->SetCurrencyA(2000); });
    ClickCell(BagCell(62));
    remind.Answer(true);
    // The two payments leave by different ways: the item's request goes straight to the network,
    // the money's request through the safe lock.
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 05 00 00 000000 05 00")));
    EXPECT_THAT(safe_lock.guarded, ElementsAre(StartsWithBytes("27 01 02")));
}

TEST_F(UseFlows, ALevelBoundItemOfSubtype208AcceptsEveryLevelAboveItsMinimumWithoutAMaximum) {
    // Level 150 lies above the maximum of 100 and is refused, while a maximum of -1 sets no upper
    // bound. Both items meet the same player and the same money, so only the bound can make the
    // difference.
    Define(Consumable(20208001).Type('8', 208).Levels(30, 100));
    Define(Consumable(20208002).Type('8', 208).Levels(30, -1));
    PutInBag(3, 20208001);
    PutInBag(4, 20208002);
    player.money = 2'000'000;
    player.attributes[ActorAttribute::kLevel] = 150;
    UseCell(BagCell(3));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(24694, 0)"));
    UseCell(BagCell(4));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
    // An accepted use shows itself as a message box.
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
}

TEST_F(UseFlows, TheBagExpansionItemStopsAtAFullBag) {
    Define(Consumable(20726012).Type(':', 237));
    // 120 cells are the full size of the bag, so the item is refused before any question is asked.
    item_system.GetContainer(ContainerId::kBag)->Resize(120);
    PutInBag(3, 20726012);
    UseCell(BagCell(3));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(55212, 0)"));
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

TEST_F(UseFlows, ATeleportItemWaitsForItsTargetAndMayNeedARune) {
    constexpr int32_t kTeleportItem = 20300100;
    Define(Consumable(kTeleportItem).Casts(kSkillId).GroupKey(8).Set32(700, 77));
    PutInBag(6, kTeleportItem);
    UseCell(BagCell(6));
    EXPECT_THAT(Calls("UI.OnFlyTravel"), SizeIs(1));
    // The item's link count rises to 1 while its use waits for the target.
    EXPECT_EQ(ItemAt(BagCell(6))->GetAttribute(ItemAttribute::kLinkCount), 1);
    client.trace.Clear();

    // An answer of 1 reports the missing rune and casts nothing, but it does not end the wait: the
    // answer of 0 that follows still casts the skill.
    client.Send(events::kTeleportAnswered, 1201, 1);
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre(HasSubstr("没有有效符文，无法传送")));
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty());

    client.Send(events::kTeleportAnswered, 1201, 0);
    EXPECT_THAT(TakeCalls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000101")));
    // The cast ended the wait, so a repeated answer finds nothing to cast.
    client.Send(events::kTeleportAnswered, 1201, 0);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty());
}

/// The use of whatever item of the bag casts a skill, as other modules ask for it.
class GroupUse : public ItemTest {
protected:
    void SetUp() override {
        Define(Skill(kSkillId));
        Define(Skill(31000601));
        scroll = Define(Consumable(20000201).Casts(kSkillId));
        // Both items cast the same skill and so belong to one group. The one with bind mode 1 is
        // preferred, but no test puts it into the bag, which forces the search on to the next
        // item.
        Define(Consumable(20000202).Casts(kSkillId).BindMode(1));
        Start();
    }

    bool UseGroup(int32_t key) {
        return client.Call([&] { return hub->UseFirstItemOfGroup(key); });
    }

    int32_t scroll = 0;
};

TEST_F(GroupUse, GoesThroughTheFirstOfItsItemsThatIsInTheBag) {
    // The preferred item comes first, but it is not in the bag.
    PutInBag(9, scroll);
    EXPECT_TRUE(UseGroup(kSkillId));
    EXPECT_THAT(TakeCalls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000101")));
    // A family of skills is a group too, of the items whose skills suit the current target.
    EXPECT_FALSE(UseGroup(kSkillId / 100));
    // The family key is 31000101 / 100 = 310001. The same call failed a moment ago without a
    // target and succeeds once actor 7 is targeted.
    actors.AddActor(7, 0x77).id = 7;
    actors.target_id = 7;
    EXPECT_TRUE(UseGroup(kSkillId / 100));
    EXPECT_THAT(TakeCalls("Event.Send(2600, 1501"), SizeIs(1));

    item_system.GetContainer(ContainerId::kBag)->ClearCell(9);
    // A skill that has items is not cast without them; the player is told that the item is
    // missing.
    EXPECT_FALSE(UseGroup(kSkillId));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(HasSubstr("背包中缺少对应道具")));
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty());
}

TEST_F(GroupUse, CastsASkillThatNoItemCastsByItself) {
    // No item casts this skill, so the key itself is taken as the skill to cast.
    EXPECT_TRUE(UseGroup(31000601));
    EXPECT_THAT(TakeCalls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000601")));
    // A smaller key that names no family does nothing.
    EXPECT_FALSE(UseGroup(310007));
    EXPECT_THAT(Calls("RemindSystem."), IsEmpty());
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), IsEmpty());
}

}  // namespace
}  // namespace orvandel
