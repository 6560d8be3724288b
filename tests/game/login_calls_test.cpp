// What the coordinator asks of the real login manager: zone names, the tester's account, and the player's options.

#include "host/services/actors.h"
#include "platform/files.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

class LoginCalls : public Coordinator {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadServerZoneList()
            ZoneList = {{key = "s1", name = "一线", zone = 1, list = {"10.0.0.1:7000"}},
                        {key = "s1", name = "二线", zone = 2, list = {"10.0.0.2:7000"}}}
        end)lua");
        client.Load("CreateAccountLogin");
    }

    /// The coordinator and the login manager, with the zones of the server screen.
    void BeginWithZones() {
        Begin();
        client.Send(events::kServerStageStarted);
    }

    /// As the account screen does when the player logs in with that account.
    void LogInAs(std::string_view account) { Lua("lua_AccountLogin_Login('', '" + std::string(account) + "')"); }

    host::Actor& player = client.Get<host::ActorMgr>().Player();
};

TEST_F(LoginCalls, NameThePlayersZoneAndProfession) {
    BeginWithZones();
    player.zone_number = 2;
    player.class_id = 1;
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return t.zoneName, t.jobName"), R"("二线", "战士")");
    player.zone_number = 7;
    EXPECT_EQ(Lua("return lua_Sys_GetPlayerTable().zoneName"), "nil");
}

TEST_F(LoginCalls, ShowATestersAccountInTheConnectionTooltip) {
    platform::WriteWholeFile("#80916", "");
    BeginWithZones();
    TipRequest request{.cell = {ContainerId{1002}, 0}};
    ui.Fire(HookId::kCellTooltip, request);
    EXPECT_THAT(Utf8(request.text), HasSubstr("s1 一线"));
    EXPECT_THAT(Utf8(request.text), Not(HasSubstr("内网登录号")));

    LogInAs("123456");
    ui.Fire(HookId::kCellTooltip, request);
    EXPECT_THAT(Utf8(request.text), HasSubstr("\n内网登录号：/C34123456/C00(仅内网可见)\n协议号：1152(内)"));
}

TEST_F(LoginCalls, NameATestersAccountInTheDisconnectionLog) {
    platform::WriteWholeFile("#80916", "");
    platform::MakeFolder("Log");
    Begin();
    LogInAs("4294967295");
    client.Deliver(2703, Bytes());
    EXPECT_THAT(Utf8(platform::ReadWholeFile("Log/NetOnDisconnect.txt").value_or("")), HasSubstr("帐号：4294967295"));
}

TEST_F(LoginCalls, ApplyTheSettingsOnTheServerToo) {
    Begin();
    Lua("AllowDetailInfo(1)");
    Lua("lua_Setting_Apply()");
    ASSERT_THAT(SentWithId(15), SizeIs(2));
    EXPECT_THAT(SentWithId(15)[0], StartsWithBytes("2b01")) << "the server option, on the engine directly";
    EXPECT_THAT(SentWithId(15)[1], StartsWithBytes("37020100")) << "details are allowed";
}

TEST_F(LoginCalls, HaveTheAccountScreenTellOfAnAnswerThatCameTooLate) {
    Begin();
    client.Deliver(111, Bytes().Put32(24034));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "the login manager only takes note";
    client.Frame(16);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(AllOf(HasSubstr("连接超时"), HasSubstr(", 10, "))));
    client.trace.Clear();
    client.Frame(16);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "once";
}

}  // namespace
}  // namespace orvandel
