/*
 * Follows a session through login, role selection, game, logout and quitting. Each test starts in
 * a given state and drives the manager by events, by answers to message boxes or by server
 * messages, then looks at the state, the packets and the calls traced on the fakes. ElementsAre
 * demands the exact calls in order, so an extra call fails a test as well as a missing one.
 */
#include "login/messages.h"
#include "platform/files.h"
#include "sdk/client/input_state.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

using Session = LoginTest;

TEST_F(Session, SendsNothingBeforeTheAccountHasLoggedIn) {
    StartIn(states::kAccountLogin);
    client.Send(events::kSendLoginMessage, 1);
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Calls("Event."), IsEmpty());
}

TEST_F(Session, LogsOutOfTheGameAndThenOfTheAccount) {
    StartIn(states::kInGame);
    // One event sends the logout, tells the UI and gives two notices, of which 5 has to go out
    // before 2.
    client.Send(events::kSendLoginMessage, 2);
    EXPECT_EQ(LastSent().id, login::messages::kLogout);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnGameQuit()"));
    EXPECT_THAT(Calls("Event."), ElementsAre("Event.Send(3500, 125, 5)", "Event.Send(3500, 125, 2)"));
}

TEST_F(Session, StoresTheRecalculatedScoreInTheCurrentRole) {
    client.Load("CreateFightingCapabilitySystem");
    player.attributes[ActorAttribute::kLevel] = 42;
    StartIn(states::kInGame);
    // The score is written to the current role, so a list has to be there before the event.
    ListRoles({ServerRole{}});
    client.Send(events::kSendLoginMessage, 2);
    ASSERT_NE(Login().GetCurRole(), nullptr);
    EXPECT_EQ(Login().GetCurRole()->score, 42) << "the level alone makes the score here";
}

TEST_F(Session, SwitchesTheClientAtTheLoginMoments) {
    StartIn(states::kAccountLogin);
    client.Send(events::kLoginMoment, 2);
    EXPECT_STREQ(client.registry.GetStateName(), states::kRoleSelection);
    EXPECT_THAT(Calls("Event."), ElementsAre("Event.Send(3500, 125, 1)"));
    EXPECT_THAT(Calls("SystemLog."), ElementsAre(HasSubstr("1806")));

    client.trace.Clear();
    client.Send(events::kLoginMoment, 3);
    EXPECT_STREQ(client.registry.GetStateName(), states::kInGame);
    EXPECT_THAT(Calls("Event."),
                ElementsAre("Event.Send(2200, 7)", "Event.Send(2200, 8, 1, 10)", "Event.Send(3500, 125, 4)"))
        << "the first loading has all its steps to do";
    EXPECT_THAT(Calls("SystemLog."), ElementsAre(HasSubstr("1826")));
}

TEST_F(Session, EntersTheGameWithoutAUiToo) {
    // Without the script host the state still changes and the event counts as handled, but the
    // notices stay out.
    client.LeaveOut(keys::kScriptHost);
    StartIn(states::kRoleSelection);
    EXPECT_EQ(client.Send(events::kLoginMoment, 3), kHandled);
    EXPECT_STREQ(client.registry.GetStateName(), states::kInGame);
    EXPECT_THAT(Calls("Event."), IsEmpty());
}

TEST_F(Session, LeavesAZoneWithMessageFour) {
    StartIn(states::kRoleSelection);
    // Asks the server to let go first; the move itself waits for the reply to this message.
    EXPECT_TRUE(Login().SetCurZoneNumber(3));
    EXPECT_EQ(LastSent().id, login::messages::kLeaveZone);
    EXPECT_THAT(Calls("Event."), IsEmpty());
}

TEST_F(Session, QuitsWhenThePlayerSaysSo) {
    StartIn(states::kRoleSelection);
    EXPECT_EQ(Answer(BoxStyle::kQuit, DialogAnswer::kNo), kPassOn);
    EXPECT_THAT(net.sent, IsEmpty());

    EXPECT_EQ(Answer(BoxStyle{5}, DialogAnswer::kYes, 136), kHandled);
    EXPECT_THAT(Calls("Desktop."), ElementsAre("Desktop.HideWindow()", "Desktop.PostQuit()"));
    EXPECT_EQ(LastSent().id, login::messages::kLogout);

    // Once quitting, a logout no longer goes back to the account page.
    client.Deliver(login::messages::kLogout, Bytes().Put16(0));
    EXPECT_THAT(Calls("GameUI.ShowPage"), IsEmpty());
}

TEST_F(Session, CountsDownBeforeLeavingAFight) {
    StartIn(states::kInGame);
    actors.needs_quit_countdown = true;
    client.Send(events::kQuitRequested);
    // While a countdown is needed, asking to quit starts it with 1 and confirming goes on to 2,
    // and the client stays open.
    EXPECT_EQ(Answer(BoxStyle::kLeaveClient, DialogAnswer::kYes, 17), kHandled);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnCountAndQuitGame(1)", "UI.OnCountAndQuitGame(2)"));
    EXPECT_THAT(Calls("Desktop."), IsEmpty());

    // No countdown is needed now, so the same request asks by a message box instead.
    actors.needs_quit_countdown = false;
    client.Send(events::kQuitRequested);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 10, 0, 0,")));
}

TEST_F(Session, GoesBackToTheRolesOrLeavesWhenNoRoomIsLeft) {
    StartIn(states::kRoleSelection);
    client.Deliver(login::messages::kMayCreateRole, Bytes().Put32(1));
    // The two bodies differ in size, four bytes and two, and only one of the messages opens a box.
    client.Deliver(login::messages::kMayCreateRole, Bytes().Put16(1));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 27, 0, 0,")));

    EXPECT_EQ(Answer(BoxStyle::kBackToRoles, DialogAnswer::kYes), kPassOn);
    EXPECT_THAT(Calls("Desktop."), Contains("Desktop.PostQuit()")) << "without roles there is nothing to go back to";
}

TEST_F(Session, ShowsWhyTheServerEndedTheLogin) {
    StartIn(states::kInGame);
    // The pending notice is used up by the first logout, so the second goes to the account page.
    // The code 21240 gives a box of its own, and the last body is too short for a 16-bit code and
    // shows nothing.
    Login().SetPendingNotice();
    client.Deliver(login::messages::kLogout, Bytes().Put16(0));
    client.Deliver(login::messages::kLogout, Bytes().Put16(0));
    client.Deliver(login::messages::kLogout, Bytes().Put16(21240));
    client.Deliver(login::messages::kLogout, Bytes().Put8(0));
    EXPECT_THAT(Calls("GameUI."),
                ElementsAre(HasSubstr(", 15, 0, 0,"), "GameUI.ShowPage(\"accountui\")", HasSubstr(", 25, 0, 0,")));
}

TEST_F(Session, TellsTheLinkOfALogoutOnItsConnection) {
    StartIn(states::kInGame);
    client.Deliver(login::messages::kLogout, Bytes().Put16(0));
    EXPECT_THAT(Calls("GameServerLink.OnLoggedOut"), IsEmpty()) << "no connection yet";
    client.Send(events::ServerMessage(login::messages::kConnected), 77);
    // Only this second logout is reported, since connection 77 exists by now.
    client.Deliver(login::messages::kLogout, Bytes().Put16(0));
    EXPECT_THAT(Calls("GameServerLink.OnLoggedOut"), ElementsAre("GameServerLink.OnLoggedOut(77)"));
}

TEST_F(Session, PacksTheClientLogOnCtrlAndM) {
    StartIn(states::kInGame);
    client.Send(events::kKeyPressed, 'M');
    EXPECT_FALSE(platform::PathExists("TempDump.dat")) << "without Ctrl";

    // The key event brings just the pressed key; whether Ctrl is down is looked up in the input
    // state. The refused presses come first, because a file once written would spoil the later
    // checks for its absence.
    client.Get<host::InputState>().keys_down = {virtual_keys::kCtrl};
    client.Send(events::kKeyPressed, 'N');
    EXPECT_FALSE(platform::PathExists("TempDump.dat")) << "another key";
    client.Send(events::kKeyPressed, 'M');
    EXPECT_TRUE(platform::PathExists("TempDump.dat"));
}

}  // namespace
}  // namespace orvandel
