/*
 * Checks how the login manager turns the bytes in its send buffer into packets for the network
 * engine. SendBytes fills the buffer and calls SendMessage, whose two flags choose the engine call
 * that carries the packet. SendLockedCommand builds its own packet and, unless it is told that the
 * command is unguarded, hands it to the item lock instead. The tests read the outcome from the
 * fakes, such as net.sent and the trace of calls, which pile up during a test.
 */
#include "login/messages.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class MessageSender : public LoginTest {
protected:
    void SetUp() override { StartIn(states::kRoleSelection); }

    // A new writer starts at the front of the buffer, and the length passed is the maximum rather
    // than what was written, so bytes of an earlier message stay behind a shorter one.
    int SendBytes(MessageId id, std::string_view hex) {
        ByteWriter(Login().GetSendBuffer()).PutBytes(Bytes(hex));
        return Login().SendMessage(id, kMaxMessageLength, false, false);
    }
};

TEST_F(MessageSender, SendsTheBufferOnTheConnectionWithTheServersTime) {
    client.Send(events::ServerMessage(login::messages::kConnected), 77);
    client.kernel.SetUnixTime(1'700'000'000);
    client.Get<host::Sync>().microseconds = 250;

    EXPECT_EQ(SendBytes(MessageId{44}, "0102 0304"), 0);
    EXPECT_EQ(SendBytes(MessageId{45}, "09"), 0);
    EXPECT_THAT(net.sent.back(), StartsWithBytes("09020304")) << "the buffer is never cleared";
    EXPECT_EQ(net.last_connection, 77);
    EXPECT_EQ(net.last_time.seconds, 1'700'000'000);
    EXPECT_EQ(net.last_time.microseconds, 250);
    EXPECT_EQ(Login().GetConnectionId(), 77);
}

TEST_F(MessageSender, TakesTheEnginesOtherWaysForTheOtherFlags) {
    client.Send(events::ServerMessage(login::messages::kConnected), 77);
    ByteWriter(Login().GetSendBuffer()).Put8(9);
    const struct {
        bool alternate_path;
        bool without_connection;
        const char* call;
    } constexpr kCases[] = {
        {false, false, "NetEngine.SendPacket(44, 09)"},
        {true, false, "NetEngine.SendVariant(true, *, 44, 09)"},
        {false, true, "NetEngine.SendVariant(false, null, 44, 09)"},
        {true, true, "NetEngine.SendVariant(true, null, 44, 09)"},
    };
    for (const auto& send : kCases) {
        client.trace.Clear();
        // Moves the clock on so that the tick stored by the previous case cannot pass for this
        // one's.
        client.kernel.Advance(10);
        EXPECT_EQ(Login().SendMessage(MessageId{44}, kMaxMessageLength, send.alternate_path, send.without_connection),
                  0);
        EXPECT_THAT(Calls("NetEngine."), ElementsAre(send.call));
        EXPECT_EQ(client.Get<host::Sync>().last_send_tick, client.kernel.TickCount()) << send.call;
    }
}

TEST_F(MessageSender, TellsTheClockAboutEnteringTheGameAndFailsWithoutAnEngine) {
    EXPECT_EQ(SendBytes(login::messages::kEnterGame, "01"), 0);
    EXPECT_THAT(Calls("Sync."), ElementsAre("Sync.OnLoginMessage()"));

    net.result = -5;
    EXPECT_EQ(SendBytes(MessageId{9}, "01"), -1);
    client.LeaveOut(keys::kNetEngine);
    // With the result back at success, the -1 below can come only from the missing engine.
    net.result = 0;
    EXPECT_EQ(SendBytes(MessageId{9}, "01"), -1);
    EXPECT_EQ(Login().SetNetOption(3, 4), -1);
    // The kEnterGame packet and the one that got -5; the calls without an engine add nothing.
    EXPECT_EQ(net.sent.size(), 2U);
}

TEST_F(MessageSender, SetsOptionsDirectlyOrThroughTheItemLock) {
    EXPECT_EQ(Login().SendLockedCommand(7, 1, kUnguardedCommand), 0);
    // The packet is 37 02, then the two arguments; the query below has 01 as its second byte and
    // one argument.
    EXPECT_THAT(LastSent(), StartsWithBytes("37020701"));
    EXPECT_EQ(LastSent().id, MessageId{15});
    EXPECT_THAT(safe_lock.guarded, IsEmpty());

    EXPECT_EQ(Login().SendLockedCommand(8, 0, 16), 0);
    EXPECT_THAT(Calls("SafeLock."), ElementsAre(StartsWith("SafeLock.GuardedSend(16, 15, 370208")));
    EXPECT_THAT(LastGuarded(), StartsWithBytes("37020800"));
    safe_lock.accepts = false;
    EXPECT_EQ(Login().SendLockedCommand(8, 0, 16), -1);

    EXPECT_EQ(Login().SendCommandQuery(5), 0);
    EXPECT_THAT(LastSent(), StartsWithBytes("370105"));
}

TEST(MessageSenderWithoutLock, RefusesAGuardedCommand) {
    TemporaryFolder folder;
    host::Client client;
    client.LeaveOut(keys::kSafeLock);
    client.Load("CreateLoginMgr");
    client.Start();
    ILoginMgr& login = *client.Find(keys::kLoginMgr);
    EXPECT_EQ(login.SendLockedCommand(8, 0, 16), -1) << "nothing was sent, so nothing succeeded";
    EXPECT_EQ(login.SendLockedCommand(8, 0, kUnguardedCommand), 0);
}

}  // namespace
}  // namespace orvandel
