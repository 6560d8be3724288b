#include "host/services/network.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class AccountStage : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(
            function LoadLoginZoneList()
                ZoneList = {
                    {key = "s1", name = "一线", zone = 12, list = {"10.0.0.1:7000", "x"}},
                    {key = "s1", name = "二线", zone = 13},
                    {key = "s1", name = "三线", zone = 14, list = {}},
                    {key = string.rep("k", 40), name = "四线", zone = 2, list = {"10.0.0.2:7000"}},
                }
            end)lua");
        client.Load("CreateLoginMgr");
        client.Load("CreateAccountLogin");
        EnterState(states::kAccountLogin);
        client.Start();
        client.trace.Clear();
    }

    void LogIn() {
        Lua("lua_AccountLogin_Login('player', '12345')");
        client.Send(events::ServerMessage(MessageId{2701}), 1);
    }
};

TEST_F(AccountStage, ReadsTheZonesOfTheScripts) {
    EXPECT_EQ(Lua("return lua_AccountLogin_GetZoneCount(), lua_AccountLogin_GetZoneText(0), "
                  "lua_AccountLogin_GetZoneText(1), lua_AccountLogin_GetZoneText(2)"),
              R"(2, "s1;12", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk;2", "")");
    EXPECT_EQ(Lua("return lua_LoginMgr_GetZoneNumbers()"), "2") << "zone 12 is not one to jump to";
}

TEST_F(AccountStage, ConnectsToTheZoneAndSendsTheLogin) {
    LogIn();
    EXPECT_THAT(Calls("GameServerLink."), ElementsAre("GameServerLink.SetLauncherServerList(null)",
                                                      R"(GameServerLink.Connect("tcp://10.0.0.1:7000|12345"))",
                                                      "GameServerLink.SendAccountLogin(12345, 0, 0, 20000)"));
    EXPECT_THAT(link.client_record, SizeIs(62));
    EXPECT_EQ(link.client_record[8], 2);
}

TEST_F(AccountStage, TimesOutWithoutAnAnswerOnly) {
    LogIn();
    client.trace.Clear();
    client.Frame(20000);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());
    client.Frame(1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("登录超时")));

    LogIn();
    client.Deliver(MessageId{1}, Bytes().Put16(21229));
    client.trace.Clear();
    client.Frame(30000);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "an error answer ends the wait too";
}

TEST_F(AccountStage, TellsHowLongABanLasts) {
    LogIn();
    client.Deliver(MessageId{1}, Bytes().Put16(21220).Put32(90061).Put8(7));
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), ElementsAre(HasSubstr("1天1小时1分1秒")));
}

TEST_F(AccountStage, HandsTheRoleListToTheManagerAndClosesTheBoxUnlessTheDownloadsHoldIt) {
    for (const bool holds : {false, true}) {
        client.Get<host::DownloadLogic>().holds_login = holds;
        LogIn();
        client.trace.Clear();
        client.Deliver(MessageId{1}, Bytes().Put16(0).PutZeros(73792));
        EXPECT_THAT(Calls("Event.SendTo"), ElementsAre(StartsWith("Event.SendTo(2200, 3"), "Event.SendTo(2200, 4, 2)",
                                                       "Event.SendTo(2200, 4, *)"));
        EXPECT_THAT(Calls("GameUI.CloseDialogs"), SizeIs(holds ? 0 : 1)) << "holds " << holds;
    }
}

TEST_F(AccountStage, ShowsItsPageAgainAndLeavesTheEventToTheOthers) {
    // A part of the client that answers the size event must not keep the restored device from later modules.
    client.dispatcher.Intercept(events::kWindowResized, [](const HostEvent&) { return kHandled; });
    EXPECT_EQ(client.Send(events::kDeviceRestored), kPassOn);
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("accountui"))"));
}

}  // namespace
}  // namespace orvandel
