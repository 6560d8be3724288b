/*
 * Calls the login manager's Lua functions as scripts would and checks the messages, boxes and
 * desktop calls that come of them. Requests to the server are read from net.sent, and calls to the
 * client's services from the trace. Server replies take the other way: they are delivered as
 * messages, and the trace shows which UI function the manager calls for them. The hooks are fired
 * directly.
 */
#include "login/messages.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

// Starts in the game with no zone, which is why the zone questions below answer 255.
class ManagerScripts : public LoginTest {
protected:
    void SetUp() override { StartIn(states::kInGame); }
};

// Loads and starts the manager itself, because StartIn clears the trace and would drop the
// registrations.
TEST_F(LoginTest, ManagerRegistersItsFunctionsBeforeItsHooks) {
    client.Load("CreateLoginMgr");
    client.Start();
    // The prefix matches functions and hooks alike, so one list keeps the order between them.
    const std::vector<std::string> registrations = Calls("GameUI.Register");
    ASSERT_THAT(registrations, SizeIs(23));
    EXPECT_THAT(registrations.front(), HasSubstr("lua_LoginMgr_SendLoginMessage"));
    EXPECT_THAT(std::vector(registrations.end() - 2, registrations.end()),
                ElementsAre(StartsWith("GameUI.RegisterHook(10, 1002"), StartsWith("GameUI.RegisterHook(33, 0")));
}

TEST_F(ManagerScripts, AskTheServerAboutZoneJumps) {
    // The first byte of a jump message names the request, 3 for the queue and 1 for asking, and
    // the second is the zone. 258.7 becomes 258, which is 0x102, and leaves 02.
    Lua("lua_LoginMgr_JumpZoneQueue(2) lua_LoginMgr_JumpZoneAsk(258.7) lua_LoginMgr_AskMayCreateRole()");
    ASSERT_THAT(net.sent, SizeIs(3));
    EXPECT_EQ(net.sent[0].id, login::messages::kZoneJump);
    EXPECT_THAT(net.sent[0], StartsWithBytes("0302"));
    EXPECT_THAT(net.sent[1], StartsWithBytes("0102")) << "the number is cut to a byte";
    EXPECT_EQ(net.sent[2].id, login::messages::kMayCreateRole);
    EXPECT_THAT(net.sent[2], StartsWithBytes("0102")) << "message 116 has no body of its own";
}

TEST_F(ManagerScripts, AnswerTheirOtherCalls) {
    Lua("lua_LoginMgr_JumpZoneCancel(7) lua_LoginMgr_JumpZoneConfirm(8)");
    ASSERT_THAT(net.sent, SizeIs(2));
    EXPECT_THAT(net.sent[0], StartsWithBytes("0407"));
    EXPECT_THAT(net.sent[1], StartsWithBytes("0608"));
    EXPECT_EQ(Lua("return lua_GetCurWorldID(), lua_LoginMgr_ApplyPendingZone()"), "255, false")
        << "no zone, and none to move to";
    Lua("lua_LoginMgr_SetRsInfoMode(3)");
    EXPECT_EQ(Login().GetRsInfoMode(), 3);
}

TEST_F(ManagerScripts, AskBeforeLeavingAndLeaveAtOnceWhenTold) {
    Lua("lua_LoginMgr_ConfirmQuit() lua_LoginMgr_ConfirmQuitWithLauncher()");
    // Both calls only open a box, each with a style and codes of its own. Nothing is sent until
    // the player answers.
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 10, 0, 0,"), HasSubstr(", 2, 17, 17,")));
    EXPECT_THAT(net.sent, IsEmpty());

    Lua("lua_LoginMgr_QuitWithLauncher()");
    EXPECT_THAT(Calls("Desktop.PostQuit"), SizeIs(1));
    EXPECT_EQ(LastSent().id, login::messages::kLogout);
    EXPECT_THAT(Calls("UI.OnGameQuit"), SizeIs(1)) << "it leaves the game first";
    Lua("lua_LoginMgr_QuitGame()");
    // The trace still holds the first quit, so the second call makes two.
    EXPECT_THAT(Calls("Desktop.PostQuit"), SizeIs(2));
}

TEST_F(ManagerScripts, TellWhetherThePlayerMayLeave) {
    EXPECT_EQ(Lua("return lua_LoginMgr_CanLeaveNow()"), "1");
    player.states.Enter(PlayerState{38});
    EXPECT_EQ(Lua("return lua_LoginMgr_CanLeaveNow()"), "0");
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(21413, 0)"));
    player.states.LeaveState(PlayerState{38});
    player.ready = false;
    EXPECT_EQ(Lua("return lua_LoginMgr_CanLeaveNow()"), "0");
    // The player is still not ready here, so a missing state set counts before readiness and lets
    // the player leave.
    player.has_state_set = false;
    EXPECT_EQ(Lua("return lua_LoginMgr_CanLeaveNow()"), "1");
}

TEST_F(ManagerScripts, CutTextsToTheirWidth) {
    // The dots count toward the width: three letters and three dots make 6.
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText('abcdefgh', 6)"), R"("abc...")");
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText('abcdef', 6)"), R"("abcdef")");
    // Beside the dots there is room for 3 bytes, which is ab and a part of the next character, so
    // that character is dropped whole.
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText('ab角色x', 6)"), R"("ab...")") << "no character is split";
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText('abcdefgh', 3)"), R"("abc")");
    // The result has a limit of its own, so even a huge width does not bring back all 300 letters.
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText(string.rep('a', 300), 1e9):len()"), "259");
    EXPECT_EQ(Lua("return lua_LoginMgr_TruncateText('abc')"), "nil");
}

TEST_F(ManagerScripts, AnswerWhatTheyAreAsked) {
    client.Get<host::Display>().driver_type = 3;
    Login().SetRsInfoMode(4);
    EXPECT_EQ(Lua("return lua_LoginMgr_GetDriverType(), lua_LoginMgr_GetRsInfoMode(), lua_GetCurZoneID(), "
                  "lua_LoginMgr_DoNothing()"),
              "3, 4, 255");
    // The second call has no file name and must not reach the desktop.
    Lua("lua_LoginMgr_OpenFile('readme.txt') lua_LoginMgr_OpenFile()");
    EXPECT_THAT(Calls("Desktop."), ElementsAre(R"(Desktop.OpenFile("readme.txt"))"));
}

TEST_F(ManagerScripts, LetTheZoneListBeDragged) {
    CellStateRecord record;
    record.cell.container = ContainerId{1002};
    EXPECT_EQ(ui.Fire(HookId::kCellState, &record, 1002), kHandled);
    EXPECT_EQ(record.flag_b, 1);
}

TEST_F(ManagerScripts, ShowTheZoneJumpsThatTheServerReports) {
    const auto reply = [&](int32_t result, int kind) {
        // The body is the result, the kind of notice, then the 4 and 600 that are passed on to the
        // UI functions.
        client.Deliver(login::messages::kZoneJump, Bytes().Put32(result).Put8(kind).Put8(4).Put16(600));
    };
    reply(0, 2);
    reply(0, 3);
    reply(0, 4);
    reply(0, 5);
    reply(0, 6);
    // A result other than 0 is shown as the reminder of that number, and its kind, though 2 as in
    // the first reply, calls no UI function.
    reply(20001, 2);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnJumpZoneQueueNotify(4, 600)", "UI.OnJumpZoneWaitSeatNotify(4, 600, 1)",
                                          "UI.OnJumpZoneExcuteNotify(4)", "UI.OnJumpZoneWaitSeatNotify(4, 600, 0)"));
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre("RemindSystem.ShowMessage(20001, 0)"));

    // Kind 1 is answered to the server with a message.
    reply(0, 1);
    EXPECT_EQ(LastSent().id, login::messages::kLeaveZone);
}

}  // namespace
}  // namespace orvandel
