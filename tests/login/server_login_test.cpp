/*
 * Runs the server stage with and without the login manager. Its page comes up either way, but the
 * request to 2200 goes out only when the manager is loaded. Its script functions are called
 * through Lua, and the last of them moves the client to role selection.
 */
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

using ServerStage = LoginTest;

TEST_F(ServerStage, ShowsItsPageAndHasTheManagerLoadTheZones) {
    client.Load("CreateLoginMgr");
    client.Load("CreateServerLogin");
    client.Start();
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("serverui"))"));
    EXPECT_THAT(Calls("Event.SendTo"), ElementsAre(StartsWith("Event.SendTo(2200, 2")));
}

TEST_F(ServerStage, StartsWithoutTheManager) {
    client.Load("CreateServerLogin");
    client.Start();
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("serverui"))"));
    EXPECT_THAT(Calls("Event.SendTo"), IsEmpty());
    // A returned empty string would show as a pair of quotes, so nothing at all comes back here.
    EXPECT_EQ(Lua("return lua_ServerLogin_GetEntryText(0, 0)"), "");
}

TEST_F(ServerStage, AnswersItsScripts) {
    client.Load("CreateServerLogin");
    StartIn(states::kAccountLogin);
    client.Send(events::kServerStageStarted);
    EXPECT_EQ(Lua("return lua_ServerLogin_AlwaysTrue(), lua_ServerLogin_AlwaysOne(9)"), "true, 1");
    EXPECT_EQ(Lua("return lua_ServerLogin_GetEntryText(0, 1)"), R"("", 0)");
    EXPECT_EQ(Lua("return lua_ServerLogin_GetEntryText(0, 0)"), R"("请选择服务器", 0)");
    Lua("lua_ServerLogin_EnterActorState()");
    EXPECT_STREQ(client.registry.GetStateName(), states::kRoleSelection);
}

}  // namespace
}  // namespace orvandel
