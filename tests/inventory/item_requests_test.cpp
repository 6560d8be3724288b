/*
 * Checks the bytes that the item request builders write and the route each message takes out of
 * the client. The fixture starts a client, binds its services and makes the builders. A test then
 * calls them and reads what the fakes recorded: net.sent for messages that leave directly,
 * safe_lock.guarded for those handed to the item lock, and the call trace for notices and queries.
 * Tests also change the fixture's services, player and actors between calls, so the order of steps
 * inside a test matters.
 */
#include "inventory/requests/item_requests.h"

#include <functional>
#include <optional>

#include "inventory/hub/services.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

using inventory::ItemRequests;
using inventory::ShortcutSource;

// Storage pages are separate container ids, so the caller names the page through the id. In most
// forms ids 24 to 27 go out as container 2a with page 0 to 3, and id 41 goes out as 27 with page
// 2.
constexpr Cell StorageCell(ContainerId id, int32_t slot) {
    return {id, slot};
}

/// The request builders, on the services of a started client.
class ItemRequestTest : public ItemTest {
protected:
    // The services can be bound only after Start, and the builders need both the hub and those
    // services. The cast to a reference throws if the hub is no IModule, which fails the test here
    // instead of later.
    void SetUp() override {
        Start();
        services = inventory::Services::Bind(&client.kernel);
        requests.emplace(dynamic_cast<IModule&>(*hub), services);
        // Drops the calls recorded during start-up, so that the call counts in the tests cover
        // only their own requests.
        client.trace.Clear();
    }

    /// The first bytes of the only message that left by any route.
    std::string OnlyMessage() {
        // The lock's list is read only if nothing left directly. The count check below does not
        // stop the test, so an empty result is still handled, and with several messages the last
        // one is returned.
        const std::vector<host::SentMessage>& sent = net.sent.empty() ? safe_lock.guarded : net.sent;
        EXPECT_EQ(net.sent.size() + safe_lock.guarded.size(), 1U);
        return sent.empty() ? "" : host::Hex(ByteView(sent.back()).Sub(0, 40));
    }

    // Both routes must be looked at, since a guarded request never shows up in net.sent.
    bool NothingSent() const { return net.sent.empty() && safe_lock.guarded.empty(); }

    // Tests set pointers in here to null after the builders are made and expect the builders to
    // notice, so they must work on this object and not on a copy. Declared before the builders, it
    // also outlives them.
    inventory::Services services;
    /// Made once the hub exists, which raises the cast notice.
    std::optional<ItemRequests> requests;
};

// One row of the table below: a request, the message id it must carry and how its bytes must
// begin.
struct Form {
    const char* name;
    // Takes the builders as const, so only their const methods can be put in the table.
    std::function<void(const ItemRequests&)> send;
    MessageId message;
    // Hex of the leading bytes only, with spaces for the reader. Bytes after this prefix are not
    // compared.
    const char* bytes;
};

TEST_F(ItemRequestTest, WritesEachFormOfTheSender) {
    // Numbers are little-endian: 20100001 is 0x0132b3a1 and goes out as a1b33201. A move writes
    // both containers, then both pages, then both slots, so page 24 slot 1 to page 25 slot 1 gives
    // 2a 2a, 00 01, 01 01 and then the count.
    const Form forms[] = {
        {"zero", [](auto& r) { r.SendZero(0x01020304); }, MessageId::kItem, "00 04030201"},
        {"plain use, bag", [](auto& r) { r.SendPlainUse(BagCell(3), 0, 0); }, MessageId::kItem,
         "02 01 03 00 00 000000 00 00"},
        {"plain use, second storage page", [](auto& r) { r.SendPlainUse(StorageCell(ContainerId{25}, 7), 9, 5); },
         MessageId::kItem, "02 2a 07 01 00 000000 05 00"},
        {"plain use, unpaged keeps the page",
         [](auto& r) {
             // Container 8 has no page of its own, so the passed 4 is written. In the row above,
             // container 25 overrules the passed 9 with its own page 1.
             r.SendPlainUse({ContainerId{8}, 2}, 4, 0);
         },
         MessageId::kItem, "02 08 02 04 00 000000 00 00"},
        {"use with a value", [](auto& r) { r.SendUseWithValue(BagCell(4), 0x0a0b0c0d); }, MessageId::kItem,
         "02 01 04 00 00 000000 06 0d0c0b0a"},
        {"use on a mount cell",
         [](auto& r) {
             // Cells of the mount panel go out with page 02 whatever page is passed: kNoPage here,
             // 255 in the expired mount row.
             r.SendUseOnCell(BagCell(5), {ContainerId::kMountPanel, 1}, ItemRequests::kNoPage);
         },
         MessageId::kItem, "02 01 05 ff 00 000000 05 2b020101"},
        {"use on a pet cell with its page",
         [](auto& r) {
             r.SendUseOnCell(BagCell(5), {ContainerId::kPets, 2}, 3);
         },
         MessageId::kItem, "02 01 05 ff 00 000000 05 21030201"},
        {"use on the mount's cell",
         [](auto& r) {
             // The second argument is written first: slot 2 stands in the first group and slot 6
             // in the second. The page -1 becomes ff in both.
             r.SendUseOnMount({ContainerId::kShortcutBar, 6}, {ContainerId::kEquipped, 2}, -1);
         },
         MessageId::kItem, "3a 1eff0201 05ff0601"},
        {"equip from the third storage page", [](auto& r) { r.SendEquip(StorageCell(ContainerId{26}, 4), 5); },
         MessageId::kItem, "03 2a 04 02 05 00"},
        {"equip from the bag", [](auto& r) { r.SendEquip(BagCell(4), 5); }, MessageId::kItem, "03 01 04 ff 05 00"},
        {"take off into a storage page", [](auto& r) { r.SendUnequip(StorageCell(ContainerId{27}, 9), 3); },
         MessageId::kItem, "04 2a 09 03 03 00"},
        {"take off into the bag", [](auto& r) { r.SendUnequip(BagCell(9), 3); }, MessageId::kItem, "04 01 09 ff 03 00"},
        {"move between storage pages",
         [](auto& r) { r.SendMove(StorageCell(ContainerId{24}, 1), StorageCell(ContainerId{25}, 1), 3); },
         MessageId::kItem, "07 2a 2a 00 01 01 01 03000000"},
        {"move into the rented storage", [](auto& r) { r.SendMove(BagCell(2), StorageCell(ContainerId{41}, 8), 1); },
         MessageId::kItem, "07 01 27 00 02 02 08 01000000"},
        {"shortcut of a bag item", [](auto& r) { r.SendSetShortcut(0, ContainerId::kBag, 4, 20100001); },
         MessageId::kItem, "05 04 01 a1b33201"},
        {"shortcut of a mount", [](auto& r) { r.SendSetShortcut(3, ContainerId::kMounts, 4, 7); }, MessageId::kItem,
         "05 04 2e 07000000"},
        {"shortcut from a storage page", [](auto& r) { r.SendSetShortcut(0, ContainerId{26}, 1, 7); }, MessageId::kItem,
         "05 01 2a 07000000"},
        {"shortcut without the paging rule", [](auto& r) { r.SendSetShortcut(100, ContainerId{26}, 1, 7); },
         MessageId::kItem, "05 01 1a 07000000"},
        {"shortcut of a skill from its window", [](auto& r) { r.SendSetShortcut(0, ContainerId{66}, 2, 31000101); },
         MessageId::kItem, "05 02 0a 2506d901"},
        {"shortcut of a skill", [](auto& r) { r.SendSetShortcut(ShortcutSource::kSkill, 0, 371002); }, MessageId::kItem,
         "05 00 0a 3aa90500"},
        {"clear a shortcut", [](auto& r) { r.SendClearShortcut(12); }, MessageId::kItem, "06 0c"},
        {"move a shortcut", [](auto& r) { r.SendMoveShortcut(2, 9); }, MessageId::kItem, "20 02 09"},
        {"report an expired shortcut",
         [](auto& r) {
             r.SendReportExpired({ContainerId::kShortcutBar, 3}, 255);
         },
         MessageId::kItem, "19 05 ff 03 01"},
        {"report an expired mount",
         [](auto& r) {
             r.SendReportExpired({ContainerId::kMountPanel, 0}, 255);
         },
         MessageId::kItem, "19 2b 02 00 01"},
        {"storage pages keep their id for the server-code rule",
         [](auto& r) { r.SendReportExpired(StorageCell(ContainerId{24}, 5), 255); }, MessageId::kItem,
         "19 18 ff 05 01"},
        {"god-skill bag cells", [](auto& r) { r.SendBuyGodSkillBagCells(14); }, MessageId::kItem, "42 0e"},
        {"slots of the second kind", [](auto& r) { r.SendBuySecondSlots(6); }, MessageId::kItem, "27 02 06"},
        {"the cast is left", [](auto& r) { r.SendCastBreak(); }, MessageId::kActor, "01 01"},
        {"the name check", [](auto& r) { r.SendNameCheck("Abc"); }, MessageId::kRename,
         "41626300 00000000 00000000 00000000 00000000 00000000 00000000 00000000"},
        {"the service item", [](auto& r) { r.SendServiceItem(0x3344, 7); }, MessageId::kNpcService,
         "64 44330000 7b 09 01ff0701"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // Cleared for each row so that the size check counts this row alone. The lock's list is
        // left to grow, which lets the check after the loop cover all rows.
        net.sent.clear();
        form.send(*requests);
        // Ends the whole test on failure, because back() on an empty list would be undefined.
        ASSERT_THAT(net.sent, SizeIs(1));
        EXPECT_EQ(net.sent.back().id, form.message);
        EXPECT_THAT(net.sent.back(), StartsWithBytes(form.bytes));
    }
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
}

TEST_F(ItemRequestTest, LeavesTheGuardedFormsToTheItemLock) {
    requests->SendDrop(BagCell(6), 0, 2, ItemRequests::kAnyPlace);
    requests->SendTimeLock(StorageCell(ContainerId{24}, 2));
    requests->SendTimeUnlock({ContainerId::kEquipped, 4});
    requests->SendBuyBagSlots(6);
    requests->SendBuyPortableStorage(30);
    requests->SendRename(4, "Abc");

    // Must hold before the entries are read by index.
    ASSERT_THAT(safe_lock.guarded, SizeIs(6));
    EXPECT_THAT(safe_lock.guarded[0], StartsWithBytes("01 01 00 06 02 ffffffff ffffffff"));
    EXPECT_THAT(safe_lock.guarded[1], StartsWithBytes("29 2a 00 02 01"));
    EXPECT_THAT(safe_lock.guarded[2], StartsWithBytes("2b 03 00 04 01"));
    EXPECT_THAT(safe_lock.guarded[3], StartsWithBytes("27 01 06"));
    EXPECT_THAT(safe_lock.guarded[4], StartsWithBytes("26 1e000000"));
    EXPECT_THAT(safe_lock.guarded[5], StartsWithBytes("19 01 00 04 00 41626300 00000000"));
    EXPECT_EQ(safe_lock.guarded[5].id, MessageId::kActor);
    const std::vector<std::string> calls = Calls("SafeLock.GuardedSend");
    ASSERT_THAT(calls, SizeIs(6));
    // The second argument is 8 for the item requests checked here and 15 for the rename, whose
    // message id is kActor.
    EXPECT_THAT(calls[0], StartsWith("SafeLock.GuardedSend(16, 8, "));
    EXPECT_THAT(calls[0], testing::EndsWith(", 1, -1, -1)"));
    EXPECT_THAT(calls[1], StartsWith("SafeLock.GuardedSend(30, 8, "));
    EXPECT_THAT(calls[3], StartsWith("SafeLock.GuardedSend(6, 8, "));
    EXPECT_THAT(calls[3], testing::EndsWith(", 1, 4, -1)"));
    EXPECT_THAT(calls[4], testing::EndsWith(", 1, 3, -1)"));
    EXPECT_THAT(calls[5], StartsWith("SafeLock.GuardedSend(22, 15, "));
    EXPECT_THAT(net.sent, IsEmpty());
}

TEST_F(ItemRequestTest, SendsTheLevelBoundUseDirectlyWithTheServerTime) {
    client.Get<host::Sync>().microseconds = 250;
    requests->SendLevelBoundUse();

    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(net.sent[0].id, MessageId::kActor);
    ASSERT_EQ(net.sent[0].bytes.size(), kSendBufferSize);
    EXPECT_EQ(net.sent[0].bytes[0], 44);
    // Every byte but the first is zero, so the request carries nothing besides its leading 44.
    EXPECT_EQ(std::ranges::count(net.sent[0].bytes, 0), kSendBufferSize - 1);
    EXPECT_EQ(net.last_connection, 0);
    // The microseconds come from Sync, the seconds from the kernel's clock.
    EXPECT_EQ(net.last_time.microseconds, 250);
    EXPECT_EQ(net.last_time.seconds, static_cast<int32_t>(client.kernel.UnixTime()));

    services.sync = nullptr;
    services.net = nullptr;
    requests->SendLevelBoundUse();
    // Still the one message from before: without these services the request is dropped.
    EXPECT_THAT(net.sent, SizeIs(1));
}

// Covers moves onto the same cell, zero counts, negative slots and container 300, which does not
// fit in the single byte a container gets.
TEST_F(ItemRequestTest, SendsNothingThatTheServerCouldNotRead) {
    requests->SendMove(BagCell(3), BagCell(3), 5);
    requests->SendMove(StorageCell(ContainerId{24}, 3), StorageCell(ContainerId{24}, 3), 5);
    requests->SendMove(BagCell(3), BagCell(4), 0);
    requests->SendDrop(BagCell(3), 0, 0, ItemRequests::kAnyPlace);
    requests->SendPlainUse(BagCell(-1), 0, 0);
    requests->SendPlainUse({ContainerId{300}, 1}, 0, 0);
    requests->SendEquip({ContainerId{300}, 1}, 2);
    requests->SendUseOnCell(BagCell(2), BagCell(-3), -1);
    requests->SendSetShortcut(0, ContainerId{300}, 1, 7);
    requests->SendClearShortcut(-1);
    requests->SendBuyPortableStorage(0);
    requests->SendServiceItem(1, -1);
    EXPECT_TRUE(NothingSent());
}

TEST_F(ItemRequestTest, SendsNothingWithoutItsWayOut) {
    services.safe_lock = nullptr;
    // Without the lock a drop must not fall back to the direct route.
    requests->SendDrop(BagCell(6), 0, 2, ItemRequests::kAnyPlace);
    services.sender = nullptr;
    requests->SendZero(1);
    requests->SendEquip(BagCell(4), 5);
    requests->SendItemCast({.skill_id = 5});
    EXPECT_TRUE(NothingSent());
    // A cast that cannot be sent must not use up a sequence number.
    EXPECT_EQ(actors.cast_sequence, 0);
}

TEST_F(ItemRequestTest, RefusesAPlainUseWhileThePlayerMayNotUseItems) {
    player.states.blocked_by[PlayerState::kUsingItem] = PlayerState::kCasting;
    requests->SendPlainUse(BagCell(3), 0, 0);
    requests->SendUseWithValue(BagCell(3), 1);
    EXPECT_TRUE(NothingSent());
    EXPECT_THAT(Calls("InfoSystem.ShowNotice"), SizeIs(2));

    player.states.blocked_by.clear();
    requests->SendPlainUse(BagCell(3), 0, 0);
    // OnlyMessage also proves that the two refused uses were not kept and sent later.
    EXPECT_EQ(OnlyMessage().substr(0, 4), "0201");
}

TEST_F(ItemRequestTest, AsksTheActorManagerBeforeUsingTheTwoCheckedItems) {
    Define(Consumable(20504500));
    Define(Consumable(20100001));
    PutInBag(1, 20504500);
    PutInBag(2, 20100001);
    actors.values[2] = 9571;
    requests->SendPlainUse(BagCell(1), 0, 0);
    // Takes the calls out of the trace, so the check further down sees only later ones. The answer
    // 9571 leads to a second query, for 0.
    EXPECT_THAT(TakeCalls("Cohort.ActorMgr.QueryValue"),
                ElementsAre("Cohort.ActorMgr.QueryValue(2)", "Cohort.ActorMgr.QueryValue(0)"));

    actors.values[2] = 9572;
    requests->SendUseWithValue(BagCell(1), 0);
    requests->SendPlainUse(BagCell(2), 0, 0);
    // The two later uses ask only once between them: 9572 brings no second query, and item
    // 20100001 brings none at all. All three uses are still sent.
    EXPECT_THAT(Calls("Cohort.ActorMgr.QueryValue"), ElementsAre("Cohort.ActorMgr.QueryValue(2)"));
    EXPECT_THAT(net.sent, SizeIs(3));
}

TEST_F(ItemRequestTest, StampsACastWithThePlayerAndAnnouncesIt) {
    actors.cast_sequence = 9;
    actors.cast_counter = 4;
    player.id = 0x0105;
    player.position = {100, 200};
    player.appearance.facing = 7.9F;
    std::vector<uint8_t> notice;
    client.dispatcher.Observe(events::kSkillCast, [&](const HostEvent& event) {
        const auto* record = event.p1.As<const uint8_t>();
        // Copied during the event, as the check runs after both casts. A notice from the second
        // cast would overwrite it with sequence 0b.
        notice.assign(record, record + 16);
    });

    requests->SendItemCastWithNotice({.skill_id = 0x1234, .container = 1, .slot = 6, .page = -1, .value = 0x0203});
    requests->SendItemCast({.skill_id = 0x1234, .container = -1, .slot = 0, .page = 0, .value = 0});

    // Four little-endian numbers: sequence 10, player id 0x0105, zero and skill 0x1234.
    EXPECT_EQ(host::Hex({notice.data(), notice.size()}), "0a000000050100000000000034120000");
    EXPECT_THAT(Calls("Cohort.ActorMgr.NoteCastCounters"), ElementsAre("Cohort.ActorMgr.NoteCastCounters(10, 5, 1)"));
    ASSERT_THAT(net.sent, SizeIs(2));
    // After the item part come sequence, skill and a zero, and later the position and player id.
    // The 03 before the position fits half the facing cut toward zero: 7.9 / 2 = 3.95.
    EXPECT_THAT(net.sent[0], StartsWithBytes("02 01 06 ff 00 00 0302 07"
                                             "0a000000 34120000 00000000 00 01 03 01 64000000 c8000000 05010000"));
    EXPECT_THAT(net.sent[1], StartsWithBytes("02 ff 00 00 00 00 0000 03"
                                             "0b000000 34120000 00000000 00 01 03 01 64000000 c8000000 05010000"));
    EXPECT_EQ(actors.cast_sequence, 11);
    // Both casts advance the sequence, 9 to 11, but only the announced one advances this counter.
    EXPECT_EQ(actors.cast_counter, 5);
}

TEST_F(ItemRequestTest, SendsASkillCastAsItsOwnMessages) {
    player.appearance.facing = -3.0F;
    // Without an appearance the facing byte is 00 in spite of the value set above. With it, -3.0
    // gives -1.5, cut to -1 and written as ff.
    player.has_appearance = false;
    requests->SendSkillCastWithNotice(77);
    player.has_appearance = true;
    requests->SendSkillCast(77);

    ASSERT_THAT(net.sent, SizeIs(2));
    EXPECT_EQ(net.sent[0].id, MessageId::kSkill);
    EXPECT_THAT(net.sent[0], StartsWithBytes("01000000 4d000000 00000000 00 01 00 01"));
    EXPECT_EQ(net.sent[1].id, MessageId::kItemCast);
    EXPECT_THAT(net.sent[1], StartsWithBytes("02000000 4d000000 00000000 00 01 ff 01"));
    EXPECT_THAT(Calls("Cohort.ActorMgr.NoteCastCounters"), SizeIs(1));
}

TEST_F(ItemRequestTest, CutsANameOnlyBetweenCharacters) {
    // 31 single bytes and one two-byte character make 33, one more than the 32-byte name field
    // holds. A plain cut would leave half a character at the end, so the whole character is
    // dropped.
    const std::string name = std::string(31, 'a') + Gbk("宝");
    requests->SendNameCheck(name);
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(net.sent[0].bytes.data()), 33),
              std::string(31, 'a') + '\0' + '\0');
}

TEST_F(ItemRequestTest, TheHubSendsThePlainUseAndTheZeroRequest) {
    // Goes through the hub instead of the fixture's builders. Container 26 again turns into 2a
    // with page 2, although page 0 is passed.
    EXPECT_EQ(hub->SendUseItem(ContainerId{26}, 3, 0, 0), 1);
    EXPECT_EQ(hub->SendItemRequestZero(5), 1);
    ASSERT_THAT(net.sent, SizeIs(2));
    EXPECT_THAT(net.sent[0], StartsWithBytes("02 2a 03 02 00 000000 00 00"));
    EXPECT_THAT(net.sent[1], StartsWithBytes("00 05000000"));
}

}  // namespace
}  // namespace orvandel
