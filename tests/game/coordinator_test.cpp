/*
 * Drives the coordinator and its settings from outside: a test puts files on disk, starts the
 * client, then runs frames, delivers server messages, presses keys or calls Lua functions. Results
 * are read from the trace of partner calls, from the messages sent and from the files written.
 * Files that the start must load have to exist before Begin, and Begin clears the trace at its
 * end, so a test that checks calls made during the start loads and starts the modules itself. The
 * tests of CRoleConfig and HotkeyText need no client at all.
 */
#include <filesystem>

#include "framework/format.h"
#include "game/coordinator/credit_roll.h"
#include "game/coordinator/mainspring.h"
#include "game/coordinator/role_config.h"
#include "game/settings/system_settings.h"
#include "host/services/devices.h"
#include "host/services/navigation.h"
#include "host/services/script_host.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "sdk/modules/mainspring.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

using game::CRoleConfig;

// One CRoleConfig object serves the whole test, and it answers from text that was written after
// its first Get. A copy kept between calls would still answer 0 for size.
TEST(RoleConfig, ReadsTheFileAtEveryGetAndCreatesItWhenMissing) {
    TemporaryFolder folder;
    CRoleConfig config;
    EXPECT_EQ(config.Get("a"), 0);
    // The Get of an unknown name has left an empty file behind, so reading alone creates it.
    EXPECT_EQ(platform::ReadWholeFile("RoleConfig.txt"), "");

    // Seven lines yield five records: size=12, an empty name with 5, Size=3, size=99 and last=-4.
    // The line without a separator is dropped, and so is the long one, whose separator lies beyond
    // the cut.
    platform::WriteWholeFile("RoleConfig.txt",
                             "size=12x\nno separator\n=5\nSize=3\nsize=99\n" + std::string(300, 'L') + "=1\nlast=-4\n");
    // The number ends at the first character that is no digit, so 12x reads as 12. Of the two
    // records named size the first one answers, not the 99 further down.
    EXPECT_EQ(config.Get("size"), 12);
    // Names are compared with their case, so Size and size are two records.
    EXPECT_EQ(config.Get("Size"), 3);
    EXPECT_EQ(config.Get(""), 5);
    EXPECT_EQ(config.Get("last"), -4);
    // An over-long line is cut to its first 255 characters, which hold no separator here.
    EXPECT_EQ(config.Get(std::string(255, 'L')), 0);
    // Both size records are kept, although Get only reaches the first. Set relies on this, because
    // it rewrites the records it does not change.
    EXPECT_THAT(config.Records(), SizeIs(5));
}

// Set reads the file, changes each record of the name, appends the name if it has none, and writes
// the whole text back. Here a=1, b=2, a=3 becomes a=7, b=2, a=7, and c=-1 goes to the end.
TEST(RoleConfig, SetKeepsWhatTheFileHoldsAndChangesEveryRecordOfTheName) {
    TemporaryFolder folder;
    platform::WriteWholeFile("RoleConfig.txt", "a=1\nb=2\na=3\n");
    CRoleConfig config;
    EXPECT_TRUE(config.Set("a", 7));
    EXPECT_TRUE(config.Set("c", -1));
    // The input had bare line feeds, and the rewritten file ends its lines with a carriage return
    // and a line feed. Order and duplicates stay as they were.
    EXPECT_EQ(platform::ReadWholeFile("RoleConfig.txt"), "a=7\r\nb=2\r\na=7\r\nc=-1\r\n");

    // These names are turned down before anything is written: one holds the separator, one a line
    // break that would split the record in two, and one is 250 characters long. The unchanged file
    // below proves that a refusal costs no record.
    EXPECT_FALSE(config.Set("x=y", 1));
    EXPECT_FALSE(config.Set("two\nlines", 1));
    EXPECT_FALSE(config.Set(std::string(250, 'n'), 1));
    EXPECT_EQ(platform::ReadWholeFile("RoleConfig.txt"), "a=7\r\nb=2\r\na=7\r\nc=-1\r\n");
}

// Set writes the new text to RoleConfig.txt.new and then renames it over the old file. The three
// rows make it fail with no room, with too little room, and at the rename, and each time the old
// bytes must survive.
TEST(RoleConfig, ASetThatFailsLeavesTheFileAsItWas) {
    TemporaryFolder folder;
    const std::string kept = "a=1\r\nb=2\r\n";
    platform::WriteWholeFile("RoleConfig.txt", kept);
    CRoleConfig config;
    const platform::FileFaults rows[] = {{.room = 0}, {.room = 5}, {.renames_fail = true}};
    for (const platform::FileFaults& faults : rows) {
        {
            // The faults last as long as this object. The inner block ends them before the checks,
            // which need working file access to read the result.
            const platform::ScopedFileFaults in_force(faults);
            EXPECT_FALSE(config.Set("a", 7));
        }
        EXPECT_EQ(platform::ReadWholeFile("RoleConfig.txt"), kept);
        // A failed Set also removes its half-made file, whichever step failed.
        EXPECT_FALSE(platform::PathExists("RoleConfig.txt.new"));
        // The object must not remember the 7 that never reached the disk.
        EXPECT_EQ(config.Get("a"), 1);
    }
}

// A hotkey is one number: the modifier times 1000 plus the key code. 1065 is 1000 + 65, Ctrl and
// A; 2066 is Alt and B; 3053 is Shift and 53, the digit 5. Below 1000 there is no modifier, so 88
// is a plain X.
TEST(HotkeyText, NamesTheModifierAndTheKey) {
    EXPECT_EQ(game::HotkeyText(1065), "Ctrl+A");
    EXPECT_EQ(game::HotkeyText(3053), "Shift+5");
    EXPECT_EQ(game::HotkeyText(2066), "Alt+B");
    EXPECT_EQ(game::HotkeyText(88), "X");
    EXPECT_EQ(game::HotkeyText(0), "");
    // Zero and negative values name no key and give an empty text.
    EXPECT_EQ(game::HotkeyText(-5), "");
    // A modifier with key code 0 still gives its own part, with nothing behind the plus sign.
    EXPECT_EQ(game::HotkeyText(1000), "Ctrl+");
}

// Uses a bare client in place of the fixture, because the partners must be left out before the
// start and the trace of the start itself is what is checked.
TEST(CoordinatorStart, BindsItsPartnersAndTellsTheStartupHook) {
    TemporaryFolder folder;
    host::Client client;
    client.LeaveOut(keys::kMapLoader);
    client.Load("CreateMainspring");
    client.Start();
    EXPECT_THAT(client.trace.Lines("StartupHook.Notify"), ElementsAre("StartupHook.Notify(\"Mainspring\")"));
    // 104 is the id that the keep-alive message carries too, so the monitor is told which message
    // measures the round trip.
    EXPECT_THAT(client.trace.Lines("NetMonitor"), ElementsAre("NetMonitor.SetPingMessage(104)"));
    // The general functions come first, the named values after the character panel's and the awards'.
    const std::vector<std::string>& functions = client.Get<host::ScriptHost>().FunctionNames();
    // Gives the place of a function in the order of registration. A name that was not registered
    // gives the length of the list, one past the last place.
    const auto at = [&](const char* name) { return std::ranges::find(functions, name) - functions.begin(); };
    // Makes sure that this name was really found. The two equalities below count back from it, so
    // they prove that the other two names were found as well.
    ASSERT_LT(at("lua_Sys_SetRoleConfig"), std::ssize(functions));
    EXPECT_LT(at("lua_Sys_SetPreviewAngle"), at("lua_Sys_AddAttrPoints1"));
    EXPECT_EQ(at("HaveClickedLink") + 1, at("lua_Sys_GetRoleConfig"));
    EXPECT_EQ(at("lua_Sys_GetRoleConfig") + 1, at("lua_Sys_SetRoleConfig"));
    // Neither the login manager nor the item hub is loaded, and the map loader is left out.
    EXPECT_THAT(
        client.trace.Lines("ChannelLog.Write(\"MirewoodLog\""),
        ElementsAre(HasSubstr("File:Mainspring Line:"), HasSubstr("File:Mainspring"), HasSubstr("File:Mainspring")));
}

// The keep-alive needs more than 30000 ms: 20000 + 10000 is exactly the limit and sends nothing,
// and one millisecond more sends message 104.
TEST_F(Coordinator, KeepsTheConnectionAliveEveryThirtySeconds) {
    Begin();
    client.Frame(20000);
    client.Frame(10000);
    EXPECT_THAT(SentWithId(104), IsEmpty());
    client.Frame(1);
    ASSERT_THAT(SentWithId(104), SizeIs(1));
    EXPECT_THAT(SentWithId(104)[0], StartsWithBytes("00"));

    // The reply has the same id as the request. The 250 ms that the client's clock moved since the
    // sending become the last argument of event 3500, 121.
    client.Frame(250);
    client.Deliver(104, Bytes("00"));
    EXPECT_THAT(Calls("Event.Post(3500, 121"), ElementsAre("Event.Post(3500, 121, 250)"));
}

// Unlike the keep-alive, the probe goes out when its limit is reached, not passed: nothing at
// 119999 ms, message 100 at 120000 ms.
TEST_F(Coordinator, ProbesAfterTwoMinutesAndWarnsAfterNineSilentPeriods) {
    Begin();
    client.Frame(119999);
    EXPECT_THAT(SentWithId(100), IsEmpty());
    client.Frame(1);
    ASSERT_THAT(SentWithId(100), SizeIs(1));
    EXPECT_THAT(SentWithId(100)[0], StartsWithBytes("01"));

    // The reply carries a 32-bit value, which is handed to Sync unchanged.
    client.Deliver(100, Bytes().Put32(77));
    EXPECT_THAT(Calls("Sync.ApplyServerValue"), ElementsAre("Sync.ApplyServerValue(77)"));
    // The reply has started the wait anew. Another 119999 ms pass without a second probe.
    client.Frame(119999);
    EXPECT_THAT(SentWithId(100), SizeIs(1));

    // Each silent period of three minutes sends one more probe; the count of them outlives the module.
    client.Frame(60001);
    client.Frame(1);
    // Three frames of 60000 ms make the 180000 ms of one period, during which no reply is
    // delivered.
    const auto silent_period = [&] {
        for (int step = 0; step < 3; ++step) client.Frame(60000);
    };
    for (int period = 1; period <= 9; ++period) silent_period();
    // The count of silent periods may already stand above zero when other tests ran earlier in the
    // same process, so the number of boxes at this point is not fixed. The test only asks for one
    // at least, and then for exactly one more after the next period.
    const size_t boxes = Calls("GameUI.ShowMessageBox").size();
    EXPECT_GE(boxes, 1U);
    silent_period();
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(boxes + 1));
}

// The value takes four bytes, so replies of zero, one and three bytes must be dropped whole.
// Nothing may reach Sync, not even a value pieced together from the bytes that did arrive.
TEST_F(Coordinator, TakesNoProbeReplyTooShortForTheServersValue) {
    Begin();
    client.Frame(120000);
    ASSERT_THAT(SentWithId(100), SizeIs(1));
    TakeCalls("");
    for (const char* reply : {"", "4d", "4d0000"}) client.Deliver(100, Bytes(std::string_view(reply)));
    EXPECT_THAT(Calls(""), IsEmpty());
}

// Guards the timers against overflow: after 100 ms, a frame of INT32_MAX brings the sum to
// 2147483747, which no longer fits a signed 32-bit number. A wrapped sum would look negative and
// send nothing.
TEST_F(Coordinator, ProbesAndKeepsAliveAfterAFrameOfAnyLength) {
    Begin();
    client.Frame(100);
    client.Frame(INT32_MAX);
    // However long the frame, each message goes out once for it. The periods that fit into the
    // frame are not made up for.
    EXPECT_THAT(SentWithId(100), SizeIs(1));
    EXPECT_THAT(SentWithId(104), SizeIs(1));
    client.Frame(INT32_MAX);
    client.Frame(INT32_MAX);
    // Two more huge frames add one keep-alive each, which makes three.
    EXPECT_THAT(SentWithId(104), SizeIs(3));
}

// After message 113 the coordinator watches the frame rate and reports when it falls. Two frames
// at a rate of 40 stay silent, and the first one at 20 sends the report.
TEST_F(Coordinator, ReportsTheConnectionWhenTheServerAsks) {
    Begin();
    monitor.round_trip_ms = 100;
    device.frame_rate = 40;
    client.Deliver(113, Bytes().Put32(2).Put32(50));
    client.Frame(1000);
    client.Frame(1000);
    EXPECT_THAT(SentWithId(113), IsEmpty());
    device.frame_rate = 20;
    client.Frame(1000);
    ASSERT_THAT(SentWithId(113), SizeIs(1));
    // The first three numbers are 0x28, which is 40. They come from the seconds before the drop,
    // since the rate was already 20 when the report left.
    EXPECT_THAT(SentWithId(113)[0], StartsWithBytes("28000000 28000000 28000000 32000000 32000000 32000000 02000000"));
}

TEST_F(Coordinator, AnswersAboutTimeAndSizes) {
    // The size calls take this array and return a pointer to two numbers, so the spans below read
    // what the pointer leads to.
    int32_t size[2] = {};
    Begin();
    // One microsecond past the full second is enough to make the answer a second larger:
    // GetSyncTimeSeconds rounds up.
    client.Get<host::Sync>().microseconds = 1;
    const int64_t now = client.Get<host::Sync>().GetTime(false).seconds;
    EXPECT_EQ(coordinator->GetSyncTimeSeconds(), now + 1);
    device.resolution_mode = 2;
    EXPECT_THAT(std::span(coordinator->GetWindowSize(size), 2), ElementsAre(1280, 800));
    ui.screen = {0, 0, 1600, 900};
    EXPECT_THAT(std::span(coordinator->GetScreenSize(size), 2), ElementsAre(1600, 900));
    EXPECT_TRUE(coordinator->SetRoleConfigValue("volume", 5));
    EXPECT_EQ(coordinator->GetRoleConfigValue("volume"), 5);
    // Scripts may pass fractions, which lose what follows the point, so 7.9 is stored as 7. Asking
    // without a name gives 0 and raises no script error.
    EXPECT_EQ(Lua("lua_Sys_SetRoleConfig('x', 7.9) return lua_Sys_GetRoleConfig('x'), lua_Sys_GetRoleConfig()"),
              "7, 0");
}

// The credit file mixes lines to show with name=value settings. A line without a separator is
// text, a known name sets one of the fourteen settings, and an unknown name such as Other is
// neither.
TEST_F(Coordinator, ReadsTheCreditLinesAndTheSettingsThatItKnows) {
    // The folders are made from the outermost inwards, so that each one finds its parent.
    for (const char* path : {"res", "res/uires", "res/uires/uifile"}) platform::MakeFolder(path);
    platform::WriteWholeFile("res/uires/uifile/credit.txt", Gbk("制作\nStartX=40\nOther=3\n程序\nColorA=128\n"));
    Begin();
    // The roll takes the concrete class, while the fixture holds the interface, hence the cast.
    game::CCreditRoll roll(dynamic_cast<game::CMainspring&>(*coordinator));
    ASSERT_THAT(roll.Lines(), SizeIs(2)) << "a setting of no known name is no line either";
    EXPECT_EQ(Utf8(roll.Lines()[1].text), "程序");
    // The numbers count the text lines alone, from 0. The two settings between the two texts do
    // not move the second one on.
    EXPECT_EQ(roll.Lines()[1].number, 1);
    // The settings have fixed places: StartX is the first, ColorA the seventh. A setting that the
    // file does not name keeps its default, such as 255, 35 or 50.
    EXPECT_THAT(roll.Settings(), ElementsAre(40, 0, 0, 0, 0, 0, 128, 255, 255, 255, 35, 50, 0, 0));
    // A freshly read roll shows nothing yet. It takes Restart to bring up the first line.
    EXPECT_FALSE(roll.Lines()[0].shown);
    roll.Restart();
    EXPECT_TRUE(roll.Lines()[0].shown);
}

// The module is loaded but not started, which is why Begin is not called. Other modules may ask
// for sizes this early, and they get 1024 by 768.
TEST_F(Coordinator, AnswersTheDefaultSizesBeforeItStarts) {
    client.Load("CreateMainspring");
    IMainspring* early = client.Find(keys::kMainspring);
    ASSERT_NE(early, nullptr);
    int32_t size[2] = {};
    EXPECT_THAT(std::span(early->GetWindowSize(size), 2), ElementsAre(1024, 768));
    EXPECT_THAT(std::span(early->GetScreenSize(size), 2), ElementsAre(1024, 768));
}

// Nine frames pass without credits and the tenth opens them. The eleventh must not open them
// again, so the count stays at one after two more frames.
TEST_F(Coordinator, OpensTheCreditsOnTheTenthFrameAndAgainAfterARestart) {
    Begin();
    for (int frame = 1; frame < 10; ++frame) client.Frame(16);
    EXPECT_THAT(Calls("UI.OnOpenCredit("), IsEmpty());
    client.Frame(16);
    client.Frame(16);
    EXPECT_THAT(Calls("UI.OnOpenCredit("), SizeIs(1));
    EXPECT_THAT(Calls("Event.Post(2200, 11"), SizeIs(1));
    // A restart does not wait for ten frames again: the very next frame opens the credits.
    Lua("lua_Sys_RestartCreditRoll()");
    client.Frame(16);
    EXPECT_THAT(Calls("UI.OnOpenCredit("), SizeIs(2));
}

/// The settings, which the coordinator loads at its start.
class Settings : public Coordinator {
protected:
    // A missing file reads as an empty text. A check that a key is absent therefore also holds
    // when nothing has been saved at all.
    std::string PlayerFile() const { return platform::ReadWholeFile("systemconfig.ini").value_or(""); }
};

// Loads and starts by hand, because Begin would clear the very calls that this test looks at.
TEST_F(Settings, PublishesWhatItLoadedAndAsksTheSoundModuleForItsLevels) {
    client.Load("CreateLoginMgr");
    client.Load("CreateMainspring");
    client.Start();
    // Two requests go to the sound module. Its answers arrive as the same event, and the settings
    // take as many answers as were asked for.
    EXPECT_THAT(Calls("Event.Post(4200"), ElementsAre("Event.Post(4200, 19, -1)", "Event.Post(4200, 19, -1, -1)"));
    // The order is part of the check: the five display settings are published one after the other,
    // each with its default of 1.
    EXPECT_THAT(Calls("Event.Post(4400"),
                ElementsAre("Event.Post(4400, 4, 1)", "Event.Post(4400, 5, 1)", "Event.Post(4400, 6, 1)",
                            "Event.Post(4400, 3, 1)", "Event.Post(4400, 2, 1)"));
    EXPECT_THAT(Calls("SkillEffects."), ElementsAre("SkillEffects.SetHidden(false)"));
    EXPECT_THAT(Calls("Kernel.SetRenderFlag"), ElementsAre("Kernel.SetRenderFlag(1)"))
        << "the kernel's flag follows the render option, which is off";
    EXPECT_THAT(Calls("Event.SendTo(3500"), ElementsAre("Event.SendTo(3500, 128, 1, 1)",
                                                        "Event.SendTo(3500, 129, 1, 1)", "Event.SendTo(3500, 130, 1)"));
    client.trace.Clear();
    client.Stop();
    // Stopping saves the settings, and event 4200, 20 tells of the save.
    EXPECT_THAT(Calls("Event.Post(4200"), ElementsAre("Event.Post(4200, 20)"));
}

// Two separate saves fail here, the one from lua_Setting_Apply and the one after a captured
// hotkey. Each leaves the old file whole and writes its own line to the log.
TEST_F(Settings, ASaveThatFailsKeepsThePlayersFileAndGoesToTheSystemLog) {
    const std::string kept = "[SystemConfig]\r\nnSelfNameMode=2\r\nnSkill_1=66\r\n";
    ASSERT_TRUE(platform::WriteWholeFile("systemconfig.ini", kept));
    Begin();
    // The new file is written beside the old one, where a folder now stands.
    ASSERT_TRUE(platform::MakeFolder("systemconfig.ini.new"));
    Lua("lua_Setting_SelfNameMode(3) lua_Setting_Apply()");
    // With key 17 held, key 75 is captured as 1075 for slot 1.
    client.Get<host::InputState>().keys_down = {17};
    Lua("lua_SetChangingHotkeyIdx(1)");
    client.Send(events::kKeyPressed, 75);
    EXPECT_EQ(PlayerFile(), kept);
    const auto unsaved = HasSubstr(R"("系统设置未能保存：.\systemconfig.ini"))");
    EXPECT_THAT(Calls("SystemLog.Write"), ElementsAre(unsaved, unsaved)) << "the save, then the hotkey's";
    EXPECT_THAT(Calls("Event.Post(4200"), Contains("Event.Post(4200, 20)")) << "the save is still told";

    std::filesystem::remove("systemconfig.ini.new");
    // The failed save did not lose the choice: 3 is still in memory, so Apply writes it now
    // without a new call of the setter. The hotkey of slot 0, 66, comes through from the player's
    // file.
    client.trace.Clear();
    Lua("lua_Setting_Apply()");
    EXPECT_THAT(PlayerFile(), HasSubstr("nSelfNameMode=3"));
    EXPECT_THAT(PlayerFile(), HasSubstr("nSkill_1=66"));
    EXPECT_THAT(Calls("SystemLog.Write"), IsEmpty());
}

// With no file of the player's, the shipped one supplies the values. Passing -1 to a settings
// function reads the value in force and -2 the default, so both give 2 here.
TEST_F(Settings, TakesTheShippedDefaultsWhenThePlayerHasNone) {
    platform::MakeFolder("config");
    platform::WriteWholeFile("config/systemconfig.ini", "[SystemConfig]\nnSelfNameMode=2\nIsShowCover=5\n");
    Begin();
    // The file says IsShowCover=5 and the answer is 1: a yes-or-no setting turns a number other
    // than 0 into 1.
    EXPECT_EQ(Lua("return lua_Setting_SelfNameMode(-1), lua_Setting_SelfNameMode(-2), lua_Setting_ShowCover(-1)"),
              "2, 2, 1");
    // Neither file names a hotkey, so these are the built-in six: three plain keys, then the same
    // three with 1000 added for Ctrl. The table starts at index 0.
    EXPECT_EQ(Lua("local t = lua_LoadCustomHotkey() return t[0], t[1], t[2], t[3], t[4], t[5]"),
              "65, 90, 88, 1065, 1090, 1088");
    EXPECT_EQ(Lua("return lua_Setting_ServerOption(-2), AllowDetailInfo(-1), AllowDetailInfo(-2)"), "1, 0, 1");
}

// Each setting has its own rule for what it accepts, what it publishes and when it is saved, and
// this test walks through several of them.
TEST_F(Settings, StoresWhatTheScriptsSetByEachSettingsRule) {
    Begin();
    EXPECT_EQ(Lua("lua_Setting_LoginF11CustomOne(1, true, false, true, false) "
                  "return lua_Setting_LoginF11CustomOne(-1)"),
              "true, true, false, true, false");
    // The mode accepts 2 and turns down 3, which leaves the 2 in place and does not fall back to a
    // default.
    EXPECT_EQ(Lua("lua_Setting_LoginF11Mode(2) lua_Setting_LoginF11Mode(3) return lua_Setting_LoginF11Mode(-1)"), "2");
    EXPECT_EQ(Lua("return lua_Setting_ShowCover(0)"), "0");
    // The value 0 is not printed as a last argument, so a cover that was switched off shows as an
    // event with the setting's number alone.
    EXPECT_THAT(Calls("Event.Post(4400"), ElementsAre("Event.Post(4400, 2)"));
    EXPECT_EQ(Lua("lua_Setting_ServerOption(7) return lua_Setting_ServerOption(-1)"), "0");

    client.Stop();
    EXPECT_THAT(PlayerFile(), HasSubstr("nLoginF11Mode=2"));
    EXPECT_THAT(PlayerFile(), HasSubstr("IsShowCover=0"));
    // The custom login keys were changed above, yet the save at the stop leaves them out. They are
    // written only through lua_Setting_SaveLoginF11Custom.
    EXPECT_THAT(PlayerFile(), Not(HasSubstr("nLoginF11CustomOne")));
}

// Each row sets a value and then reads it back. The setter returns the number it was given, while
// the reader returns what was kept, and the two can differ.
TEST_F(Settings, PublishesThePlainSettingsThatItStores) {
    Begin();
    const struct {
        const char* function;
        int set;
        // A null here means that setting the value publishes nothing.
        const char* posted;
        // For lua_Setting_ShowChatTips the 5 is returned and published as it came, but kept as 1.
        const char* kept;
    } rows[] = {
        {"lua_Setting_SelfNameMode", 2, "Event.Post(4400, 4, 2)", "2"},
        {"lua_Setting_OthersNameMode", 3, "Event.Post(4400, 5, 3)", "3"},
        {"lua_Setting_ShowMonsterName", 0, "Event.Post(4400, 6)", "0"},
        {"lua_Setting_ShowChatTips", 5, "Event.Post(4400, 3, 5)", "1"},
        {"lua_Setting_RenderOption", 7, nullptr, "1"},
        {"lua_Setting_LoginF11CustomTwoUse", 4, nullptr, "4"},
    };
    for (const auto& row : rows) {
        // Each row starts with an empty trace, so an event of the row before cannot satisfy or
        // spoil the comparison.
        client.trace.Clear();
        const std::string call = std::string("return ") + row.function;
        EXPECT_EQ(Lua(call + "(" + std::to_string(row.set) + ")"), std::to_string(row.set)) << row.function;
        EXPECT_EQ(Lua(call + "(-1)"), row.kept) << row.function;
        const std::vector<std::string> posted =
            row.posted ? std::vector<std::string>{row.posted} : std::vector<std::string>{};
        EXPECT_EQ(Calls("Event.Post(4400"), posted) << row.function;
    }
    // select('#') counts results, so this tells a function that returns nothing from one that
    // returns nil.
    EXPECT_EQ(Lua("return select('#', lua_Setting_Nop1(5)), select('#', lua_Setting_Nop2(5))"), "0, 0");
    EXPECT_EQ(Lua("return type(lua_Sys_GetFixedText(3))"), R"("string")");
}

// Reading with -1 makes no call to SkillEffects. The single call comes from the 5, which counts as
// shown and therefore passes false for hidden.
TEST_F(Settings, HidesTheSkillEffectsAsThePlayerChooses) {
    platform::WriteWholeFile("systemconfig.ini", "[SystemConfig]\nIsShowSkillEffect=0\n");
    Begin();
    EXPECT_EQ(Lua("return lua_Setting_ShowSkillEffect(-1), lua_Setting_ShowSkillEffect(5)"), "0, 5");
    EXPECT_THAT(Calls("SkillEffects"), ElementsAre("SkillEffects.SetHidden(false)"));
}

// While key 17 is held, 1000 is added to the key pressed, so 66 gives 1066 for slot 2. The file
// names slots from 1, which makes this one nSkill_3.
TEST_F(Settings, CapturesAHotkeyThatIsFreeAndNotReserved) {
    Begin();
    client.Get<host::InputState>().keys_down = {17};
    Lua("lua_SetChangingHotkeyIdx(2)");
    client.Send(events::kKeyPressed, 66);
    // A modifier by itself and key 112 do not replace the hotkey: slot 2 still answers for 1066
    // afterwards.
    client.Send(events::kKeyPressed, 17);
    client.Send(events::kKeyPressed, 112);
    EXPECT_EQ(Lua("return lua_GetHotkeyMappingFunc(1066)"), "2");
    // With Ctrl this is 1065, which is the default hotkey of slot 3 and so not free. The slot
    // keeps 1066.
    client.Send(events::kKeyPressed, 65);
    client.Get<host::InputState>().keys_down = {};
    // Without the modifier the same key is a different hotkey, 66. The five presses raise two
    // reminders, and the file still holds 1066 at the end.
    client.Send(events::kKeyPressed, 66);
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"),
                ElementsAre("RemindSystem.ShowMessage(55160, 0)", "RemindSystem.ShowMessage(55159, 0)"));
    EXPECT_EQ(platform::ReadProfileInt(".\\systemconfig.ini", "SystemConfig", "nSkill_3", 0), 1066);
}

// The start asked twice, so two answers are taken: the first gives the values in force, read with
// -1, the second the defaults, read with -2. The third returns 0, which leaves the event to
// others.
TEST_F(Settings, TakesTheFirstTwoSoundAnswersOnly) {
    Begin();
    client.Send({4200, 19}, 1, 50, 0, 200);
    // An answer holds two pairs of a switch and a level. The switch is turned round, so 1, 50
    // reads as 0, 50, and a level of 200 in the second pair comes out as 0.
    EXPECT_EQ(Lua("return lua_Setting_SoundOne(-1)"), "0, 50");
    EXPECT_EQ(Lua("return lua_Setting_SoundTwo(-1)"), "1, 0");
    EXPECT_EQ(client.Send({4200, 19}, 0, 30, 1, 40), 1);
    EXPECT_EQ(Lua("return lua_Setting_SoundOne(-2)"), "1, 30");
    EXPECT_EQ(client.Send({4200, 19}, 1, 1, 1, 1), 0);
}

// The second byte chooses the option, and 02 is the one for details. Its last byte is turned
// round: 01 forbids and makes AllowDetailInfo 0, 00 allows and makes it 1.
TEST_F(Settings, FollowsTheServersDetailOption) {
    Begin();
    EXPECT_EQ(client.Deliver(15, Bytes("37 02 01 01")), 1);
    EXPECT_EQ(Lua("return AllowDetailInfo(-1)"), "0");
    EXPECT_EQ(client.Deliver(15, Bytes("37 02 01 00")), 1);
    EXPECT_EQ(Lua("return AllowDetailInfo(-1)"), "1");
    // A selector that the settings do not know returns 0, so the message is not taken. The 01
    // below is taken, but leaves the detail option alone.
    EXPECT_EQ(client.Deliver(15, Bytes("37 03 01 00")), 0);
    EXPECT_EQ(client.Deliver(15, Bytes("37 01 01 07")), 1);
    EXPECT_EQ(Lua("return AllowDetailInfo(-1)"), "1");
}

// Each message must reach as far as the last byte read from it, or it changes nothing and calls
// nobody.
TEST_F(Settings, TakesNoOptionShorterThanWhatItReads) {
    Begin();
    const std::string before = Lua("return lua_Setting_ServerOption(-1), AllowDetailInfo(-1)");
    client.trace.Clear();
    EXPECT_EQ(client.Deliver(15, Bytes("37 02 01")), 0);
    // The option lies at offset 164, so 164 bytes end just before it and 165 are the least that
    // count. The longer message below is taken.
    client.Deliver(124, Bytes(164).Set8(2, 5));
    client.Deliver(100, Bytes("4d00"));
    EXPECT_THAT(Calls(""), IsEmpty());
    EXPECT_EQ(Lua("return lua_Setting_ServerOption(-1), AllowDetailInfo(-1)"), before);

    client.Deliver(124, Bytes(165).Set8(2, 5).Set8(164, 1));
    EXPECT_EQ(Lua("return lua_Setting_ServerOption(-1)"), "1");
}

// 5065 has a modifier part that stands for none of the three, so only its key is named.
TEST_F(Settings, NamesHotkeysAndStoresTheCapturedOne) {
    Begin();
    EXPECT_EQ(Lua("return lua_TranslateKeyValueToString(1065), lua_TranslateKeyValueToString(3053), "
                  "lua_TranslateKeyValueToString(88), lua_TranslateKeyValueToString(0), "
                  "lua_TranslateKeyValueToString(2066), lua_TranslateKeyValueToString(5065)"),
              R"("Ctrl+A", "Shift+5", "X", "", "Alt+B", "A")");

    // A script can set the hotkey directly for the chosen slot. It is saved at once, as nSkill_2
    // for slot 1, and the interface is told once.
    Lua("lua_SetChangingHotkeyIdx(1) lua_SetCurHotkey(2077)");
    EXPECT_EQ(Lua("return lua_GetHotkeyMappingFunc(2077)"), "1");
    EXPECT_EQ(platform::ReadProfileInt(".\\systemconfig.ini", "SystemConfig", "nSkill_2", 0), 2077);
    EXPECT_THAT(Calls("UI.OnUpdateCustomHotkey"), SizeIs(1));
    Lua("lua_SetChangingHotkeyIdx(6) lua_SetCurHotkey(2078)");
    EXPECT_EQ(Lua("return lua_GetHotkeyMappingFunc(2078)"), "-1") << "only the six slots take a hotkey";
    // Clearing puts 0 into slot 0. Looking up 65 then finds nothing and gives -1, while looking up
    // 0 finds the cleared slot and gives its index, 0.
    Lua("lua_ClearHotkey(0)");
    EXPECT_EQ(Lua("return lua_GetHotkeyMappingFunc(65), lua_GetHotkeyMappingFunc(0)"), "-1, 0");
    // Storing slot 1 wrote the other slots too, which is how 65 got into the file.
    EXPECT_EQ(platform::ReadProfileInt(".\\systemconfig.ini", "SystemConfig", "nSkill_1", 0), 65)
        << "clearing is not saved";
}

// The limit changes in memory only. It goes to the file when the client shuts down, not when the
// script changes it.
TEST_F(Settings, KeepsTheTaskLimitUntilTheEnd) {
    Begin();
    EXPECT_EQ(Lua("local before = lua_IsTaskLimit() lua_ChangeTaskLimit(0) return before, lua_IsTaskLimit()"), "1, 0");
    EXPECT_THAT(PlayerFile(), Not(HasSubstr("LimitTask")));
    client.Shutdown();
    EXPECT_THAT(PlayerFile(), HasSubstr("LimitTask=0"));
}

// The five choices are packed into one number with the first as the highest bit: 1, true, false,
// true, false is 16 + 8 + 2 = 26, and the second set, with only its last choice on, is 1.
TEST_F(Settings, TellsTheActorsAboutTheLoginKeys) {
    Begin();
    Lua("lua_Setting_LoginF11CustomOne(1, true, false, true, false) lua_Setting_LoginF11CustomTwo(0, false, false, "
        "false, true) lua_Setting_LoginF11CustomOneUse(3)");
    // Drops whatever the setters caused, so that the trace holds just the two saves.
    client.trace.Clear();
    Lua("lua_Setting_SaveLoginF11Custom() lua_Setting_SaveLoginF11CustomUse()");
    EXPECT_THAT(Calls("Event.SendTo(3500"),
                ElementsAre("Event.SendTo(3500, 128, 26, 1, 1)", StartsWith("Event.SendTo(3500, 129, 3, ")));
    EXPECT_THAT(PlayerFile(), HasSubstr("nLoginF11CustomOne=26"));
    EXPECT_THAT(PlayerFile(), HasSubstr("nLoginF11CustomTwo=1"));
    EXPECT_THAT(PlayerFile(), HasSubstr("nLoginF11CustomOneUse=3"));
}

// Full screen is refused while the device's host window is among the live windows, and a reminder
// says so. Once the window is gone the same call succeeds, although the handle is still set.
TEST_F(Settings, RefusesFullScreenUnderTheLaunchersWindow) {
    // The handle is just a number to compare. No window stands behind it.
    auto* const web_window = reinterpret_cast<WindowHandle>(0x2A);
    device.host_window = web_window;
    client.kernel.live_windows = {web_window};
    Begin();
    EXPECT_EQ(Lua("lua_Setting_Windowed(0) return lua_Setting_Windowed(-1)"), "1");
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(HasSubstr("53000, \"WEB模式下不支持全屏\"")));
    client.kernel.live_windows = {};
    EXPECT_EQ(Lua("lua_Setting_Windowed(0) return lua_Setting_Windowed(-1)"), "0");
}

// A new resolution takes three steps: the setter only notes the wish, Apply hands it to the device
// and opens a box, and the answer decides whether it stays. Until Apply, reading gives the old
// mode.
TEST_F(Settings, AsksWhetherToKeepANewResolution) {
    device.resolution_mode = 1;
    Begin();
    EXPECT_EQ(Lua("lua_Setting_Resolution(2) return lua_Setting_Resolution(-1)"), "1") << "only asked for";
    client.trace.Clear();
    Lua("lua_Setting_Apply()");
    // The mode, the full-screen choice and the render option are all handed over before the device
    // applies and commits them.
    EXPECT_THAT(Calls("Device."),
                ElementsAre("Device.SetResolutionMode(2)", "Device.SetFullScreen(false)",
                            "Device.SetRenderOption(false)", "Device.ApplySettings()", "Device.Commit(true)"));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 26, ")));

    // No: the old mode comes back.
    client.trace.Clear();
    // The answer carries the style of the box it belongs to, the 26 seen above.
    DialogAnswer no{.style = BoxStyle{26}, .answer = 0};
    ui.Fire(HookId::kDialogAnswer, &no);
    EXPECT_THAT(Calls("Device.SetResolutionMode"), ElementsAre("Device.SetResolutionMode(1)"));
    EXPECT_EQ(Lua("return lua_Setting_Resolution(-1)"), "1");
}

// Without the script host the module must not save at shutdown, or the player's choices could be
// replaced by values that were never loaded.
TEST(SettingsWithoutUi, WriteNothingOverThePlayersFile) {
    TemporaryFolder folder;
    platform::WriteWholeFile("systemconfig.ini", "[SystemConfig]\nnSelfNameMode=3\nLimitTask=0\n");
    {
        // The client lives in a block of its own, so its destruction is over before the file is
        // compared. The comparison is exact, down to the bare line feeds.
        host::Client client;
        client.LeaveOut(keys::kScriptHost);
        client.Load("CreateMainspring");
        client.Start();
        client.Shutdown();
    }
    EXPECT_EQ(platform::ReadWholeFile("systemconfig.ini"), "[SystemConfig]\nnSelfNameMode=3\nLimitTask=0\n");
}

}  // namespace
}  // namespace orvandel
