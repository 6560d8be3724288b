#include "tests/login/login_test.h"

namespace orvandel {
namespace {

/// The login server's answer that names the game server.
Bytes GameServer(int code, bool names_host, const char* host, const char* first, const char* second,
                 uint32_t address = 0) {
    Bytes body(2 + 225);
    // The result code takes the first two bytes, and the other offsets count from behind it. The
    // address goes highest byte first: 0x0A010203 fills bytes 76 to 79 with 10, 1, 2 and 3. The
    // last text starts at 179 and has 48 bytes up to the end at 227.
    body.Set16(0, code).Set8(2 + 74, address >> 24).Set8(2 + 75, address >> 16).Set8(2 + 76, address >> 8);
    body.Set8(2 + 77, address).Set16(2 + 78, 7100).Set8(2 + 80, names_host ? 1 : 0);
    body.SetText(2 + 81, host).SetText(2 + 129, first).SetText(2 + 177, second);
    return body;
}

class GameServerAddress : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadLoginZoneList()
            ZoneList = {{key = "s1", name = "一线", zone = 12, list = {"10.9.9.9:7000"}}}
        end)lua");
        client.Load("CreateLoginMgr");
        client.Load("CreateAccountLogin");
        client.Load("CreateLoadingMgr");
        EnterState(states::kAccountLogin);
        client.Start();
        client.trace.Clear();
    }

    std::vector<std::string> Answer(const Bytes& body) {
        client.trace.Clear();
        client.Deliver(MessageId{102}, body);
        return Calls("GameServerLink.SetGameServer");
    }
};

TEST_F(GameServerAddress, PrefersTheOfferedAddressThatTheHostNameResolvesTo) {
    EXPECT_THAT(Answer(GameServer(0, true, "localhost:80", "10.0.0.1", "127.0.0.1")),
                ElementsAre(HasSubstr(R"("127.0.0.1:7100")")));
    // Here the first address matches instead of the second, so position does not decide. The port
    // stays 7100, even where the host text says 80.
    EXPECT_THAT(Answer(GameServer(0, true, "tcp://localhost", "127.0.0.1", "10.0.0.2")),
                ElementsAre(HasSubstr(R"("127.0.0.1:7100")")));
    EXPECT_TRUE(Login().GetStateByte2());
    EXPECT_THAT(Calls("Event.Post"), Contains("Event.Post(3500, 123)")) << "the loading wait begins";
}

TEST_F(GameServerAddress, TakesTheGivenAddressOrTheZonesOwn) {
    EXPECT_THAT(Answer(GameServer(0, false, "", "", "", 0x0A010203)), ElementsAre(HasSubstr(R"("10.1.2.3:7100")")));
    // With no host and a zero address the zone's own entry is used, along with its port 7000.
    EXPECT_THAT(Answer(GameServer(0, false, "", "", "")), ElementsAre(HasSubstr(R"("10.9.9.9:7000")")));
    EXPECT_THAT(Answer(GameServer(5, false, "", "", "")), IsEmpty());
    EXPECT_THAT(Answer(Bytes(100)), IsEmpty()) << "a short answer";
}

TEST_F(GameServerAddress, EntersAtOnceARoleThatIsAlreadyThere) {
    client.Deliver(MessageId{102}, GameServer(1037, false, "", "", ""));
    EXPECT_THAT(Calls("NetEngine.SendPacket"), IsEmpty()) << "no role to enter with";

    Login().SetStateByte3(0);
    ListRoles({ServerRole{.home_zone = 12}});
    client.trace.Clear();
    client.Deliver(MessageId{102}, GameServer(1037, false, "", "", ""));
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(LastSent().id, MessageId::kMainPlayer);
    // The numbers go least significant byte first: 11000000 is 17 and 22000000 is 34.
    EXPECT_THAT(LastSent(), StartsWithBytes("11000000 22000000 00000000 00 00"));
}

}  // namespace
}  // namespace orvandel
