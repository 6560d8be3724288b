/*
 * Checks how choosing a role decides the zone it plays in. SelectRole compares the role's zone
 * with the current one by endpoint and returns the outcome; a zone on another endpoint is recorded
 * at the server link and starts the loading wait. A zone that the player asks for can also stay
 * pending until the server's kLeaveZone reply, which then moves the role.
 */
#include "login/messages.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class ZoneChoice : public LoginTest {
protected:
    void SetUp() override {
        // Zones 1 and 2 share an endpoint, two entries are both zone 2, and one key has a part
        // behind a colon; the tests below rely on each of these.
        Lua(R"lua(function LoadLoginZoneList()
            ZoneList = {
                {key = "s1", name = "一线", zone = 1, list = {"10.0.0.1:7000"}},
                {key = "s1", name = "二线", zone = 2, list = {"10.0.0.1:7000"}},
                {key = "s1", name = "二线乙", zone = 2, list = {"10.0.0.3:7000"}},
                {key = "s1", name = "三线", zone = 3, list = {"10.0.0.2:7000"}},
                {key = "s2:north", name = "北一", zone = 1, list = {"10.0.0.4:7000"}},
            }
        end)lua");
        client.Load("CreateAccountLogin");
        client.Load("CreateActorLogin");
        client.Load("CreateLoadingMgr");
        StartIn(states::kAccountLogin);
        ListRoles({ServerRole{.home_zone = 2}, ServerRole{.name = "远方", .id_low = 0x33, .home_zone = 3},
                   ServerRole{.name = "随处", .id_low = 0x44, .current_zone = 80}});
        client.trace.Clear();
    }
};

TEST_F(ZoneChoice, SelectsTheFirstOfTwoEqualZones) {
    EXPECT_EQ(Login().SelectRole(0), ILoginMgr::kSameZone) << "zone 2 shares the first zone's endpoint";
    EXPECT_EQ(Login().GetCurZoneNumber(), 2);
    EXPECT_EQ(Utf8(Login().LookupZoneText(2)), "二线");
    EXPECT_EQ(Utf8(Login().GetCurZoneKey()), "s1;二线");
    EXPECT_EQ(Login().SelectRole(5), ILoginMgr::kNoSuchRole);
}

TEST_F(ZoneChoice, RecordsTheZoneOfARoleOnAnotherEndpointAndMovesItThere) {
    EXPECT_EQ(Login().SelectRole(1), ILoginMgr::kFirstZoneRecorded);
    EXPECT_EQ(Login().GetCurZoneNumber(), 3);
    // 51 is the 0x33 given as id_low in SetUp.
    EXPECT_THAT(Calls("GameServerLink.SetRoleZone"), ElementsAre("GameServerLink.SetRoleZone(3, 51, 34)"));
    EXPECT_THAT(Calls("Event.Post(3500, 123"), SizeIs(1)) << "the loading wait begins";
    // 59999 + 1 ms make the full minute, and the further minute proves that the box comes once.
    client.Frame(59'999);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());
    client.Frame(1);
    client.Frame(60'000);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("服务器响应缓慢"))) << "once, after a minute";

    // A zone that the player asked for wins over the role's own.
    Login().SetCurZoneNumber(1);
    client.trace.Clear();
    EXPECT_EQ(Login().SelectRole(1), ILoginMgr::kZoneChanged);
    EXPECT_EQ(Login().GetCurRole()->current_zone, 1);
}

TEST_F(ZoneChoice, ShowsTheCurrentZoneForARoleInAnyZone) {
    EXPECT_EQ(Login().SelectRole(2), ILoginMgr::kFirstZoneRecorded);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty()) << "zone 80 selects nothing, and says nothing";
    EXPECT_EQ(Login().GetCurRole()->current_zone, 80);
    EXPECT_EQ(Utf8(Login().GetCurRoleZoneText()), "一线");
    // The argument is a place in the list counted from 0, so 4 is the fifth entry, and the sub key
    // is the part of s2:north after the colon.
    Lua("lua_AccountLogin_SetCurZone(4)");
    EXPECT_STREQ(Login().GetCurZoneSubKey(), "north");
}

TEST_F(ZoneChoice, GoesBackToTheRolesOrOnToThePendingZoneWhenTheServerLetsGo) {
    const auto reply = [&](int code) { client.Deliver(login::messages::kLeaveZone, Bytes().Put16(code)); };
    reply(0);
    EXPECT_STREQ(client.registry.GetStateName(), states::kRoleSelection);
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("roleui"))"));

    // With the loading page up, an error code brings a box but no change of page.
    ui.shown_pages.insert(UiPage::kLoading);
    client.trace.Clear();
    reply(21227);
    EXPECT_THAT(Calls("GameUI."), ElementsAre(HasSubstr(", 25, 0, 0,"))) << "a loading keeps its page";

    // Leaves zone 3 pending, which the reply 0 then carries out. The id 17 is neither 0x33 nor
    // 0x44, so it is the first role that moves.
    Login().SetCurZoneNumber(3);
    client.trace.Clear();
    reply(0);
    EXPECT_THAT(Calls("GameServerLink.SetRoleZone"), ElementsAre("GameServerLink.SetRoleZone(3, 17, 34)"));
    EXPECT_THAT(Calls("Event.Post(3500, 123"), SizeIs(1));
    EXPECT_EQ(Login().GetCurRole()->current_zone, 3);
}

}  // namespace
}  // namespace orvandel
