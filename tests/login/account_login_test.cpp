#include "host/services/data_tables.h"
#include "host/services/network.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class AccountStage : public LoginTest {
protected:
    void SetUp() override {
        // The four zones differ in what makes them usable: one has an address next to a malformed
        // one, one has no list, one has an empty list, and one has an overlong key.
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
        // The state is entered before the start, so the libraries start up on this screen. The
        // trace is cleared last to keep the start-up out of the tests.
        EnterState(states::kAccountLogin);
        client.Start();
        client.trace.Clear();
    }

    // The script call opens the connection; the server message event follows it, as it would once
    // the link has something to report.
    void LogIn() {
        Lua("lua_AccountLogin_Login('player', '12345')");
        client.Send(events::ServerMessage(MessageId{2701}), 1);
    }
};

// The two zones without addresses are left out, so zone 2 gets index 1 and index 2 is already past
// the end, which gives an empty text. The 40-character key comes back shortened.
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

// The limit is exclusive: 20000 ms after the login nothing is shown, and one more millisecond
// brings the message.
TEST_F(AccountStage, TimesOutWithoutAnAnswerOnly) {
    LogIn();
    client.trace.Clear();
    client.Frame(20000);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());
    client.Frame(1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("登录超时")));

    LogIn();
    client.Deliver(MessageId{1}, Bytes().Put16(21229));
    // The error answer may show a box of its own; clearing it leaves the timeout as the one thing
    // that could still appear.
    client.trace.Clear();
    client.Frame(30000);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "an error answer ends the wait too";
}

// Lengths include the two-byte code: a ban needs 2 + 4 + 1 = 7 bytes for code, seconds and reason,
// and gets 6 here. The role list gets 2 + 73794, one less than the success that a later test
// delivers.
TEST_F(AccountStage, TakesNoAnswerShorterThanWhatItsCodeReads) {
    LogIn();
    // Each is one byte short of the part that its code goes on to read.
    const Bytes answers[] = {
        Bytes("00"),
        Bytes("0000"),
        Bytes().Put16(0).PutBytes(ByteView(RoleList({ServerRole{}})).Sub(0, 73794)),
        Bytes().Put16(21220).Put32(60),
        Bytes().Put16(21222).Put16(0),
        Bytes().Put16(21230).Put8(0),
        Bytes(4100).Set16(0, 21230).Set16(2, 1153),
    };
    for (const Bytes& answer : answers) {
        client.trace.Clear();
        client.Deliver(MessageId{1}, answer);
        // The empty prefix matches every trace line, so this rules out calls of any kind.
        EXPECT_THAT(Calls(""), IsEmpty()) << answer.size();
        EXPECT_STREQ(client.registry.GetStateName(), states::kAccountLogin) << answer.size();
    }
    client.Frame(20001);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("登录超时")))
        << "the wait for the answer goes on";
}

// 90061 seconds are 86400 + 3600 + 60 + 1, which puts a 1 in each unit and would expose a wrong
// divisor.
TEST_F(AccountStage, TellsHowLongABanLasts) {
    LogIn();
    client.Deliver(MessageId{1}, Bytes().Put16(21220).Put32(90061).Put8(7));
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), ElementsAre(HasSubstr("1天1小时1分1秒")));
}

TEST_F(AccountStage, GivesTheClientsLoginServiceAFrameOfItsOwn) {
    client.Frame(16);
    // The pump gets 0, not the 16 ms of the client's frame.
    EXPECT_THAT(Calls("LoginPump."), ElementsAre("LoginPump.Update(0)"));
}

TEST_F(AccountStage, AnswersItsOtherScripts) {
    // The function gives a table even before the scripts have set `LoginInfo`; once they have, its
    // fields show through.
    EXPECT_EQ(Lua("return type(lua_AccountLogin_GetLoginTable()), lua_AccountLogin_ReturnOne()"), R"("table", 1)");
    Lua("LoginInfo = {server = 'east', port = 7000}");
    EXPECT_EQ(Lua("local t = lua_AccountLogin_GetLoginTable() return t.server, t.port"), R"("east", 7000)");
    Lua("lua_AccountLogin_ShowPage('helpui') lua_AccountLogin_ShowAccountPage()");
    EXPECT_THAT(Calls("GameUI.ShowPage"),
                ElementsAre(R"(GameUI.ShowPage("helpui"))", R"(GameUI.ShowPage("accountui"))"));
}

TEST_F(AccountStage, LogsInWithTheAccountTextThatTheScriptsSet) {
    Lua("lua_AccountLogin_SetAccountText('12345') lua_AccountLogin_StartLauncherLogin()");
    EXPECT_THAT(Calls("GameServerLink.Connect"), ElementsAre(R"(GameServerLink.Connect("tcp://10.0.0.1:7000|"))"))
        << "a missing second argument leaves the text empty";
    client.trace.Clear();
    Lua("lua_AccountLogin_SetAccountText('12345', 'x') lua_AccountLogin_StartLauncherLogin(1)");
    EXPECT_THAT(Calls("GameServerLink.Connect"), IsEmpty()) << "the start takes no argument";
    Lua("lua_AccountLogin_StartLauncherLogin()");
    EXPECT_THAT(Calls("GameServerLink.Connect"), ElementsAre(R"(GameServerLink.Connect("tcp://10.0.0.1:7000|12345"))"));
}

// The last row has a code without a text of its own and gets the general message. Code 21230
// carries a second number: 1151 has its own text, while 1152 is named in the message.
TEST_F(AccountStage, SaysWhyTheServerRefusedTheLogin) {
    const struct {
        Bytes answer;
        const char* shown;
    } answers[] = {
        {Bytes().Put16(1035), "服务器人数已满"},
        {Bytes().Put16(21222).Put32(0).PutText(16, "停服维护"), "停服维护"},
        {Bytes().Put16(21229), "账号或密码错误"},
        {Bytes().Put16(21230).Put16(1151), "客户端版本过旧"},
        {Bytes().Put16(21230).Put16(1152), "客户端版本号1152不匹配"},
        {Bytes().Put16(4), "登录失败"},
    };
    for (const auto& answer : answers) {
        client.trace.Clear();
        client.Deliver(MessageId{1}, answer.answer);
        EXPECT_THAT(Calls("GameUI.ShowMessageBox"),
                    ElementsAre(AllOf(HasSubstr(answer.shown), HasSubstr(R"("Message", 0,)"))))
            << answer.shown;
    }
}

TEST_F(AccountStage, NamesTheReasonOfABan) {
    const auto ban = [&](int reason) {
        client.trace.Clear();
        client.Deliver(MessageId{1}, Bytes().Put16(21220).Put32(60).Put8(reason));
    };
    // Reason 18 means a permanent ban, so the 60 seconds are not shown and a plain message box
    // replaces the ban dialog.
    ban(18);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(AllOf(HasSubstr("永久封停"), HasSubstr(", 4, "))));
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), IsEmpty());
    ban(100);
    // The raw string holds a backslash and an n, since the trace writes a line break in escaped
    // form.
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), ElementsAre(HasSubstr(R"(0天0小时1分0秒\n封停原因：自助封停)")));
    // Reason texts come from this table, with the code at 0 and the text at 16. Reason 9 gets no
    // row, so the dialog falls back to the number.
    client.Get<host::RecordLoader>()
        .TableAt("data\\client\\banreason.tab")
        .AddRow(Bytes(48).Set32(0, 7).SetText(16, "使用外挂"));
    ban(7);
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), ElementsAre(HasSubstr(R"(\n封停原因：使用外挂)")));
    ban(9);
    EXPECT_THAT(Calls("UI.OnOpenBlockRemindDlg"), ElementsAre(HasSubstr(R"(\n封停码:9)")));
}

TEST_F(AccountStage, EmptiesThePasswordControlBeforeItLogsIn) {
    const std::pair field{UiValueKind::kText, 0};
    std::string& text = ui.Control("accountui.password").properties[field].text;
    text = "secret";
    Lua("lua_AccountLogin_LoginWithPasswordControl('12345', 'accountui.password')");
    // The characters are overwritten in place: "secret" leaves six zero characters, not an empty
    // string.
    EXPECT_EQ(text, std::string(6, '\0'));
    EXPECT_THAT(Calls("GameServerLink.Connect"), ElementsAre(R"(GameServerLink.Connect("tcp://10.0.0.1:7000|12345"))"));
}

TEST_F(AccountStage, HandsTheRoleListToTheManagerAndClosesTheBoxUnlessTheDownloadsHoldIt) {
    for (const bool holds : {false, true}) {
        client.Get<host::DownloadLogic>().holds_login = holds;
        LogIn();
        client.trace.Clear();
        // The smallest success that is taken: the code and 73795 bytes of role list, here all
        // zero.
        client.Deliver(MessageId{1}, Bytes().Put16(0).PutZeros(73795));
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
