/*
 * Loads the client with its states in use and checks which screens begin and end as a player logs
 * in and enters the game. SetUp defines the zone list in Lua before the module is loaded and
 * started, and LogIn then brings the client to the character screen. Clearing the trace before a
 * step leaves just that step's calls to compare.
 */
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class ClientStates : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadLoginZoneList() ZoneList = {{key = "s1", name = "一线", zone = 12, list = {"a"}}} end)lua");
        client.UseStates();
        client.Load("Gatehouse");
        client.Start();
    }

    void LogIn() {
        Lua("lua_AccountLogin_Login('player', '12345')");
        // Two bytes go before the role list, which holds one role of zone 12, the zone that SetUp
        // lists.
        client.Deliver(MessageId{1}, Bytes(2).PutBytes(RoleList({ServerRole{.home_zone = 12}})));
    }
};

TEST_F(ClientStates, GiveEachScreenItsOwnStartAndEnd) {
    EXPECT_STREQ(client.registry.GetStateName(), states::kAccountLogin);
    EXPECT_THAT(Calls("GameUI.ShowPage"), Contains(R"(GameUI.ShowPage("accountui"))"));
    EXPECT_EQ(client.Find(keys::kActorLogin), nullptr) << "the character screen waits for its state";

    client.trace.Clear();
    LogIn();
    EXPECT_STREQ(client.registry.GetStateName(), states::kRoleSelection);
    EXPECT_THAT(Calls("GameUI.UnregisterHooks"), SizeIs(2)) << "the account and the server screens end";
    EXPECT_THAT(Calls("GameUI.ShowPage"), Contains(R"(GameUI.ShowPage("roleui"))"));
    ASSERT_NE(client.Find(keys::kActorLogin), nullptr);
    EXPECT_NE(client.Find(keys::kAccountLogin), nullptr) << "the account screen stays for the others";
}

TEST_F(ClientStates, SetUpTheCharacterScreensSceneWhenItBegins) {
    client.trace.Clear();
    LogIn();
    EXPECT_THAT(Calls("Scene."), ElementsAre(StartsWith("Scene.AttachModule("), StartsWith("Scene.SetResourceModule("),
                                             "Scene.Reset(0, 65536)"));
}

TEST_F(ClientStates, MoveTheRoleToAZoneChosenBeforeTheCharacterScreenBegins) {
    ILoginMgr& manager = *client.Find(keys::kLoginMgr);
    // The zone is chosen while the account screen is still up, so it is already set when the role
    // list arrives. The client then shows waitingui instead of roleui and asks for the move to
    // zone 12.
    manager.SetCurZoneNumber(12);
    client.trace.Clear();
    LogIn();
    EXPECT_THAT(Calls("GameUI.ShowPage"), Contains(R"(GameUI.ShowPage("waitingui"))"));
    EXPECT_THAT(Calls("GameUI.ShowPage"), Not(Contains(R"(GameUI.ShowPage("roleui"))")));
    EXPECT_THAT(Calls("GameUI.SetGameInput"), Contains("GameUI.SetGameInput(false)"));
    EXPECT_THAT(Calls("GameServerLink.SetRoleZone"), ElementsAre("GameServerLink.SetRoleZone(12, 17, 34)"));
    EXPECT_EQ(manager.GetCurRole()->current_zone, 12);
}

TEST_F(ClientStates, GiveTheEntryIntoTheGameToTheCharacterScreenAndThenToTheGame) {
    LogIn();
    std::vector<std::string> deliveries;
    // One delivered message reaches this observer twice, first in the role selection and then in
    // the game. The state's name is copied into a string at each delivery, because the state
    // changes between them.
    client.dispatcher.Observe(events::ServerMessage(MessageId::kMainPlayer),
                              [&](const HostEvent&) { deliveries.emplace_back(client.registry.GetStateName()); });
    client.trace.Clear();
    Lua("lua_ActorLogin_EnterGame(0)");
    client.Deliver(MessageId::kMainPlayer, Bytes(842));

    EXPECT_THAT(deliveries, ElementsAre(states::kRoleSelection, states::kInGame));
    EXPECT_THAT(Calls("GameServerLink.OnRoleLoginReply"), SizeIs(1));
    EXPECT_STREQ(client.registry.GetStateName(), states::kInGame);
    EXPECT_EQ(client.Find(keys::kActorLogin), nullptr) << "the character screen is made anew each time";
}

}  // namespace
}  // namespace orvandel
