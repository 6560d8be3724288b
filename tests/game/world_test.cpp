#include "sdk/modules/login_mgr.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

using World = Coordinator;

TEST_F(World, EntersTheWorldOnItsMapAndSendsTheFirstEntryOnce) {
    Begin();
    ui.shown_pages = {UiPage::kGame};
    EXPECT_EQ(EnterWorld(0, 5, true), 0);
    EXPECT_THAT(Calls("MapLoader.LoadMap"), ElementsAre("MapLoader.LoadMap(\"maps\\5\\5.map\")"));
    EXPECT_THAT(Calls("RegionBlocks"), ElementsAre("RegionBlocks.LoadRegionBlocks(5)"));
    EXPECT_THAT(Calls("Viewport"),
                ElementsAre("Viewport.SetScreenRect(0, 0, 1024, 768)", "Viewport.SetWorldRect(0, 0, 6400, 4800)"));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnGotoLoading(1)", "UI.OnEnterWorld()", "UI.OnOpenCredit(1)"));
    EXPECT_THAT(Calls("Event.Send(2"), ElementsAre("Event.Send(2200, 7, 5, 1)", "Event.Send(2200, 9, 1, 1)"));
    EXPECT_THAT(Calls("Event.SendTo(2400"), ElementsAre("Event.SendTo(2400, 6, 5)"));
    EXPECT_THAT(Calls("Event.Send(3500"), ElementsAre("Event.Send(3500, 101, *, 5)", "Event.Send(3500, 5, 1)"));
    EXPECT_THAT(Calls("NetMonitor"), ElementsAre("NetMonitor.SetEnabled(false)"));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 5);
    ASSERT_THAT(SentWithId(44), SizeIs(1));
    EXPECT_THAT(SentWithId(44)[0], StartsWithBytes("05 01 01000000"));
    EXPECT_THAT(Calls("SystemLog"), ElementsAre(HasSubstr("(4, \"Mainspring\", 539, ")));

    // Once the world has settled the monitor watches again; a second entry resets it and tells its count.
    client.Frame(5000);
    EXPECT_THAT(Calls("NetMonitor"), ElementsAre("NetMonitor.SetEnabled(false)", "NetMonitor.SetEnabled(true)"));
    client.trace.Clear();
    EnterWorld(1, 2);
    EXPECT_THAT(Calls("Event.Send(2200, 17"), ElementsAre("Event.Send(2200, 17, 1)"));
    EXPECT_THAT(Calls("SystemLog"), IsEmpty());
    EXPECT_THAT(Calls("NetMonitor.Reset"), SizeIs(1));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 10002);
    EXPECT_THAT(SentWithId(44), SizeIs(1));

    // A new character login starts the count again in the login manager, so its first entry is announced too.
    client.Find(keys::kLoginMgr)->SetRsInfoMode(0);
    EnterWorld(0, 5);
    EXPECT_THAT(SentWithId(44), SizeIs(2));
}

TEST_F(World, FallsBackToTheFirstMapAndFailsWhenThatFailsToo) {
    Begin();
    maps.failing = {"maps\\7\\7.map"};
    EXPECT_EQ(EnterWorld(0, 7), 0);
    EXPECT_THAT(Calls("MapLoader"),
                ElementsAre("MapLoader.LoadMap(\"maps\\7\\7.map\")", "MapLoader.LoadMap(\"maps\\1\\1.map\")"));
    EXPECT_THAT(Calls("SystemLog"), Contains(HasSubstr("\"Mainspring\", 639, \"地图加载失败：maps\\7\\7.map")));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 1);

    maps.failing.insert("maps\\1\\1.map");
    client.trace.Clear();
    ChangeMap(0, 7, {10, 20});
    EXPECT_THAT(Calls("Event.Send(3500, 103"), IsEmpty());
    EXPECT_THAT(Calls("SystemLog"), Contains(HasSubstr("\"Mainspring\", 863, \"地图加载失败: maps\\7\\7.map")));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 1);
}

TEST_F(World, TheFirstTutorialMapsShareTheFilesOfTheFirstMap) {
    Begin();
    EnterWorld(0, 902);
    EXPECT_THAT(Calls("MapLoader.LoadMap"), ElementsAre("MapLoader.LoadMap(\"maps\\1\\1.map\")"));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 902);

    // The same map only moves the player, unless the server asks for a reload.
    client.trace.Clear();
    player.scene_object.height = 101;
    EXPECT_EQ(ChangeMap(0, 902, {300, 400}), 0);
    EXPECT_THAT(Calls("MapLoader"), IsEmpty());
    EXPECT_THAT(Calls("Viewport"), ElementsAre("Viewport.LookAt(300, 350)"));
    EXPECT_EQ(player.position, (Point{300, 400}));
    ChangeMap(0, 902, {300, 400}, 3);
    EXPECT_THAT(Calls("MapLoader.LoadMap"), SizeIs(1));
}

TEST_F(World, LooksAtAPlayerThatTheServerPutsAtTheEndOfTheRange) {
    Begin();
    EnterWorld(0, 902);
    player.scene_object.height = 101;
    client.trace.Clear();
    ChangeMap(0, 902, {INT32_MAX, INT32_MIN});
    EXPECT_THAT(Calls("Viewport"), ElementsAre("Viewport.LookAt(2147483647, -2147483648)"));
    EXPECT_EQ(player.position, (Point{INT32_MAX, INT32_MIN}));
}

TEST_F(World, AMoveAcrossTheTenThousandLineIsAnnouncedBothWays) {
    Begin();
    EnterWorld(0, 5);
    actors.map_id = 5;
    ui.current_page = "loadingui";
    client.trace.Clear();
    ChangeMap(1, 5, {1, 2});
    EXPECT_THAT(Calls("Event.Send(2200, 7"), ElementsAre("Event.Send(2200, 7, 5, 1, 1)"));
    EXPECT_THAT(Calls("GameUI"), ElementsAre("GameUI.ShowPage(\"loadingui\")", "GameUI.SetGameInput(false)"));
    EXPECT_THAT(Calls("MapChangeEffect"), ElementsAre("MapChangeEffect.Trigger(1, 0, 3000)"));
    EXPECT_THAT(Calls("UI."),
                ElementsAre("UI.OnChangeMap(5, 10005)", "UI.OnEnterMap(5, 10005)", "UI.OnResetNearTargetDlg()"));
    EXPECT_THAT(Calls("Event.SendTo(2400, 6"), SizeIs(2));

    actors.map_id = 10005;
    client.trace.Clear();
    ChangeMap(0, 5, {1, 2});
    EXPECT_THAT(Calls("Event.Send(2200, 7"), SizeIs(1));

    actors.map_id = 10000;
    client.trace.Clear();
    ChangeMap(0, 6, {1, 2});
    EXPECT_THAT(Calls("Event.Send(2200, 7"), IsEmpty());
    EXPECT_THAT(Calls("GameUI"), ElementsAre("GameUI.ShowPage(\"gameui\")", "GameUI.SetGameInput(true)"));

    // A part beyond 9999 is reported, and the map is composed all the same.
    client.trace.Clear();
    ChangeMap(0, 12345, {1, 2});
    EXPECT_THAT(Calls("ChannelLog.Write"), ElementsAre(HasSubstr("File:Mainspring Line:747")));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 12345);
}

TEST_F(World, StopsAMovingPlayerAndRendersAMountedOneAsTheDeviceDoes) {
    Begin();
    EnterWorld(0, 5);
    device.render_mode = 3;
    player.states.Enter(PlayerState{35});
    player.states.Enter(PlayerState::kMoving);
    client.trace.Clear();
    ChangeMap(0, 6, {1, 2});
    EXPECT_THAT(Calls("Actor."),
                ElementsAre("Actor.SetRenderMode(3)", "Actor.StopMotion(1, 0)", "Actor.SetPosition(1, 2)"));
    EXPECT_THAT(Calls("States."), ElementsAre("States.LeaveState(29)", "States.Refresh()"));
}

TEST_F(World, EntersOnlyInTheGameStateAndReplaysTheEntryWithItsBody) {
    Begin();
    client.Call([&] { return client.registry.ChangeState("stateSelectRole"); });
    EXPECT_EQ(EnterWorld(0, 5), 0);
    EXPECT_THAT(Calls("MapLoader"), IsEmpty());
    client.Call([&] { return client.registry.ChangeState("stateGame"); });
    client.trace.Clear();

    Bytes body(834);
    body.Set16(832, 8);
    client.Deliver(110, body);
    EXPECT_THAT(Calls("Event.Send(3500, 10"),
                ElementsAre("Event.Send(3500, 104, *, *)", "Event.Send(3500, 101, *, 8)", "Event.Send(3500, 105)"));
    EXPECT_EQ(coordinator->GetEnteredMapId(), 8);
}

}  // namespace
}  // namespace orvandel
