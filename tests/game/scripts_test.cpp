#include <ctime>
#include <filesystem>

#include "framework/format.h"
#include "host/services/item_partners.h"
#include "platform/files.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

using Scripts = Coordinator;

TEST_F(Scripts, DividesAsCDoesAndGivesZeroWhereThereIsNoAnswer) {
    Begin();
    EXPECT_EQ(Lua("return lua_SplitNumToIntNDecimal(7, 2)"), "3, 1");
    EXPECT_EQ(Lua("return lua_SplitNumToIntNDecimal(-7, 2)"), "-3, -1");
    EXPECT_EQ(Lua("return lua_SplitNumToIntNDecimal(7.9, 2.9)"), "3, 1");
    EXPECT_EQ(Lua("return lua_SplitNumToIntNDecimal(5, 0)"), "0, 0");
    EXPECT_EQ(Lua("return lua_SplitNumToIntNDecimal(-2147483648, -1)"), "0, 0");
}

TEST_F(Scripts, ReadsAnIniValueOnlyWhenItIsANumber) {
    Begin();
    platform::WriteWholeFile("game.ini", "[A]\nn=42\ns=abc\n");
    EXPECT_EQ(Lua("return lua_Sys_ReadIniInt('game.ini', 'A', 'n'), lua_Sys_ReadIniInt('game.ini', 'A', 's')"),
              "42, 0");
    EXPECT_EQ(Lua("return lua_Sys_ReadIniInt('game.ini', 'A', 'missing'), lua_Sys_ReadIniInt(nil, 'A', 'n')"), "0, 0");
    EXPECT_EQ(Lua("return lua_Sys_WriteIniInt('game.ini', 'B', 'm', 9.7)"), "9.7");
    EXPECT_EQ(Lua("return lua_Sys_ReadIniInt('game.ini', 'B', 'm')"), "9");
    EXPECT_EQ(Lua("return lua_Sys_WriteIniInt()"), "nil");
    EXPECT_EQ(Lua("return lua_Sys_ReadIniInt('" + std::string(300, 'x') + "', 'A', 'n')"), "0");
}

TEST_F(Scripts, NameIniFilesInTheGamesText) {
    Begin();
    EXPECT_EQ(Lua("return lua_Sys_WriteIniInt('设置 文件.ini', '界面', '宽', 7)"), "7");
    EXPECT_TRUE(std::filesystem::exists(PathOf("设置 文件.ini"))) << "the file has the name that the script gave";
    EXPECT_EQ(Lua("return lua_Sys_ReadIniInt('设置 文件.ini', '界面', '宽')"), "7");
}

TEST_F(Scripts, PostsDialogAnswersByTheirNumberOfArguments) {
    Begin();
    Lua("lua_Sys_PostDialogAnswer(3, 1, 'yes', 12345678901)");
    Lua("lua_Sys_PostDialogAnswer(3, 1, nil)");
    Lua("lua_Sys_PostDialogAnswer(3, 1)");
    Lua("lua_Sys_PostDialogAnswer(3)");
    Lua("lua_Sys_PostDialogAnswer(3, 1, 'a', 2, 5)");
    EXPECT_THAT(Calls("Event.Send(2600, 1301"),
                ElementsAre("Event.Send(2600, 1301, 3, 1, *, *)", "Event.Send(2600, 1301, 3, 1)",
                            "Event.Send(2600, 1301, 3, 1)", "Event.Send(2600, 1301, 3)"));
}

TEST_F(Scripts, PostsAScriptsEventWithoutLettingANumberBecomeAPointer) {
    Begin();
    Lua("lua_PostGlobalEvent(2200, 17, 4, 5)");
    Lua("lua_PostGlobalEvent(3300, 8, 4, 5)");
    Lua("lua_PostGlobalEvent(2700, 3, 4, 5)");
    EXPECT_THAT(Calls("Event.Post"),
                ElementsAre("Event.Post(2200, 17, 4, 5)", "Event.Post(3300, 8, 0, 5)", "Event.Post(2700, 3)"));
}

TEST_F(Scripts, WritesLogsAndDebugTextOnlyWithTheRightArguments) {
    Begin();
    Lua("lua_Sys_WriteSystemLog(2, '%s%n') lua_Sys_WriteSystemLog(2) lua_Sys_WriteSystemLog(2, nil)");
    EXPECT_THAT(Calls("SystemLog"), ElementsAre("SystemLog.Write(2, \"Mainspring\", 4479, \"%s%n\")"));
    Lua("lua_OutputDebugString('hello') lua_OutputDebugString('a', 'b')");
    EXPECT_THAT(Calls("Desktop.WriteDebugOutput"),
                ElementsAre("Desktop.WriteDebugOutput(\"hello\")", "Desktop.WriteDebugOutput(\"\\n\")"));
    EXPECT_EQ(Lua("return lua_Sys_PushZero('x'), lua_Sys_Nop(1)"), "0");
}

TEST_F(Scripts, TellsTheDateOfTheServersTime) {
    Begin();
    client.kernel.SetUnixTime(1700000000);
    const std::time_t seconds = 1700000000;
    const std::tm expected = *std::localtime(&seconds);
    EXPECT_EQ(
        Lua("local d = lua_GetCurDate() return d.year, d.month, d.day, d.dayw"),
        Format("%d, %d, %d, %d", expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday, expected.tm_wday));
    char text[64] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &expected);
    EXPECT_EQ(Lua("return lua_GetCurSyncTime()"), Format("\"%s\"", text));
}

TEST_F(Scripts, ResetsThePlayersPositionUnlessThePlayerMoves) {
    Begin();
    actors.move_sequence = 41;
    actors.map_id = 10005;
    player.position = {300, 400};
    Lua("lua_Sys_RolePosReset()");
    ASSERT_THAT(SentWithId(12), SizeIs(1));
    EXPECT_THAT(SentWithId(12)[0], StartsWithBytes("29000000 03 05000000 2c010000 90010000 00"));
    EXPECT_EQ(actors.move_sequence, 42);

    player.states.Enter(PlayerState::kMoving);
    Lua("lua_Sys_RolePosReset()");
    EXPECT_THAT(SentWithId(12), SizeIs(1));
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(54115, 0)"));
}

TEST_F(Scripts, AnswersAboutTheMapTheScreenAndThePlayersHead) {
    Begin();
    EnterWorld(0, 12);
    client.Get<host::LogicMap>().value_a = 3;
    EXPECT_EQ(Lua("local t = lua_Sys_GetMapInfo() return t.mapid, t.logicA, t.logicB"), "12, 3, 0");
    EXPECT_EQ(Lua("return lua_Sys_GetRenderSize()"), "1024, 768");
    player.scene_object.position = {500, 600};
    player.scene_object.bounds = {0, -90, 40, 90};
    player.scene_object.top_offset = 10;
    viewport.origin = {100, 200};
    EXPECT_EQ(Lua("return lua_Sys_GetHeadScreenPos()"), "400, 220");
    // A player far out on the map's range is held at the screen's edge rather than wrapped to its other side.
    player.scene_object.position = {INT32_MAX, INT32_MIN};
    viewport.origin = {-100, 200};
    EXPECT_EQ(Lua("return lua_Sys_GetHeadScreenPos()"), "2147483647, -2147483648");
    player.has_scene_object = false;
    EXPECT_EQ(Lua("return lua_Sys_GetHeadScreenPos()"), "0, 0");
}

TEST_F(Scripts, TurnsThePreviewByTheAngleThatTheScriptSets) {
    Begin();
    ui.shown_pages = {};
    const auto drawn_angle = [&] {
        client.trace.Clear();
        ui.DrawWindow(DrawKind::kPlayerPreview, ui.Control("UI.role.preview"));
        const std::vector<std::string> frames = Calls("Scene.DrawFrame");
        return frames.empty() ? std::string() : frames.back();
    };
    Lua("lua_Sys_SetPreviewAngle(0, 90) lua_Sys_SetPreviewAngle(1, 30)");
    EXPECT_THAT(drawn_angle(), HasSubstr("120"));
    Lua("lua_Sys_SetPreviewAngle(0, 90) lua_Sys_SetPreviewAngle(1, -400)");
    EXPECT_THAT(drawn_angle(), HasSubstr(", 50"));
    Lua("lua_Sys_SetPreviewAngle(0, 720)");
    EXPECT_THAT(drawn_angle(), HasSubstr("720"));
}

}  // namespace
}  // namespace orvandel
