#include "support/system_server/svr_client.h"

#include <string>

#include "host/peers/scripted_peer.h"
#include "host/peers/tea_peer.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/system_server/padded_tea.h"
#include "tests/kit/client_test.h"

namespace orvandel::support {
namespace {

using host::BigEndianWordAt;
using host::BigEndianWords;

constexpr char kKey[] = "Vq3#tL9pWz2@mK7d";
constexpr uint32_t kMagic = 0x54433031;

std::string Framed(std::string_view sealed) {
    return BigEndianWords({static_cast<uint32_t>(sealed.size())}) + std::string(sealed);
}

/// An answer's header and payload, before sealing.
std::string Answer(uint32_t type, uint32_t operation, int32_t result, std::string_view payload,
                   uint32_t magic = kMagic) {
    return BigEndianWords(
               {magic, type, 0, 0, operation, static_cast<uint32_t>(result), static_cast<uint32_t>(payload.size())}) +
           std::string(payload);
}

class SystemServer : public ClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::WriteWholeFile("gatehouse.cfg",
                                             std::string("request_key = ") + kKey + "\ngateway_host = gateway.test\n"));
    }

    /// A client whose only server is `peer`, the gateway being nobody.
    SvrClient& ClientFor(const host::ScriptedPeer& peer) {
        EXPECT_TRUE(platform::WriteWholeFile("sys_svr.conf", "127.0.0.1 " + std::to_string(peer.Port())));
        servers.emplace(folder.Path() + "/", 2000);
        return *servers;
    }

    int32_t Ask(SvrClient& svr, int32_t operation = 100, int32_t size = 484) {
        reply.assign(484, 'x');
        reply_size = size;
        error.assign(300, 'x');
        return svr.SendSvrRequest(operation, 123456, "10.1.2.3", reply.data(), &reply_size, error.data(), 300);
    }

    std::string Error() const { return error.substr(0, error.find('\0')); }
    std::string Reply() const { return reply.substr(0, static_cast<size_t>(reply_size)); }

    const platform::ScopedEnvironment environment{&client.kernel};
    const platform::ScopedHostNames names{{{"gateway.test", 0x7F000063}}};
    host::TeaPeer tea{kKey};
    std::optional<SvrClient> servers;
    std::string reply;
    int32_t reply_size = 0;
    std::string error;
};

TEST_F(SystemServer, SendsTheSealedRequestAndReturnsTheServersResult) {
    std::string request;
    uint32_t framed_length = 0;
    host::ScriptedPeer peer([&](host::PeerConnection& connection) {
        framed_length = BigEndianWordAt(connection.Read(4).value_or(""), 0);
        request = tea.Open(connection.Read(framed_length).value_or("")).value_or("");
        // In pieces, as a slow network hands it over.
        const std::string answer = Framed(tea.Seal(Answer(2, 100, 77, "hello")));
        for (size_t at = 0; at < answer.size(); at += 5) {
            platform::SystemSleep(1);
            connection.Send(answer.substr(at, 5));
        }
        connection.AwaitClose();
    });
    client.kernel.SetUnixTime(0x12345678);
    EXPECT_EQ(Ask(ClientFor(peer)), 77);
    EXPECT_EQ(Reply(), "hello");
    EXPECT_EQ(Error(), "");

    EXPECT_EQ(framed_length, 48U) << "36 bytes and their padding";
    EXPECT_EQ(request, BigEndianWords({kMagic, 1, 0, 0x12345678, 100, 0, 8, 123456, 0x0A010203}));
}

TEST_F(SystemServer, RefusesAnAnswerThatIsWrongOrMissing) {
    struct Case {
        const char* what;
        std::string framed;
        int32_t result;
        const char* error;
    };
    const Case cases[] = {
        {"too long to read", BigEndianWords({513}), 6, ", recv msg len overload error"},
        {"shorter than its header", Framed(tea.Seal(std::string(20, '\0'))), 1, "Version error"},
        {"not sealed with the key", Framed(host::TeaPeer("another key 16ch").Seal(Answer(2, 100, 0, ""))), 1,
         "Version error"},
        {"of another version", Framed(tea.Seal(Answer(2, 100, 0, "", 0x54433032))), 1, "Version error"},
        {"no answer", Framed(tea.Seal(Answer(3, 100, 0, ""))), 2, "msg head:msg_type error"},
        {"for another operation", Framed(tea.Seal(Answer(2, 101, 0, ""))), 3, "msg head:operation error"},
        {"with too much payload",
         Framed(tea.Seal(BigEndianWords({kMagic, 2, 0, 0, 100, 0, 485}) + std::string(460, 'p'))), 5,
         "msg head:to game svr msg len error"},
        {"with a payload it does not hold", Framed(tea.Seal(BigEndianWords({kMagic, 2, 0, 0, 100, 0, 30}) + "short")),
         5, "msg head:to game svr msg len error"},
        {"cut short", BigEndianWords({48}) + "abc", 4,
         "connection closed by peer in SYS_recv_n() , recv encrypt msg head error"},
    };
    for (const Case& each : cases) {
        host::ScriptedPeer peer([&](host::PeerConnection& connection) {
            const uint32_t length = BigEndianWordAt(connection.Read(4).value_or(""), 0);
            connection.Read(length);
            connection.Send(each.framed);
        });
        EXPECT_EQ(Ask(ClientFor(peer)), each.result) << each.what;
        EXPECT_EQ(Error(), each.error) << each.what;
        EXPECT_EQ(Reply(), std::string(96, 'a')) << each.what;
    }
}

TEST_F(SystemServer, APayloadBeyondTheCallersBufferIsRefused) {
    host::ScriptedPeer peer([&](host::PeerConnection& connection) {
        connection.Read(BigEndianWordAt(connection.Read(4).value_or(""), 0));
        connection.Send(Framed(tea.Seal(Answer(2, 100, 0, std::string(200, 'p')))));
    });
    EXPECT_EQ(Ask(ClientFor(peer), 100, 150), 5);
}

TEST_F(SystemServer, ASilentServerTimesOut) {
    host::ScriptedPeer peer([&](host::PeerConnection& connection) { connection.AwaitClose(); });
    SvrClient& svr = ClientFor(peer);
    servers.emplace(folder.Path() + "/", 100);
    EXPECT_EQ(Ask(svr), 4);
    EXPECT_THAT(Error(), testing::EndsWith(", recv encrypt msg head error"));
}

TEST_F(SystemServer, AServerThatTricklesItsAnswerTimesOutOnce) {
    const std::string answer = Framed(tea.Seal(Answer(2, 100, 77, "hello")));
    host::ScriptedPeer peer([&](host::PeerConnection& connection) {
        connection.Read(BigEndianWordAt(connection.Read(4).value_or(""), 0));
        for (const char byte : answer) {
            platform::SystemSleep(20);
            if (!connection.Send({&byte, 1})) return;
        }
        connection.AwaitClose();
    });
    SvrClient& svr = ClientFor(peer);
    servers.emplace(folder.Path() + "/", 100);
    const uint32_t start = platform::SystemTickCount();
    EXPECT_EQ(Ask(svr), 4);
    EXPECT_LT(platform::SystemTickCount() - start, 600U) << "one limit for the whole answer, not one for each byte";
    EXPECT_THAT(Error(), testing::EndsWith(", recv encrypt msg head error"));
}

TEST_F(SystemServer, FailsBeforeAskingWhenItCannot) {
    host::ScriptedPeer peer([](host::PeerConnection&) {});
    SvrClient& svr = ClientFor(peer);

    EXPECT_EQ(Ask(svr, 100, 96), -1);
    EXPECT_EQ(Error(), "buff size less than 97");
    EXPECT_EQ(Reply(), std::string(96, 'a'));
    EXPECT_EQ(reply.substr(96, 1), "x");

    int32_t size = 484;
    char error_text[300] = "earlier: ";
    EXPECT_EQ(svr.SendSvrRequest(100, 0, nullptr, reply.data(), &size, error_text, 300), -1);
    EXPECT_STREQ(error_text, "earlier: NULL pointer Error!!") << "appended";
    EXPECT_EQ(svr.SendSvrRequest(100, 0, "1.2.3.4", reply.data(), &size, error_text, 255), -1);
    EXPECT_EQ(svr.SendSvrRequest(100, 0, "1.2.3.4", reply.data(), &size, nullptr, 300), -1);
    EXPECT_EQ(peer.Connections(), 0);

    const platform::ScopedHostNames no_gateway({{"gateway.test", std::nullopt}});
    EXPECT_EQ(Ask(svr), -1);
    EXPECT_EQ(Error(), "Can't get IP from DNS svr!!");
}

TEST_F(SystemServer, TriesEveryServerAndThenTheGateway) {
    uint16_t closed_port = 0;
    {
        const platform::TcpListener nobody;
        closed_port = nobody.Port();
    }
    ASSERT_TRUE(platform::WriteWholeFile("sys_svr.conf", "127.0.0.1 " + std::to_string(closed_port) + "\n"));
    SvrClient svr(folder.Path() + "/", 2000);
    SvrConfig table;
    std::string load_error;
    ASSERT_EQ(svr.LoadSvrConfig(&table, load_error), 0);
    EXPECT_EQ(table.count, 1) << "the final line break adds no entry";

    EXPECT_EQ(Ask(svr), 9);
    EXPECT_EQ(Error(), "can't find any useful svr address, connect server error");
    ASSERT_EQ(svr.LoadSvrConfig(&table, load_error), 0);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.entries[1].address, 0x7F000063U) << "the gateway";
    EXPECT_EQ(table.entries[1].port, 5692);
}

TEST(SvrConfigFile, CountsEveryPairUpToTen) {
    TemporaryFolder folder;
    std::string pairs;
    for (int n = 1; n <= 12; ++n) pairs += "10.0.0." + std::to_string(n) + " " + std::to_string(7000 + n) + "\n";
    ASSERT_TRUE(platform::WriteWholeFile("sys_svr.conf", pairs));
    SvrClient servers(folder.Path() + "/", 100);
    SvrConfig table;
    std::string error;
    ASSERT_EQ(servers.LoadSvrConfig(&table, error), 0);
    EXPECT_EQ(table.count, 10);
    EXPECT_EQ(table.entries[9].address, 0x0A00000AU);
    EXPECT_EQ(table.entries[9].port, 7010);

    ASSERT_TRUE(platform::WriteWholeFile("sys_svr.conf", "no.such.number 7001 10.0.0.2 7002"));
    ASSERT_EQ(SvrClient(folder.Path() + "/", 100).LoadSvrConfig(&table, error), 0);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.entries[0].address, 0U) << "kept in its place, and never tried";

    ASSERT_TRUE(platform::WriteWholeFile("sys_svr.conf", "10.0.0.1 0"));
    EXPECT_EQ(SvrClient(folder.Path() + "/", 100).LoadSvrConfig(&table, error), -2);
    EXPECT_EQ(SvrClient(folder.Path() + "/missing/", 100).LoadSvrConfig(&table, error), -2);
    EXPECT_EQ(error, "open file: " + folder.Path() + "/missing/sys_svr.conf failed");
}

TEST(PaddedTea, PadsToWholeBlocks) {
    const Key16 key = {'V', 'q', '3', '#', 't', 'L', '9', 'p', 'W', 'z', '2', '@', 'm', 'K', '7', 'd'};
    const std::string six = "123456";
    const std::vector<uint8_t> sealed = EncryptTeaPadded({six.data(), six.size()}, key);
    ASSERT_EQ(sealed.size(), 16U);
    EXPECT_EQ(host::TeaPeer(kKey).Open({reinterpret_cast<const char*>(sealed.data()), sealed.size()}), six);
    const uint8_t request[36] = {};
    EXPECT_EQ(EncryptTeaPadded({request, sizeof request}, key).size(), 48U);

    const std::string ours = host::TeaPeer(kKey).Seal("payload");
    const auto opened = DecryptTeaPadded({ours.data(), ours.size()}, key, 100);
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "payload");
    EXPECT_FALSE(DecryptTeaPadded({ours.data(), ours.size()}, key, 6)) << "beyond the capacity";
    EXPECT_FALSE(DecryptTeaPadded({ours.data(), 8}, key, 100));
    std::string tampered = ours;
    tampered.back() ^= 1;
    EXPECT_FALSE(DecryptTeaPadded({tampered.data(), tampered.size()}, key, 100)) << "the zero tail is gone";
}

TEST(HexToBytes, ReadsPairsAndALastDigit) {
    uint8_t bytes[4] = {};
    EXPECT_EQ(HexToBytes("0aFF1", {bytes, sizeof bytes}), 3U);
    EXPECT_THAT(bytes, ElementsAre(0x0A, 0xFF, 0x01, 0));
    EXPECT_EQ(HexToBytes("0102030405", {bytes, 2}), 2U) << "no further than the output holds";
}

}  // namespace
}  // namespace orvandel::support
