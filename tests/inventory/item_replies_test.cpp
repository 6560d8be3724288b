/*
 * Feeds raw server messages about items, money and item attributes to the client and checks the
 * cells, events, notices and interface calls that follow. Most replies begin with a 16-bit result
 * and an operation byte, and what comes after depends on the operation. Operation 0 carries
 * fixed-size sections, which the two builder functions assemble. Many tests send a body that is
 * one or more bytes short, or a number just past its limit, because the handlers must then apply
 * nothing or clamp. The trace is emptied between steps so that each expectation sees the calls of
 * one message.
 */
#include "sdk/modules/equip_suit_system.h"
#include "sdk/records/instance.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using testing::AllOf;

// Ten bytes of head and room for 120 records of 299 bytes: 10 + 120 * 299 = 35890.
constexpr size_t kSectionSize = 35890;

/// A reply of operation 0 whose sections each hold the given records.
Bytes SectionReply(std::initializer_list<std::pair<int, std::vector<Bytes>>> sections) {
    // The reply's head takes four bytes: the 16-bit result, the operation and the number of
    // sections. Tests that patch a reply by hand therefore start counting at byte 4.
    Bytes reply = Bytes().Put16(0).Put8(0).Put8(static_cast<int>(sections.size()));
    for (const auto& [code, records] : sections) {
        Bytes section(kSectionSize);
        section.Set8(0, code).Set8(1, static_cast<int>(records.size()));
        // Record 0 starts at byte 10 of the section and record 1 at byte 309. The section keeps
        // its full size however few records it holds, so the next one always starts kSectionSize
        // further on.
        for (size_t i = 0; i < records.size(); ++i) section.SetBytes(10 + i * 299, records[i]);
        reply.PutBytes(section);
    }
    return reply;
}

class ItemReplies : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(20));
        Start();
    }

    int32_t potion = 0;
};

TEST_F(ItemReplies, AnnouncesTheGainOfAnIdListedTwiceOnce) {
    PutInBag(0, potion, ItemRecord().Count(2));
    client.Deliver(MessageId::kItem,
                   SectionReply({{1,
                                  {Bytes().PutBytes(ItemRecord().ItemId(potion).Slot(0).Count(5).Guid(0x2'0000'0003)),
                                   Bytes().PutBytes(ItemRecord().ItemId(potion).Slot(4).Count(3))}}}));
    // The bag held 2 and now holds 5 + 3 = 8, so the gain is 6. It is summed over both records of
    // the id, and the 2 and 3 before it are the halves of the guid in the first record.
    EXPECT_THAT(Calls("Event.Post(3300, 22"), ElementsAre("Event.Post(3300, 22, 20100001, 2, 3, 6)"));
    EXPECT_THAT(Calls("Event.Send(3300, 21"), SizeIs(1));
    EXPECT_EQ(ItemAt(BagCell(4))->GetAttribute(ItemAttribute::kStackCount), 3);
}

TEST_F(ItemReplies, ClearsACellWithoutAnnouncingAGain) {
    PutInBag(2, potion);
    // A record with item id 0 empties the slot that it names.
    client.Deliver(MessageId::kItem, SectionReply({{1, {Bytes().PutBytes(ItemRecord().ItemId(0).Slot(2))}}}));
    EXPECT_EQ(ItemAt(BagCell(2)), nullptr);
    EXPECT_THAT(Calls("Event.Post(3300, 22"), IsEmpty());
}

TEST_F(ItemReplies, WarnsOfAWornItemsDurabilityOnceItFallsToATenth) {
    const int32_t sword = Define(Equipment(10100001).Position(5));
    struct Case {
        int32_t held;
        int32_t sent;
        std::vector<std::string> shown;
    };
    // The limit is a tenth of 10000, so 1000. Falling from 1200 to 900 crosses it and 1001 does
    // not. An item already at 1000 was past the limit before, so it brings no second warning.
    // Reaching 0 crosses it too and adds the notice and the event for a broken item.
    const Case cases[] = {
        {.held = 1200, .sent = 900, .shown = {"RemindSystem.ShowMessage(20009, 0)"}},
        {.held = 1200, .sent = 1001, .shown = {}},
        {.held = 1000, .sent = 900, .shown = {}},
        {.held = 1200,
         .sent = 0,
         .shown = {"RemindSystem.ShowMessage(20009, 0)", "RemindSystem.ShowMessage(20010, 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " to " << c.sent);
        // Each case puts the item back with its starting durability, and the reply repeats its
        // guid so that it updates this same item. The trace is cleared afterwards, so the put
        // itself is not counted.
        const uint64_t guid =
            Put({ContainerId::kEquipped, 5}, sword, EquipRecord().Durability(c.held, 10000)).GetGuid();
        client.trace.Clear();
        client.Deliver(
            MessageId::kItem,
            SectionReply(
                {{30, {Bytes().PutBytes(EquipRecord().ItemId(sword).Slot(5).Guid(guid).Durability(c.sent, 10000))}}}));
        EXPECT_THAT(Calls("RemindSystem"), testing::ElementsAreArray(c.shown));
        EXPECT_THAT(Calls("Event.Send(3300, 10"), SizeIs(c.sent == 0 ? 1 : 0));
        EXPECT_THAT(Calls("Looks"), IsEmpty());
    }
}

TEST_F(ItemReplies, ReportsAWornItemExpiredWithAThousandSecondsLeft) {
    const int32_t sword = Define(Equipment(10100001).Position(5));
    // The limit is inclusive: 1000 seconds left counts as expired, 1001 does not.
    for (const int32_t seconds_left : {1000, 1001}) {
        const uint64_t guid = Put({ContainerId::kEquipped, 5}, sword).GetGuid();
        client.trace.Clear();
        client.Deliver(
            MessageId::kItem,
            SectionReply(
                {{30, {Bytes().PutBytes(EquipRecord().ItemId(sword).Slot(5).Guid(guid).TimeLimit(1, seconds_left))}}}));
        EXPECT_THAT(Calls("Event.Send(3300, 3,"), SizeIs(seconds_left <= 1000 ? 1 : 0)) << seconds_left;
    }
}

TEST_F(ItemReplies, ChangesNothingForAShortReply) {
    Bytes reply = SectionReply({{1, {Bytes().PutBytes(ItemRecord().ItemId(potion).Slot(2))}}});
    // One byte is missing from the only section. The record near its start is complete, but it
    // must not be applied; the closing event 12 is still posted.
    client.Deliver(MessageId::kItem, ByteView(reply).Sub(0, 4 + kSectionSize - 1));
    EXPECT_EQ(ItemAt(BagCell(2)), nullptr);
    EXPECT_THAT(Calls("Event.Send(3300, 21"), IsEmpty());
    EXPECT_THAT(Calls("Event.Post(3300, 12"), SizeIs(1));
}

TEST_F(ItemReplies, SetsTheBagSizeWithinItsBounds) {
    // 121 is over the limit of 120, so the size is clamped and logged, while the 9 behind it is
    // passed on unchanged. A size of 23, sent below, is too small and changes nothing in the
    // interface.
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(11).Put32(121).Put32(9));
    EXPECT_THAT(Calls("SystemLog.Write"), ElementsAre(HasSubstr("287")));
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), ElementsAre("UI.OnSetBagSlotCount(120, 9, 120)"));
    TakeCalls("");
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(11).Put32(23).Put32(9));
    EXPECT_THAT(Calls("UI."), IsEmpty());
}

TEST_F(ItemReplies, SetsTheGodSkillBagSizeWithinItsBounds) {
    IItemContainer* god_skills = item_system.GetContainer(ContainerId::kGodSkillBag);
    god_skills->Resize(6);
    // The first 13 is the operation in hexadecimal and the byte behind it the size. 3 is refused
    // and leaves the 6 cells, 0a gives 10, and 13, which is 19, is clamped to 18 and logged.
    client.Deliver(MessageId::kItem, Bytes("0000 13 03"));
    EXPECT_EQ(god_skills->GetCount(), 6);
    client.Deliver(MessageId::kItem, Bytes("0000 13 0a"));
    EXPECT_EQ(god_skills->GetCount(), 10);
    EXPECT_THAT(Calls("SystemLog.Write"), IsEmpty());
    client.Deliver(MessageId::kItem, Bytes("0000 13 13"));
    EXPECT_EQ(god_skills->GetCount(), 18);
    EXPECT_THAT(Calls("SystemLog.Write"), ElementsAre(HasSubstr("302")));
}

TEST_F(ItemReplies, AppliesNoSizeOrRentThatTheReplyCutsShort) {
    IItemContainer* god_skills = item_system.GetContainer(ContainerId::kGodSkillBag);
    god_skills->Resize(6);
    for (const char* reply : {"0000 0b 79000000 090000", "0000 0a 00000000 00659f", "0000 13"}) {
        SCOPED_TRACE(reply);
        client.Deliver(MessageId::kItem, Bytes(reply));
        EXPECT_THAT(TakeCalls(""),
                    Not(Contains(AnyOf(StartsWith("UI."), StartsWith("StorageSystem."), StartsWith("SystemLog.")))));
    }
    EXPECT_EQ(god_skills->GetCount(), 6);
}

TEST_F(ItemReplies, ASuccessCutShortOfWhatItCarriesIsNoReplyAtAll) {
    // With something worn in position 18, operation 17 would have an item to act on, so silence
    // for its cut reply comes from the missing byte and not from an empty cell.
    Put({ContainerId::kEquipped, 18}, Define(Equipment(10100018).Position(18)), EquipRecord());
    TakeCalls("");
    for (const char* reply : {"0000 0b 79000000 090000", "0000 0a 00000000 00659f", "0000 13", "0000 11 58"}) {
        SCOPED_TRACE(reply);
        client.Deliver(MessageId::kItem, Bytes(reply));
        EXPECT_THAT(TakeCalls(""), IsEmpty());
    }
    // A reply of operation 1 is rebuilt whatever its result, so its inner reply must be whole for any result.
    const Bytes inner[] = {
        Bytes().Put16(7).Put8(1).PutZeros(7),
        Bytes().Put16(0).Put8(1).PutZeros(7).Put8(1).PutZeros(13),
        Bytes().Put16(7).Put8(1).PutZeros(7).Put8(2).Put16(4).Put8(9).PutZeros(19),
        Bytes().Put16(0).Put8(1).PutZeros(7).Put8(2).Put16(0).Put8(9).PutZeros(94),
    };
    // The first of these ends before the kind at byte 10. The second is 24 bytes long, so it lacks
    // the operation at byte 24. The last two stop within the data behind their inner operation,
    // one with a failed and one with a successful inner result.
    for (const Bytes& reply : inner) {
        client.Deliver(MessageId::kItem, reply);
        EXPECT_THAT(TakeCalls(""), IsEmpty()) << reply.size();
    }
}

TEST_F(ItemReplies, FailedPurchasesShowTheirOwnNoticeInsteadOfTheResult) {
    // Operations 11, 13 and 19 fail here with result 5. Their own notice replaces both the general
    // message for the result and event 12.
    for (const char* failed : {"0500 0b", "0500 0d", "0500 13"}) {
        SCOPED_TRACE(failed);
        client.Deliver(MessageId::kItem, Bytes(failed));
        EXPECT_THAT(TakeCalls(""),
                    AllOf(Contains(StartsWith("InfoSystem.ShowNotice")), Not(Contains(StartsWith("RemindSystem"))),
                          Not(Contains(StartsWith("Event.Post(3300, 12")))));
    }
}

TEST_F(ItemReplies, ARentedStorageOpensForItsNewTime) {
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(10).Put32(0).Put32(1'700'000'000));
    EXPECT_THAT(Calls("StorageSystem."),
                ElementsAre("StorageSystem.SetExpiry(1700000000)", "StorageSystem.Open(1700000000)"));
}

TEST_F(ItemReplies, AppliesNoSuccessTooShortForItsNumbers) {
    IItemContainer* god_skills = item_system.GetContainer(ContainerId::kGodSkillBag);
    god_skills->Resize(6);
    // The sizes and times are acceptable in themselves, such as 0x78 = 120 for the bag, so it is
    // only the missing last byte that stops them. The whole reply below shows that a complete one
    // is applied.
    for (const char* reply : {"0000 0a 00000000 00e1f5", "0000 0b 78000000 090000", "0000 13", "0000 11 58"}) {
        client.trace.Clear();
        client.Deliver(MessageId::kItem, Bytes(std::string_view(reply)));
        EXPECT_THAT(Calls(""), IsEmpty()) << reply << ", which is no reply at all";
    }
    EXPECT_EQ(god_skills->GetCount(), 6);
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(11).Put32(121).Put32(9));
    EXPECT_THAT(Calls("UI.OnSetBagSlotCount"), ElementsAre("UI.OnSetBagSlotCount(120, 9, 120)"))
        << "a whole one keeps the bonus that it brings";
}

TEST_F(ItemReplies, AMountReplyIsPassedOnWhateverItsResult) {
    // Result 7 is a failure, yet the mount event is sent. The message for the result and event 12
    // follow as for other failures.
    client.Deliver(MessageId::kItem, Bytes("0700 03 aa"));
    EXPECT_THAT(Calls("Event.Send(3700, 2"), SizeIs(1));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(7, 0)"));
    EXPECT_THAT(Calls("Event.Post(3300, 12"), SizeIs(1));
}

TEST_F(ItemReplies, AnInterruptingResultTakesThePlayerOutOfWhatSheIsDoing) {
    // The value held by the busy state, 66, is what the event reports before the state is removed
    // and state 18 is requested.
    player.states.states[PlayerState{27}].values[0] = 66;
    client.Deliver(MessageId::kItem, Bytes().Put16(20703).Put8(5));
    EXPECT_THAT(Calls("Event.Send(2600, 1806"), ElementsAre("Event.Send(2600, 1806, 66, 1)"));
    EXPECT_FALSE(player.states.HasState(PlayerState{27}));
    EXPECT_THAT(Calls("States.RequestState"), ElementsAre("States.RequestState(18, 0, 0, 0, 0)"));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20703, 0)"));

    // Operation 12 does so for any failure; a busy state without a value tells the manager nothing.
    TakeCalls("");
    player.states.states[PlayerState{27}];
    client.Deliver(MessageId::kItem, Bytes().Put16(4).Put8(12));
    EXPECT_THAT(Calls("Event.Send(2600, 1806"), IsEmpty());
    EXPECT_FALSE(player.states.HasState(PlayerState{27}));
}

TEST_F(ItemReplies, AHeadDecorationIsTakenOffAndPutOnAroundItsNewBlock) {
    const int32_t crown = Define(Equipment(10100018).Position(18));
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(17).Put16(600));
    EXPECT_THAT(TakeCalls("Event.Send(3300, 8"), IsEmpty()) << "nothing is worn on the head";
    Put({ContainerId::kEquipped, 18}, crown, EquipRecord());
    // 599 and 600 lie on either side of a limit. Both take the item off, read the new block and
    // put the item on again, but the actor is told of the equipped item just from 600 on.
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(17).Put16(599));
    EXPECT_THAT(Calls(""),
                AllOf(Contains("Event.Send(3300, 8, *, 0, 0, 1)"), Contains(StartsWith("InfoSystem.TakeRecordBlock")),
                      Contains("Event.Send(3300, 8, *, 1, 0, 1)")));
    EXPECT_THAT(TakeCalls("Actor.NoteEquipItem"), IsEmpty());
    client.Deliver(MessageId::kItem, Bytes().Put16(0).Put8(17).Put16(600));
    EXPECT_THAT(Calls("Actor.NoteEquipItem"), ElementsAre("Actor.NoteEquipItem(10100018)"));
}

TEST_F(ItemReplies, ShowsOnlyTheNoticeOfAFailedRent) {
    client.Deliver(MessageId::kItem, Bytes().Put16(5).Put8(10).Put32(0).Put32(0));
    EXPECT_THAT(Calls("InfoSystem.ShowNotice"), SizeIs(1));
    EXPECT_THAT(Calls("RemindSystem"), IsEmpty());
    EXPECT_THAT(Calls("Event.Post(3300, 12"), IsEmpty());
}

TEST_F(ItemReplies, RebuildsATeleportReplyAndKeepsItsInnerFailure) {
    // The outer result is 7, the kind at byte 10 is 2, and the inner result at byte 11 is 4. While
    // the inner result is a failure, the outer 7 is not shown as a message.
    Bytes reply = Bytes().Put16(7).Put8(1).PutZeros(7).Put8(2).Put16(4).Put8(9);
    reply.PutZeros(100);
    client.Deliver(MessageId::kItem, reply);
    EXPECT_THAT(Calls("Event.Send(2700, 26"), SizeIs(1));
    EXPECT_THAT(Calls("RemindSystem"), IsEmpty());

    // With the inner result set to 0, the outer result 7 is shown.
    reply.Set16(11, 0);
    TakeCalls("");
    client.Deliver(MessageId::kItem, reply);
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(7, 0)"));
}

TEST_F(ItemReplies, RebuildsEachWrappedReplyAsTheMessageOfItsKind) {
    // Three numbers from byte 11 and the operation at 24; or an inner result at 11, its operation at 13 and its data.
    const Bytes numbers = Bytes("0700 01 00000000000000 01 65000000 66000000 67000000 00 55");
    // Kind 3 carries the same numbers as kind 1 but becomes message 14, which has four zero bytes
    // between the operation and the numbers.
    Bytes town = numbers;
    town.Set8(10, 3);
    Bytes inner_success = Bytes().Put16(0).Put8(1).PutZeros(7).Put8(4).Put16(0).Put8(0x44).PutZeros(4);
    inner_success.PutBytes(Bytes("a1a2a3")).PutZeros(345);
    Bytes inner_failure = Bytes().Put16(0).Put8(1).PutZeros(7).Put8(8).Put16(5).Put8(0x44);
    inner_failure.PutBytes(Bytes("c1c2c3")).PutZeros(18);
    const struct {
        Bytes reply;
        int message;
        std::string rebuilt;
    } cases[] = {
        {numbers, 26, "0700 55 65000000 66000000 67000000 00"},
        {town, 14, "0700 55 00000000 65000000 66000000 67000000 00"},
        {inner_success, 14, "0000 44 00000000 a1a2a3 00"},
        {inner_failure, 13, "0500 44 c1c2c3 00"},
    };
    std::vector<uint8_t> rebuilt;
    int rebuilt_as = 0;
    for (const int message : {26, 14, 13}) {
        // The observer copies the body while the event is being handled. The message number is
        // captured by value because the loop variable changes with each registration.
        client.dispatcher.Observe(events::ServerMessage(MessageId{message}), [&, message](const HostEvent& event) {
            const auto* body = event.p1.As<const uint8_t>();
            rebuilt.assign(body, body + event.body_size);
            rebuilt_as = message;
        });
    }
    for (const auto& c : cases) {
        // Without this, a case that rebuilds nothing could pass on the bytes of the one before it.
        rebuilt.clear();
        client.Deliver(MessageId::kItem, c.reply);
        EXPECT_EQ(rebuilt_as, c.message);
        EXPECT_THAT(rebuilt, StartsWithBytes(c.rebuilt.c_str())) << c.message;
        EXPECT_EQ(rebuilt.size(), 143564U);
    }
}

TEST_F(ItemReplies, ShowsTheMoneyGainedInItsOrder) {
    // The body is the player's id and four amounts. GetCurrencyC returns the first of them, 30,
    // and each amount that rose from 0 gets its own text.
    client.Deliver(MessageId::kMoney, Bytes().Put32(1).Put32(30).Put32(10).Put32(20).Put32(40));
    EXPECT_THAT(Calls("RemindSystem.ShowText"),
                ElementsAre(HasSubstr("20416"), HasSubstr("20419"), HasSubstr("20420"), HasSubstr("20421")));
    EXPECT_THAT(Calls("UI.OnUpdateValue"), ElementsAre("UI.OnUpdateValue(0)", "UI.OnUpdateValue(1)"));
    EXPECT_EQ(hub->GetCurrencyC(), 30);

    TakeCalls("");
    // The amounts are new totals, not differences. All four fall, so no gain is shown, but the
    // interface is still refreshed.
    client.Deliver(MessageId::kMoney, Bytes().Put32(1).Put32(3).Put32(1).Put32(2).Put32(4));
    EXPECT_THAT(Calls("RemindSystem"), IsEmpty());
    EXPECT_THAT(Calls("UI.OnUpdateValue"), SizeIs(2));
}

TEST_F(ItemReplies, TakesNoMoneyUpdateCutShortOrOfAnotherPlayer) {
    const Bytes whole = Bytes().Put32(1).Put32(30).Put32(10).Put32(20).Put32(40);
    // One update is 19 bytes long instead of 20, the other is whole but addressed to player 2.
    const Bytes updates[] = {Bytes().PutBytes(ByteView(whole).Sub(0, 19)), Bytes(whole).Set32(0, 2)};
    for (const Bytes& update : updates) {
        client.Deliver(MessageId::kMoney, update);
        EXPECT_THAT(Calls("RemindSystem"), IsEmpty()) << update.size();
        EXPECT_THAT(Calls("UI.OnUpdateValue"), IsEmpty()) << update.size();
        EXPECT_EQ(hub->GetCurrencyC(), 0) << update.size();
    }
    client.Deliver(MessageId::kMoney, whole);
    EXPECT_EQ(hub->GetCurrencyC(), 30) << "the whole update of the player's own money";
}

TEST_F(ItemReplies, AppliesAttributeChangesUntilACellIsEmpty) {
    IHostItem& item = PutInBag(3, potion);
    // A change is 30 bytes: five of head, with the slot at byte 2 and the number of attributes at
    // byte 4, then five per attribute, one for its code and four for its value. This one sets
    // attribute 1 to 1 and attribute 102 to 50 in slot 3.
    Bytes change = Bytes().Put8(1).Put8(0).Put8(3).Put8(0).Put8(2).Put8(1).Put32(1).Put8(102).Put32(50);
    change.PutZeros(30 - change.size());
    Bytes body = Bytes().Put8(2).PutBytes(change).PutBytes(change);
    // The second change starts at byte 31, so this points its slot, at byte 33, to the empty cell
    // 9. It therefore adds no event to the two of the first change.
    body.Set8(1 + 30 + 2, 9);
    client.Deliver(MessageId::kItemAttributes, body);

    EXPECT_EQ(ItemInstanceRecord(item.GetInstanceRecord()).BoundByte(), 1);
    const auto sent = Calls("Event.Send(3300, 27");
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[0], "Event.Send(3300, 27, *, *, 1, 1)");
    EXPECT_EQ(sent[1], "Event.Send(3300, 27, *, *, 102)");
}

TEST_F(ItemReplies, MeasuresAReserveChangeOfAnHpMpBeadFromWhatTheReserveHeld) {
    const int32_t bead = Define(Consumable(20200001).Type(':', 262));
    // These are the starting amounts of reserve entries 1 and 3. Attribute 102 goes from 30 to 50
    // and is reported as 20; attribute 104 goes from 10 to -5 and is reported as -15. For an item
    // that is no bead, the event for 102 carries no difference.
    IHostItem& item = PutInBag(3, bead, ItemRecord().Set32(53, 30).Set32(73, 10));
    Bytes change = Bytes().Put8(1).Put8(0).Put8(3).Put8(0).Put8(2).Put8(102).Put32(50).Put8(104).Put32(-5);
    change.PutZeros(30 - change.size());
    client.Deliver(MessageId::kItemAttributes, Bytes().Put8(1).PutBytes(change));

    const Entries<BeadReserve> reserves = BeadReserve::AllOf(ItemInstanceRecord(item.GetInstanceRecord()));
    EXPECT_EQ(reserves[1].Current(), 50);
    EXPECT_EQ(reserves[3].Current(), -5);
    EXPECT_THAT(Calls("Event.Send(3300, 27"),
                ElementsAre("Event.Send(3300, 27, *, *, 102, 20)", "Event.Send(3300, 27, *, *, 104, -15)"));
}

TEST_F(ItemReplies, AppliesNoAttributeChangeOfAShortBody) {
    IHostItem& item = PutInBag(3, potion);
    Bytes change = Bytes().Put8(1).Put8(0).Put8(3).Put8(0).Put8(1).Put8(1).Put32(1);
    change.PutZeros(30 - change.size());
    const Bytes body = Bytes().Put8(2).PutBytes(change).PutBytes(change);
    // The head announces two changes and the last byte of the second is missing. The first change
    // is complete but must not be applied either.
    client.Deliver(MessageId::kItemAttributes, ByteView(body).Sub(0, body.size() - 1));
    EXPECT_EQ(ItemInstanceRecord(item.GetInstanceRecord()).BoundByte(), 0);
    EXPECT_THAT(Calls("Event.Send(3300, 27"), IsEmpty());
}

TEST_F(ItemReplies, MeasuresABoundChangeFromTheSignedByteItLeft) {
    IHostItem& item = PutInBag(3, potion);
    // 200 is kept as the byte 0xc8, which the next change reads back as -56.
    Bytes change = Bytes().Put8(1).Put8(0).Put8(3).Put8(0).Put8(1).Put8(1).Put32(200);
    change.PutZeros(30 - change.size());
    const Bytes body = Bytes().Put8(1).PutBytes(change);
    client.Deliver(MessageId::kItemAttributes, body);
    // The same value again still reports a change, 200 - (-56) = 256, because the difference is
    // taken from the signed byte.
    client.Deliver(MessageId::kItemAttributes, body);

    EXPECT_EQ(ItemInstanceRecord(item.GetInstanceRecord()).BoundByte(), -56);
    EXPECT_THAT(Calls("Event.Send(3300, 27"),
                ElementsAre("Event.Send(3300, 27, *, *, 1, 200)", "Event.Send(3300, 27, *, *, 1, 256)"));
}

/// The notices that go to one module by its id, which only a module that is there can be sent.
class ModuleNotices : public ItemTest {};

TEST_F(ModuleNotices, NewPetsAndPetSkillsAreToldToNoModuleWithoutThePetModule) {
    Bytes reply = SectionReply({{33, {}}, {36, {}}});
    // The section lists are empty, so the count at byte 1 of each section and a 5 in its data are
    // written directly, at byte 20 in section 33 and byte 12 in section 36.
    reply.Set8(4 + 1, 1).Set32(4 + 20, 5).Set8(4 + kSectionSize + 1, 1).Set32(4 + kSectionSize + 12, 5);
    client.LeaveOut(keys::kPetSystem);
    Start();
    client.Deliver(MessageId::kItem, reply);
    EXPECT_THAT(Calls("Event.SendTo"), IsEmpty());
}

TEST_F(ModuleNotices, NewPetsAndPetSkillsAreToldToThePetModuleThatIsThere) {
    Bytes reply = SectionReply({{33, {}}, {36, {}}});
    reply.Set8(4 + 1, 1).Set32(4 + 20, 5).Set8(4 + kSectionSize + 1, 1).Set32(4 + kSectionSize + 12, 5);
    Start();
    client.Deliver(MessageId::kItem, reply);
    // The last number tells the sections apart: 3 for section 33 and 5 for section 36.
    EXPECT_THAT(Calls("Event.SendTo"), ElementsAre("Event.SendTo(2900, 9, 3)", "Event.SendTo(2900, 9, 5)"));
}

TEST_F(ModuleNotices, AnEquipmentPressIsToldOnlyToAModuleThatIsThere) {
    const int32_t sword = Define(Equipment(10100001).Position(5));
    Start();
    PutInBag(4, sword);
    PressCell(BagCell(4));
    EXPECT_THAT(Calls("Event.SendTo"), IsEmpty());
}

TEST_F(ModuleNotices, AnEquipmentPressIsToldToTheModuleThatIsThere) {
    const int32_t sword = Define(Equipment(10100001).Position(5));
    // Naming the extra module here is the one difference from the test above, so the notice
    // depends on the module and not on the press.
    Start({"CreateEquipOther"});
    PutInBag(4, sword);
    PressCell(BagCell(4));
    EXPECT_THAT(Calls("Event.SendTo"), ElementsAre("Event.SendTo(2600, 1804)"));
}

/// A reply of operation 0 with one shortcut section of the given {cell, type, value} entries.
Bytes ShortcutReply(std::initializer_list<std::tuple<int, int, int32_t>> entries) {
    // A shortcut section has just two bytes of head, code 5 and the count, and then entries of six
    // bytes: cell, type and a 32-bit value. The first entry is at byte 2 and the second at byte 8.
    Bytes section(kSectionSize);
    section.Set8(0, 5).Set8(1, static_cast<int>(entries.size()));
    size_t at = 2;
    for (const auto& [cell, type, value] : entries) {
        section.Set8(at, cell).Set8(at + 1, type).Set32(at + 2, value);
        at += 6;
    }
    return Bytes().Put16(0).Put8(0).Put8(1).PutBytes(section);
}

class ShortcutReplies : public ItemTest {
protected:
    void SetUp() override {
        potion = Define(Consumable(20100001).StackLimit(20));
        Start({"CreateEquipSuit"});
    }

    IHostItem* Shortcut(int32_t cell) { return ItemAt({ContainerId::kShortcutBar, cell}); }

    int32_t potion = 0;
};

TEST_F(ShortcutReplies, FillsTheBarByTheKindOfEachEntry) {
    PutInBag(0, potion, ItemRecord().Count(5));
    PutInBag(7, potion, ItemRecord().Count(4));
    Put({ContainerId::kShortcutBar, 0}, potion);
    IEquipSuitSystem* presets = client.Find(keys::kEquipSuitSystem);
    // Type 0 clears cell 0. Type 1 places an item that counts the bag's stacks, 5 + 4 = 9, whereas
    // type 5 places the same item without a count. Type 41 places no item that is checked here,
    // but ties preset 2 to key 3.
    client.Deliver(MessageId::kItem,
                   ShortcutReply({{0, 0, 0}, {1, 1, potion}, {2, 5, potion}, {3, 41, 2}, {40, 1, potion}}));
    EXPECT_EQ(Shortcut(0), nullptr);
    ASSERT_NE(Shortcut(1), nullptr);
    EXPECT_EQ(Shortcut(1)->GetAttribute(ItemAttribute::kStackCount), 9);
    EXPECT_EQ(Shortcut(1)->GetAttribute(ItemAttribute::kCountedIn), 1);
    ASSERT_NE(Shortcut(2), nullptr);
    EXPECT_EQ(Shortcut(2)->GetAttribute(ItemAttribute::kStackCount), 0);
    EXPECT_EQ(Shortcut(2)->GetAttribute(ItemAttribute::kCountedIn), 0);
    EXPECT_EQ(presets->FindPresetByKey(3), 2);
}

}  // namespace
}  // namespace orvandel
