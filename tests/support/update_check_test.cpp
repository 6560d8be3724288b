#include "support/update/update_check.h"

#include <string>

#include "host/peers/scripted_peer.h"
#include "host/peers/tea_peer.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "support/proxy/base64.h"
#include "support/proxy/proxy_config.h"
#include "support/proxy/proxy_connector.h"
#include "tests/kit/client_test.h"
#include "tests/support/outside_proxy.h"

namespace orvandel::support {
namespace {

using host::BigEndianWords;
using host::PeerConnection;

#ifdef _WIN32
#define SKIP_WITHOUT_LINUX_PROXIES() GTEST_SKIP() << "the proxy programs run on the build machine only"
#else
#define SKIP_WITHOUT_LINUX_PROXIES() (void)0
#endif

/// The 212 bytes that every answer begins with.
std::string AnswerHead(int32_t result, std::string_view text1 = "", uint32_t text1_length = 0) {
    std::string head = BigEndianWords({static_cast<uint32_t>(result), 11, 12, 0x01020305, 14, text1_length});
    head += std::string(text1) + std::string(80 - text1.size(), 'T');
    head += BigEndianWords({80}) + std::string(80, 'U');
    head += std::string("\x0A\x00\x00\x01", 4) + BigEndianWords({21});
    head += std::string("\x0A\x00\x00\x02", 4) + BigEndianWords({22});
    head += std::string("\x0A\x00\x00\x03", 4) + BigEndianWords({23});
    return head;
}

/// An update server: takes the request, answers with `answer` in pieces of `piece` bytes, and keeps the request.
class UpdateServer {
public:
    explicit UpdateServer(std::string answer, size_t piece = SIZE_MAX)
        : answer_(std::move(answer)), piece_(piece), peer_([this](PeerConnection& connection) { Serve(connection); }) {}

    void Serve(PeerConnection& connection) {
        request_ = connection.Read(20).value_or("");
        for (size_t at = 0; at < answer_.size(); at += piece_) {
            if (at > 0) platform::SystemSleep(2);
            connection.Send(std::string_view(answer_).substr(at, piece_));
        }
        connection.AwaitClose();
    }
    uint16_t Port() const { return peer_.Port(); }
    const std::string& Request() const { return request_; }

private:
    std::string answer_;
    size_t piece_;
    std::string request_;
    host::ScriptedPeer peer_;
};

/// An update server that takes the request, sends the start of its answer at once and the rest a byte at a time, or
/// never, until the client goes.
class SlowServer {
public:
    SlowServer(std::string at_once, std::string trickled, uint32_t pause_ms)
        : at_once_(std::move(at_once)),
          trickled_(std::move(trickled)),
          pause_ms_(pause_ms),
          peer_([this](PeerConnection& connection) { Serve(connection); }) {}

    uint16_t Port() const { return peer_.Port(); }

private:
    void Serve(PeerConnection& connection) {
        connection.Read(20);
        if (!connection.Send(at_once_)) return;
        for (const char byte : trickled_) {
            platform::SystemSleep(pause_ms_);
            if (!connection.Send({&byte, 1})) return;
        }
        connection.AwaitClose();
    }

    std::string at_once_;
    std::string trickled_;
    uint32_t pause_ms_;
    host::ScriptedPeer peer_;
};

class UpdateTest : public ClientTest {
protected:
    void WriteConfig(const std::string& servers, uint16_t port) {
        ASSERT_TRUE(platform::WriteWholeFile(
            "update.cfg", "clientver = 1.2.3.4\r\nport=" + std::to_string(port) + "\n" + servers + "ver=9\n"));
    }

    const platform::ScopedEnvironment environment{&client.kernel};
    UpdateCheck check{2000};
};

TEST_F(UpdateTest, ReadsTheAnswerAndTheServerRecordsItLists) {
    const std::string entries = BigEndianWords({1}) + "127.0.0.9:81" + std::string(68, '\0') + BigEndianWords({42}) +
                                BigEndianWords({0}) + std::string(80, '\0') + BigEndianWords({43}) +
                                BigEndianWords({1}) + "no-such-host.test" + std::string(63, '\0') +
                                BigEndianWords({44});
    const std::string pairs = BigEndianWords({16, 1001, 7, 5, 9});
    UpdateServer server(AnswerHead(101, "new", 3) + pairs + entries, 50);
    const platform::ScopedHostNames names({{"no-such-host.test", std::nullopt}, {"update.test", 0x7F000001}});
    WriteConfig("host1 = update.test\n", server.Port());

    ASSERT_EQ(check.QueryUpdateServers(-5), 1);
    EXPECT_EQ(server.Request(), BigEndianWords({0x01020304, 1, 10000, 0xFFFFFFFB, 0}));
    const UpdateReplyBlock& reply = check.Reply();
    EXPECT_EQ(reply.Result(), 101);
    EXPECT_EQ(reply.NewestVersion(), 0x01020305);
    EXPECT_EQ(reply.Text(1), "new");
    EXPECT_EQ(reply.Text(2), std::string(79, 'U')) << "a text of 80 bytes is cut to stay terminated";
    EXPECT_EQ(reply.PairBytes(), 16U);
    EXPECT_EQ(reply.View().I32(216), 1001);
    EXPECT_EQ(reply.View().I32(228), 9);
    EXPECT_THAT(std::vector<uint8_t>(reply.SlotAddress(1).begin(), reply.SlotAddress(1).end()),
                ElementsAre(127, 0, 0, 9));
    EXPECT_EQ(reply.SlotValue(1), 42);
    EXPECT_EQ(reply.SlotValue(2), 22) << "an entry that is not in use keeps the slot";
    EXPECT_EQ(reply.SlotValue(3), 23) << "an address that does not resolve keeps the slot";
}

TEST_F(UpdateTest, AnAnswerWithoutPairsIsTheHeadAlone) {
    UpdateServer server(AnswerHead(7) + "trailing bytes");
    WriteConfig("host0=127.0.0.1\n", server.Port());
    ASSERT_EQ(check.QueryUpdateServers(0), 1);
    EXPECT_EQ(check.Reply().Result(), 7);
    EXPECT_EQ(check.Reply().PairBytes(), 0U);
    EXPECT_EQ(check.Reply().View().U8(216), 0);
}

TEST_F(UpdateTest, GivesUpAfterFivePassesWithFourSecondsBetweenTries) {
    uint16_t closed_port = 0;
    {
        const platform::TcpListener nobody;
        closed_port = nobody.Port();
    }
    WriteConfig("host1=127.0.0.1\nhost2=127.0.0.1\n", closed_port);
    const uint32_t before = client.kernel.TickCount();
    EXPECT_EQ(check.QueryUpdateServers(0), -1);
    EXPECT_EQ(client.kernel.TickCount() - before, 9U * 4000) << "ten tries, nine pauses";
}

TEST_F(UpdateTest, FailsAnAttemptThatTheAnswerDoesNotFit) {
    struct Case {
        const char* what;
        std::string answer;
    };
    const Case cases[] = {
        {"a pair list beyond the block", AnswerHead(101) + BigEndianWords({1032}) + std::string(1032, 'p')},
        {"an answer cut short", AnswerHead(7).substr(0, 100)},
        {"a server that goes silent", AnswerHead(101)},
    };
    for (const Case& each : cases) {
        UpdateServer server(each.answer);
        WriteConfig("host1=127.0.0.1\n", server.Port());
        UpdateCheck quick(50);
        EXPECT_EQ(quick.QueryUpdateServers(0), -1) << each.what;
    }
}

TEST_F(UpdateTest, GivesTheWholeAnswerOneTimeLimitHoweverTheServerSendsIt) {
    const std::string record =
        BigEndianWords({1}) + "127.0.0.9:81" + std::string(68, '\0') + BigEndianWords({42}) + std::string(2 * 88, '\0');
    std::string unsent_records = BigEndianWords({1024});
    for (int pair = 0; pair < 128; ++pair) unsent_records += BigEndianWords({1001, 0});
    struct Case {
        const char* what;
        std::string at_once;
        std::string trickled;
        uint32_t pause_ms;
        int result;
    };
    const Case cases[] = {
        {"a head that trickles", "", AnswerHead(7), 20, -1},
        {"128 records that never come", AnswerHead(101) + unsent_records, "", 0, 1},
        {"a record that trickles", AnswerHead(101) + BigEndianWords({16, 1001, 0, 5, 9}), record, 10, 1},
    };
    for (const Case& each : cases) {
        SlowServer server(each.at_once, each.trickled, each.pause_ms);
        WriteConfig("host1=127.0.0.1\n", server.Port());
        UpdateCheck quick(100);
        const uint32_t start = platform::SystemTickCount();
        EXPECT_EQ(quick.QueryUpdateServers(0), each.result) << each.what;
        EXPECT_LT(platform::SystemTickCount() - start, 1500U) << each.what << ": at most five tries of 100 ms";
        if (each.result > 0) {
            EXPECT_EQ(quick.Reply().SlotValue(1), 21) << each.what << ": no record came whole in time";
        }
    }
}

TEST_F(UpdateTest, ReadsItsServersFromTheConfiguration) {
    WriteConfig("host200=10.0.0.1\n", 6000);
    EXPECT_EQ(check.LoadUpdateConfig(), -1) << "numbers above 199 do not count";
    ASSERT_TRUE(platform::WriteWholeFile("update.cfg", "host199=10.0.0.1\nhost1=b:7000\nhost1=c\n =x\nport=6000\n"));
    ASSERT_EQ(check.LoadUpdateConfig(), 1);
    EXPECT_THAT(check.Config().servers, testing::UnorderedElementsAre("10.0.0.1", "b:7000", "c"));
    EXPECT_EQ(check.Config().port, 6000);
    EXPECT_EQ(check.Config().client_version, 0U);

    ASSERT_TRUE(platform::RemoveFile("update.cfg"));
    EXPECT_EQ(check.LoadUpdateConfig(), -1);
    EXPECT_EQ(check.QueryUpdateServers(0), -1);
}

TEST(UpdateAddresses, TakeTheirOwnPortOrTheConfiguredOne) {
    const platform::ScopedHostNames names({{"b", 0x0A000002}});
    platform::Endpoint address{0, 6000};
    ASSERT_EQ(ResolveServerAddress("b", address), 1);
    EXPECT_EQ(address.address, 0x0A000002U);
    EXPECT_EQ(address.port, 6000);
    ASSERT_EQ(ResolveServerAddress("10.1.1.1:7000", address), 1);
    EXPECT_EQ(address.address, 0x0A010101U);
    EXPECT_EQ(address.port, 7000);
    EXPECT_EQ(ResolveServerAddress(std::string(129, 'a'), address), -1);

    EXPECT_EQ(ParseDottedVersion("1.2.3.4"), 0x01020304U);
    EXPECT_EQ(ParseDottedVersion("7.1"), 0x07010000U) << "missing parts are 0";
    EXPECT_EQ(GetClientFileVersion(), 0U) << "no such program here";
}

// The proxies.

class ProxyTest : public UpdateTest {
protected:
    void WriteProxy(const std::string& text) { ASSERT_TRUE(platform::WriteWholeFile("proxy.cfg", text)); }

    /// The update check through the proxy, to `server`.
    int Query(const UpdateServer& server) {
        WriteConfig("host1=127.0.0.1\n", server.Port());
        return check.QueryUpdateServers(0);
    }

    /// A proxy section that names a server and a port of 127.0.0.1.
    static ProxySection LoopbackSection(uint16_t port) {
        ProxySection section;
        section.flags = kHasServer | kHasPort;
        section.server = 0x7F000001;
        section.port = port;
        return section;
    }
};

TEST_F(ProxyTest, GoesThroughSocks5WithAndWithoutAPassword) {
    SKIP_WITHOUT_LINUX_PROXIES();
    const std::string user(20, 'u');
    const OutsideProxy open("microsocks", [](uint16_t port) {
        return std::vector<std::string>{"-i", "127.0.0.1", "-p", std::to_string(port)};
    });
    const OutsideProxy locked("microsocks", [&](uint16_t port) {
        return std::vector<std::string>{"-i", "127.0.0.1", "-p", std::to_string(port), "-u", user, "-P", "pw"};
    });
    ASSERT_TRUE(open.Ready() && locked.Ready());

    UpdateServer server(AnswerHead(3));
    WriteProxy("proxy_type=socks5\n[SOCKS5]\nserver=127.0.0.1\nport=" + std::to_string(open.Port()) + "\n");
    EXPECT_EQ(Query(server), 1);
    EXPECT_EQ(check.Reply().Result(), 3);

    WriteProxy("proxy_type=socks5\n[socks5]\nserver=127.0.0.1\nport=" + std::to_string(locked.Port()) +
               "\nusername=" + user + "\npassword=pw\n");
    EXPECT_EQ(Query(server), 1);
    WriteProxy("proxy_type=socks5\n[socks5]\nserver=127.0.0.1\nport=" + std::to_string(locked.Port()) +
               "\nusername=" + user + "\npassword=wrong\n");
    UpdateCheck quick(2000);
    client.kernel.Advance(0);
    EXPECT_EQ(quick.QueryUpdateServers(0), -1);
}

TEST_F(ProxyTest, GoesThroughAnHttpsProxyWithAndWithoutBasic) {
    SKIP_WITHOUT_LINUX_PROXIES();
    const auto tinyproxy = [&](const std::string& extra) {
        return [&, extra](uint16_t port) {
            const std::string path = folder.Path() + "/tinyproxy" + std::to_string(port) + ".conf";
            platform::WriteWholeFile(path, "Port " + std::to_string(port) +
                                               "\nListen 127.0.0.1\nAllow 127.0.0.1\nLogLevel Critical\n" + extra);
            return std::vector<std::string>{"-d", "-c", path};
        };
    };
    const OutsideProxy open("tinyproxy", tinyproxy(""));
    const OutsideProxy locked("tinyproxy", tinyproxy("BasicAuth bob secret\n"));
    ASSERT_TRUE(open.Ready() && locked.Ready());

    UpdateServer server(AnswerHead(4));
    WriteProxy("proxy_type=https\n[https]\nserver=127.0.0.1\nport=" + std::to_string(open.Port()) + "\n");
    EXPECT_EQ(Query(server), 1);
    EXPECT_EQ(check.Reply().Result(), 4);

    WriteProxy("proxy_type=https\n[https]\nserver=127.0.0.1\nport=" + std::to_string(locked.Port()) +
               "\nusername=bob\npassword=secret\n");
    EXPECT_EQ(Query(server), 1);
}

TEST_F(ProxyTest, Socks4LeavesTheTargetsBytesForTheCaller) {
    std::string request;
    UpdateServer target(AnswerHead(6));
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        request = connection.Read(9).value_or("");
        // The grant and the server's first bytes in one piece.
        connection.Send(std::string("\x00\x5A\x00\x00\x00\x00\x00\x00", 8) + "");
        const std::string update_request = connection.Read(20).value_or("");
        connection.Send(AnswerHead(6));
        connection.AwaitClose();
    });
    WriteProxy("proxy_type=socks4\n[socks4]\nserver=127.0.0.1\nport=" + std::to_string(proxy.Port()) + "\n");
    EXPECT_EQ(Query(target), 1);
    EXPECT_EQ(check.Reply().Result(), 6);
    EXPECT_EQ(request, std::string("\x04\x01", 2) + static_cast<char>(target.Port() >> 8) +
                           static_cast<char>(target.Port() & 0xFF) + std::string("\x7F\x00\x00\x01\x00", 5));
}

TEST_F(ProxyTest, ReadsTheWholeSocks5ReplyAndNoMore) {
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        connection.Read(4);
        connection.Send(std::string("\x05\x00", 2));
        connection.Read(10);
        // A reply with a host name, and the update server's answer in the same piece.
        connection.Send(std::string("\x05\x00\x00\x03\x09localhost\x1F\x90", 16) + AnswerHead(8));
        connection.Read(20);
        connection.AwaitClose();
    });
    UpdateServer target(AnswerHead(0));
    WriteProxy("proxy_type=socks5\n[socks5]\nserver=127.0.0.1\nport=" + std::to_string(proxy.Port()) + "\n");
    EXPECT_EQ(Query(target), 1);
    EXPECT_EQ(check.Reply().Result(), 8);
}

TEST_F(ProxyTest, ASocks5ProxyThatRefusesEveryMethodFails) {
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        connection.Read(4);
        connection.Send(std::string("\x05\xFF", 2));
        connection.AwaitClose();
    });
    const ProxySection section = LoopbackSection(proxy.Port());
    platform::TcpSocket socket = platform::TcpSocket::Open();
    EXPECT_EQ(Socks5Connect(socket, section, {0x7F000001, 1}, 2000), -998);
}

TEST_F(ProxyTest, AnHttpsProxyThatTricklesItsAnswerIsGivenUpOnInTime) {
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        connection.ReadUntil("\r\n\r\n");
        connection.Send("HTTP/1.1 200 OK\r\n");
        for (int byte = 0; byte < 100 && connection.Send("X"); ++byte) platform::SystemSleep(20);
    });
    const ProxySection section = LoopbackSection(proxy.Port());
    platform::TcpSocket socket = platform::TcpSocket::Open();
    const uint32_t start = platform::SystemTickCount();
    EXPECT_LT(HttpsProxyConnect(socket, section, {0x7F000001, 1}, 100), 0);
    EXPECT_LT(platform::SystemTickCount() - start, 1500U) << "six tries of a tenth of a second, not of two seconds";
}

TEST_F(ProxyTest, ASocksProxyThatTricklesItsReplyIsGivenUpOnInTime) {
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        connection.Read(4);
        connection.Send(std::string("\x05\x00", 2));
        connection.Read(10);
        // A host name of 255 bytes, one byte at a time.
        connection.Send(std::string("\x05\x00\x00\x03\xFF", 5));
        for (int byte = 0; byte < 100 && connection.Send("x"); ++byte) platform::SystemSleep(20);
    });
    const ProxySection section = LoopbackSection(proxy.Port());
    platform::TcpSocket socket = platform::TcpSocket::Open();
    const uint32_t start = platform::SystemTickCount();
    EXPECT_EQ(Socks5Connect(socket, section, {0x7F000001, 1}, 300), -994);
    EXPECT_LT(platform::SystemTickCount() - start, 1500U) << "one limit for the whole reply, not one for each byte";
}

TEST_F(ProxyTest, AnHttpsProxyThatOnlyTakesPort443IsReachedOnTheSecondTry) {
    std::vector<std::string> requests;
    std::mutex mutex;
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        const std::string head = connection.ReadUntil("\r\n\r\n").value_or("");
        {
            const std::scoped_lock lock(mutex);
            requests.push_back(head.substr(0, head.find("\r\n")));
        }
        if (head.starts_with("CONNECT 127.0.0.1:443 ")) {
            connection.Send("HTTP/1.1 200 OK\r\n\r\n" + AnswerHead(9));
            connection.Read(20);
        } else {
            connection.Send("HTTP/1.1 403 Forbidden\r\nContent-Length: 5\r\n\r\nnope.");
        }
        connection.AwaitClose();
    });
    WriteProxy("proxy_type=https\n[https]\nserver=127.0.0.1\nport=" + std::to_string(proxy.Port()) + "\n");
    UpdateServer unused(AnswerHead(0));
    EXPECT_EQ(Query(unused), 1);
    EXPECT_EQ(check.Reply().Result(), 9);
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(requests, ElementsAre("CONNECT 127.0.0.1:" + std::to_string(unused.Port()) + " HTTP/1.1",
                                      "CONNECT 127.0.0.1:443 HTTP/1.1"));
}

TEST(ProxyConfigFile, MeansADirectConnectionWhenIncomplete) {
    TemporaryFolder folder;
    ProxyConfig config;
    EXPECT_EQ(LoadProxyConfig(config, "proxy.cfg"), -1);

    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"proxy_type=https\n[https]\nserver=1.2.3.4\n", -2},
        {"proxy_type=ftp\n[https]\nserver=1.2.3.4\nport=1\n", -3},
        {"[https]\nserver=1.2.3.4\nport=1\n", -3},
        {"proxy_type=socks4\n[socks4]\nserver=1.2.3.4\nport=1\nusername=x\n[other]\nport=2\n", 1},
    };
    for (const auto& each : cases) {
        ASSERT_TRUE(platform::WriteWholeFile("proxy.cfg", each.text));
        EXPECT_EQ(LoadProxyConfig(config, "proxy.cfg"), each.result) << each.text;
    }
    EXPECT_EQ(config.type, kProxySocks4);
    EXPECT_EQ(config.socks4.port, 2) << "an unknown section leaves the current one";
    EXPECT_EQ(config.socks4.flags, kHasServer | kHasPort) << "SOCKS4 takes no user name";

    ASSERT_TRUE(platform::WriteWholeFile("proxy.cfg",
                                         "proxy_type=https\n[HTTPS]\nserver=1.2.3.4\nport=8080\n"
                                         "username=u\npassword=p\ndomain=d\n"));
    ASSERT_EQ(LoadProxyConfig(config, "proxy.cfg"), 1);
    EXPECT_EQ(config.https.flags, 31);
    EXPECT_EQ(config.https.server, 0x01020304U);
    EXPECT_EQ(config.https.domain, "d");
}

TEST(Base64, EncodesWithTheFlagsAndDecodesPastStrangers) {
    const std::string text = "bob:secret";
    EXPECT_EQ(Base64Encode({text.data(), text.size()}, kBase64SingleLine), "Ym9iOnNlY3JldA==");
    EXPECT_EQ(Base64Encode({text.data(), text.size()}, kBase64SingleLine | kBase64NoPadding), "Ym9iOnNlY3JldA");
    const std::string long_text(60, 'x');
    const std::string lines = Base64Encode({long_text.data(), long_text.size()}, 0);
    EXPECT_EQ(lines.find("\r\n"), 76U);
    EXPECT_EQ(lines.size(), 82U);
    const std::vector<uint8_t> decoded = Base64Decode("Ym9i\r\nOnNl*Y3JldA==");
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), text);
}

TEST(HttpStatus, IsTheNumberAfterTheFirstSpace) {
    EXPECT_EQ(ParseHttpStatus("HTTP/1.1 200 OK\r\n"), 200);
    EXPECT_EQ(ParseHttpStatus("HTTP/1.0 407\r\n"), 407);
    EXPECT_EQ(ParseHttpStatus("garbage"), 0);
    // Cut short after the number, as a first piece of an answer can be.
    EXPECT_EQ(ParseHttpStatus(std::string_view("HTTP/1.1 200 OK", 12)), 200);
    EXPECT_EQ(ParseHttpStatus("HTTP/1.1 "), 0);
}

}  // namespace
}  // namespace orvandel::support

namespace orvandel::support {
namespace {

std::string Utf16(std::string_view text) {
    std::string wide;
    for (const char c : text) wide += std::string{c, '\0'};
    return wide;
}

std::string Le16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(uint32_t value) {
    return Le16(static_cast<uint16_t>(value)) + Le16(static_cast<uint16_t>(value >> 16));
}

/// A proxy's NTLM challenge for the domain "DOM".
std::string NtlmChallenge() {
    const std::string target = Utf16("DOM");
    const std::string info = Le16(2) + Le16(6) + Utf16("DOM") + Le16(1) + Le16(6) + Utf16("SRV") + Le16(0) + Le16(0);
    constexpr uint32_t kPayloadAt = 56;
    return std::string("NTLMSSP\0", 8) + Le32(2) + Le16(6) + Le16(6) + Le32(kPayloadAt) + Le32(0xE2898235) +
           "\x01\x23\x45\x67\x89\xAB\xCD\xEF" + std::string(8, '\0') + Le16(static_cast<uint16_t>(info.size())) +
           Le16(static_cast<uint16_t>(info.size())) + Le32(kPayloadAt + 6) +
           std::string("\x06\x01\xb1\x1d\0\0\0\x0f", 8) + target + info;
}

TEST_F(ProxyTest, AnswersAnNtlmChallengeWhereTheSystemCan) {
    std::vector<std::string> tokens;
    std::mutex mutex;
    host::ScriptedPeer proxy([&](PeerConnection& connection) {
        for (;;) {
            const std::optional<std::string> head = connection.ReadUntil("\r\n\r\n");
            if (!head) return;
            const size_t found = head->find("Proxy-Authorization: NTLM ");
            if (found == std::string::npos) {
                connection.Send(
                    "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\n"
                    "Content-Length: 0\r\n\r\n");
                continue;
            }
            const std::string token = head->substr(found + 26, head->find("\r\n", found) - found - 26);
            const std::vector<uint8_t> message = Base64Decode(token);
            {
                const std::scoped_lock lock(mutex);
                tokens.emplace_back(message.begin(), message.end());
            }
            if (message.size() > 8 && message[8] == 1) {
                const std::string challenge = NtlmChallenge();
                connection.Send("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM " +
                                Base64Encode({challenge.data(), challenge.size()}, kBase64SingleLine) +
                                "\r\ncontent-length: 13\r\n\r\nAccess denied");
            } else {
                connection.Send("HTTP/1.1 200 Connection established\r\n\r\n" + AnswerHead(12));
                connection.Read(20);
                connection.AwaitClose();
                return;
            }
        }
    });
    WriteProxy("proxy_type=https\n[https]\nserver=127.0.0.1\nport=" + std::to_string(proxy.Port()) +
               "\nusername=alice\npassword=secret\ndomain=DOM\n");
    UpdateServer unused(AnswerHead(0));
#ifdef _WIN32
    ASSERT_EQ(Query(unused), 1);
    EXPECT_EQ(check.Reply().Result(), 12);
    const std::scoped_lock lock(mutex);
    ASSERT_EQ(tokens.size(), 2U);
    EXPECT_EQ(tokens[1].substr(0, 12), std::string("NTLMSSP\0\3\0\0\0", 12));
#else
    EXPECT_EQ(Query(unused), -1) << "POSIX has no NTLM";
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(tokens, IsEmpty());
#endif
}

}  // namespace
}  // namespace orvandel::support
