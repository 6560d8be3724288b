/*
 * Sends events, server messages, drawing hooks and script calls to a started hub and checks the
 * packets, the recorded calls on other services and the value that comes back. Several tests first
 * bring the hub into a waiting state, such as a pending drag, use, offer or reservation, because
 * the answer acts on that state, and then repeat the event to see that it was used up. A return of
 * 1 marks an event as taken, but a 0 does not always mean that nothing was done, as the skill use
 * asked for by another module shows.
 */
#include "host/services/devices.h"
#include "host/services/item_partners.h"
#include "host/services/skills.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using testing::EndsWith;

constexpr int32_t kSkillId = 31000101;

/// The notices, keys and answers that the hub takes from the client, each through its row of the event map.
class HubEvents : public ItemTest {
protected:
    // The tests share these records and a hub that is already started; they add only their items
    // and the state of the services. The sword's position 5 is the equipment slot that the drag
    // and expiry tests use.
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(20));
        elixir = Define(Consumable(20100002).StackLimit(20));
        sword = Define(Equipment(10100001).Position(5));
        Define(Skill(kSkillId).Category(3));
        Start();
    }

    // Returns what the hub answers: 1 if it took the dialog as its own, 0 if not. p3 and p4 carry
    // the extra values of questions that name a cell.
    int Answer(int32_t dialog, bool yes, int32_t p3 = 0, int32_t p4 = 0) {
        return client.Send(events::kMessageBoxAnswer, dialog, yes ? 1 : 0, p3, p4);
    }

    // Item ids, filled in by SetUp with what Define returns.
    int32_t potion = 0;
    int32_t elixir = 0;
    int32_t sword = 0;
};

// The third byte of each packet is the bag slot of the item used, 03 for the potion and 05 for the
// elixir, so it shows which shortcut cell was read. Key 0x79 is 0x70 + 9, and the function keys
// begin at cell 10, which makes 19.
TEST_F(HubEvents, TheDigitsAndFunctionKeysUseTheirShortcutCells) {
    PutInBag(3, potion);
    PutInBag(5, elixir);
    Put({ContainerId::kShortcutBar, 0}, potion);
    Put({ContainerId::kShortcutBar, 9}, potion);
    Put({ContainerId::kShortcutBar, 19}, elixir);

    client.Send(events::kKeyPressed, '0', 0);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 03 00 00")));
    client.Send(events::kKeyPressed, 0x79, 0);
    EXPECT_THAT(LastSent(), StartsWithBytes("02 01 05 00 00")) << "F10 is cell 19";
    net.sent.clear();

    // A key that is let go, a key of no cell, and a digit while the player types are no hotkeys.
    client.Send(events::kKeyPressed, '1', 1);
    client.Send(events::kKeyPressed, 'A', 0);
    client.Get<host::InfoSystem>().active_count = 1;
    client.Send(events::kKeyPressed, '1', 0);
    EXPECT_THAT(net.sent, IsEmpty());
    client.Send(events::kKeyPressed, 0x70 + 9, 0);
    EXPECT_THAT(net.sent, SizeIs(1)) << "the function keys count while the player types";
}

TEST_F(HubEvents, AnsweredEquipmentIsPutOnAtItsPendingPosition) {
    PutInBag(4, sword);
    // The drag leaves the target position pending, and the packets are cleared so that only the
    // answer's own counts. In this event 0 is the consent: the 1 sends nothing and keeps the
    // position, so the 0 after it still equips from slot 4 to position 5.
    DragCell(BagCell(4), {ContainerId::kEquipped, 5});
    net.sent.clear();
    EXPECT_EQ(client.Send(events::kEquipConfirmed, 1), 0);
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_EQ(client.Send(events::kEquipConfirmed, 0), 1);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("03 01 04 ff 05 00")));
}

TEST_F(HubEvents, AGroundClickPlacesThePendingSkillWhereTheViewShowsIt) {
    client.Get<host::SkillCaster>().cast_mode = 0;
    client.Get<host::Viewport>().origin = {1000, 2000};
    EXPECT_EQ(client.Send(events::kGroundClicked, 0, (40 << 16) | 30), 0) << "no use waits for the ground";
    EXPECT_EQ(client.Call([&] { return hub->UseItem(kSkillId); }), 1);
    // The click packs x into the low 16 bits and y into the high ones, so 30 and 40 are added to
    // the view's origin: 1000 + 30 and 2000 + 40.
    EXPECT_EQ(client.Send(events::kGroundClicked, 0, (40 << 16) | 30), 1);
    EXPECT_THAT(Calls("States.RequestState"), ElementsAre("States.RequestState(14, 31000101, 0, 1030, 2040)"));
    EXPECT_EQ(client.Send(events::kGroundClicked, 0, (40 << 16) | 30), 0) << "the use is placed once";
}

TEST_F(HubEvents, AGroundClickAtTheEndOfTheViewsRangeStaysThere) {
    client.Get<host::SkillCaster>().cast_mode = 0;
    // Adding 30 to the x origin would pass the largest 32-bit number by 20, so x stops at
    // 2147483647 instead of wrapping to a negative one. The y origin is the smallest number, and
    // adding 40 gives -2147483608 without a limit.
    client.Get<host::Viewport>().origin = {INT32_MAX - 10, INT32_MIN};
    EXPECT_EQ(client.Call([&] { return hub->UseItem(kSkillId); }), 1);
    EXPECT_EQ(client.Send(events::kGroundClicked, 0, (40 << 16) | 30), 1);
    EXPECT_THAT(Calls("States.RequestState"),
                ElementsAre("States.RequestState(14, 31000101, 0, 2147483647, -2147483608)"));
}

TEST_F(HubEvents, ThePlayersArrivalKeepsHerSkillAndAnnouncesWhatHerEquipmentTeaches) {
    host::PlayerSkills& skills = client.Get<host::SkillService>().player_skills;
    skills.stored_skill = kSkillId;
    skills.current_skill = kSkillId;
    // Byte 16 + 179 is 195, where the equipment record keeps its source; this is the skill that
    // the event announces.
    Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Set32(16 + 179, 31000505));
    client.Send(events::kPlayerCreated);
    EXPECT_THAT(Calls("PlayerSkills.SetSkill"), ElementsAre("PlayerSkills.SetSkill(31000101, 1)"));
    // TakeCalls empties the whole log and not only the matching lines. The SetSkill call read just
    // before is gone as well, which the check after the second arrival depends on.
    EXPECT_THAT(TakeCalls("Event.Send(4100, 8"), ElementsAre("Event.Send(4100, 8, 1, 31000505, 1)"));
    client.Send(events::kPlayerCreated);
    EXPECT_THAT(Calls("PlayerSkills.SetSkill"), IsEmpty()) << "the skill object is bound once";
}

TEST_F(HubEvents, APlayerWithoutASkillIsGivenTheFirstOfHerClass) {
    // The stored skill is not the current one, which is none.
    client.Get<host::SkillService>().player_skills.stored_skill = kSkillId;
    // With this attribute at 2 the skill given is 32100000; the stored skill is passed over
    // because the current one does not match it.
    player.attributes[ActorAttribute{108}] = 2;
    client.Send(events::kPlayerCreated);
    EXPECT_THAT(Calls("TextIds.LookupId"), SizeIs(1));
    EXPECT_THAT(Calls("PlayerSkills.SetSkill"), ElementsAre("PlayerSkills.SetSkill(32100000, 1)"));
}

// The mount is reported by an event inside the client, equipment by a packet that names its cell.
// The container byte is 01 for the bag and 1e, which is 30, for the worn piece.
TEST_F(HubEvents, AnItemWhoseTimeRanOutIsReportedByItsKind) {
    const int32_t mount = Define(Consumable(20300001).Type('6'));
    IHostItem& ridden = PutInBag(2, mount);
    IHostItem& carried = PutInBag(6, sword, EquipRecord().TimeLimit(1, 0));
    IHostItem& worn = Put({ContainerId::kEquipped, 5}, sword, EquipRecord().TimeLimit(1, 0));
    IHostItem& untimed = PutInBag(7, sword);
    player.class_id = 2;

    client.Send(events::kItemExpired, ridden.GetItemObject());
    EXPECT_THAT(TakeCalls("Event.Send(3700, 4"), ElementsAre("Event.Send(3700, 4, *)"));
    EXPECT_THAT(net.sent, IsEmpty());

    client.Send(events::kItemExpired, carried.GetItemObject());
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("19 01 ff 06 01")));
    EXPECT_THAT(TakeCalls("Looks.RefreshPart"), IsEmpty()) << "only what is worn changes the looks";

    client.Send(events::kItemExpired, worn.GetItemObject());
    EXPECT_THAT(LastSent(), StartsWithBytes("19 1e ff 05 01"));
    // The refresh names the slot 5 that the sword was worn in and the class 2 set above.
    EXPECT_THAT(Calls("Looks.RefreshPart"), ElementsAre("Looks.RefreshPart(5, 2)"));

    net.sent.clear();
    client.Send(events::kItemExpired, untimed.GetItemObject());
    EXPECT_THAT(net.sent, IsEmpty()) << "equipment without a time limit has nothing to report";
}

TEST_F(HubEvents, AUseThatWaitsForTheGroundShowsItsCircleUnderTheCursor) {
    constexpr const char* kCircle = "Effect.Advance(\"TX00_00100.eff\"";
    client.Get<host::SkillCaster>().cast_mode = 0;
    client.Get<host::Viewport>().origin = {1000, 2000};
    client.Get<host::InputState>().cursor = {300, 400};
    DrawRecord overlay{.kind = DrawKind::kWorldOverlay};
    DrawRecord other{.kind = DrawKind::kTeamMember};
    // Frames and a drawing hook run before anything waits, so the empty checks show that the
    // circle depends on the pending use and not on time passing.
    client.Frame(16);
    client.Frame(16);
    ui.Fire(HookId::kWindowMessage, &overlay);
    EXPECT_THAT(Calls(kCircle), IsEmpty()) << "nothing waits for the ground yet";
    EXPECT_THAT(Calls("Effect.Draw"), IsEmpty());

    client.Call([&] { return hub->UseItem(kSkillId); });
    client.Frame(16);
    // The circle is advanced by the 16 that the frame was given. The log is emptied next, so that
    // this call does not disturb the check of the drawing.
    EXPECT_THAT(Calls(kCircle), ElementsAre(HasSubstr(", 16)")));
    TakeCalls("");
    EXPECT_EQ(ui.Fire(HookId::kWindowMessage, &other), 0);
    EXPECT_THAT(Calls("Effect."), IsEmpty());
    // Origin plus cursor is 1300, 2400. The picture is drawn from 1150, half of its 300 pixels to
    // the left, and from 2265, which is 135 higher.
    EXPECT_EQ(ui.Fire(HookId::kWindowMessage, &overlay), 0);
    // 300 pixels wide, and seen at an angle: the 64 pixels of the picture are scaled by 4.6875.
    EXPECT_THAT(Calls("Effect."), ElementsAre(HasSubstr("SetScale(\"TX00_00100.eff\", 4.6875"),
                                              "Effect.Draw(\"TX00_00100.eff\", 1150, 2265)"));
}

TEST_F(HubEvents, AnotherModuleHasASkillUsed) {
    // The event is left for others with a 0, although the use has been passed on.
    EXPECT_EQ(client.Send(events::kUseItem, kSkillId), 0);
    EXPECT_THAT(Calls("Event.Send(2600, 1501"), ElementsAre(StartsWith("Event.Send(2600, 1501, 31000101")));
}

TEST_F(HubEvents, NoticesOfTheClientAndTheServer) {
    client.Send(events::kDialogResult, 1, 2);
    client.Send(events::kDialogResult, 1, 3);
    client.Send(events::kDialogResult, 2, 0);
    // Only one of the three results leads to a notice, so both values of the event matter.
    EXPECT_THAT(TakeCalls("InfoSystem.ShowNotice"), SizeIs(1));

    client.Send(events::kStatusNotice, 0, 3188);
    client.Send(events::kStatusNotice, 0, 3189);
    EXPECT_THAT(TakeCalls("Control.SetValue"), ElementsAre(EndsWith(", 209, 1, \"\")")));

    // The second and third messages differ from the first in a single byte each, and only one
    // reminder appears for all three.
    client.Deliver(MessageId{123}, Bytes("0000 09"));
    client.Deliver(MessageId{123}, Bytes("0100 09"));
    client.Deliver(MessageId{123}, Bytes("0000 08"));
    EXPECT_THAT(TakeCalls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(55157, 0)"));

    // 29 and 30 are neighbours, so the number is compared exactly; only 30 opens the dialog.
    EXPECT_EQ(client.Send(events::kSafeLockPassed, 29), 0);
    EXPECT_EQ(client.Send(events::kSafeLockPassed, 30), 1);
    EXPECT_THAT(Calls("UI.OnShowTimeLockDlg"), ElementsAre("UI.OnShowTimeLockDlg(0)"));
}

TEST_F(HubEvents, TheHubsQuestionsAreAnsweredByTheirDialogIds) {
    // More bag slots, through the item lock.
    EXPECT_EQ(Answer(20827, false), 1);
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    EXPECT_EQ(Answer(20827, true), 1);
    EXPECT_THAT(TakeCalls("SafeLock.GuardedSend"),
                ElementsAre(StartsWith("SafeLock.GuardedSend(6, 8, 270106, 1, 4, -1")));

    // The time lock of the cell that the question names, by the low bytes of its values.
    EXPECT_EQ(Answer(54155, false, 1, 7), 0);
    // 0x101 and 0x107 are cut to their low bytes, 01 and 07, and the packet carries them with the
    // slot before the container.
    EXPECT_EQ(Answer(54155, true, 0x101, 0x107), 1);
    EXPECT_THAT(LastGuarded(), StartsWithBytes("29 01 00 07 01"));

    // A question that is not the hub's goes on to the others.
    EXPECT_EQ(Answer(12345, true), 0);
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(HubEvents, GodSkillCellsAreBoughtOnlyForTheCountThatWasOffered) {
    constexpr ContainerId kGodSkillCells{1970};
    // With 4 cells open, cell 5 is the sixth, so the offer is for 6 - 4 = 2 more. That is the 02
    // in the packet at the end.
    item_system.GetContainer(ContainerId::kGodSkillBag)->Resize(4);
    client.Call([&] { hub->SetCurrencyD(1'200'000); });
    ClickCell({kGodSkillCells, 5});
    EXPECT_EQ(Answer(51113, false), 1);
    // The dialog is still the hub's own, hence the 1, but without an offer there is no count to
    // buy. A new click has to make the offer again.
    EXPECT_EQ(Answer(51113, true), 1) << "a no ends the offer";
    EXPECT_THAT(net.sent, IsEmpty());
    ClickCell({kGodSkillCells, 5});
    EXPECT_EQ(Answer(51113, true), 1);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("42 02")));
}

TEST_F(HubEvents, AReservedCellIsUsedOnYesAndReleasedEitherWay) {
    PutInBag(6, potion, ItemRecord().Count(3));
    // The reservation is what the answer acts on: it keeps the cell until the question is settled.
    // Yes uses slot 6 and frees the reserved count.
    ASSERT_TRUE(client.Call([&] { return hub->ReserveCellCount(ContainerId::kBag, 6, 1); }));
    EXPECT_EQ(Answer(51031, true), 1);
    EXPECT_THAT(net.sent, ElementsAre(StartsWithBytes("02 01 06 00 00 000000 05")));
    EXPECT_EQ(ItemAt(BagCell(6))->GetAttribute(ItemAttribute::kReservedCount), 0);

    // Reserving again works because the first answer brought the count back to 0. After the no,
    // the list still holds the one packet from before.
    ASSERT_TRUE(client.Call([&] { return hub->ReserveCellCount(ContainerId::kBag, 6, 1); }));
    EXPECT_EQ(Answer(51029, false), 1);
    EXPECT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(ItemAt(BagCell(6))->GetAttribute(ItemAttribute::kReservedCount), 0);
}

TEST_F(HubEvents, TheServersGrantOpensThePortableStorage) {
    // The same script call gives the purchase dialog before the server's message and the storage
    // itself after it. The message has no body, so its arrival alone is the grant.
    Lua("lua_Item_OpenPortableStorage()");
    EXPECT_THAT(TakeCalls("UI.OnOpenPortableStorageBuyDlg"), SizeIs(1));
    client.Deliver(MessageId::kMainPlayerReload, Bytes());
    Lua("lua_Item_OpenPortableStorage()");
    EXPECT_THAT(Calls("UI.OnOpenPortableStorageBuyDlg"), IsEmpty());
    EXPECT_THAT(Calls("StorageSystem.Open"), SizeIs(1));
}

}  // namespace
}  // namespace orvandel
