/*
 * Presses keys with chosen modifiers held and delivers connection and display events, then checks
 * which partners the coordinator calls. Some of the actions depend on a marker file or a folder in
 * the working folder, and the tests press the same keys before and after creating it to show the
 * difference. The clients start through the Coordinator fixture, so the trace begins empty after
 * Begin.
 */
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/services/game_partners.h"
#include "platform/files.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

// Windows virtual key codes, the same numbering that the key events use for the pressed key.
constexpr int32_t kShift = 16;
constexpr int32_t kCtrl = 17;

// Adds the keyboard state and the diagnostics partner to the coordinator's fixture.
class Diagnostics : public Coordinator {
protected:
    // Replaces the whole set of held keys before it sends the press, because the handler looks at
    // that set while the event runs. Leaving out the second argument releases the modifiers of an
    // earlier press.
    int Press(int32_t key, std::set<int32_t> held = {}) {
        input.keys_down = std::move(held);
        return client.Send(events::kKeyPressed, key);
    }

    host::InputState& input = client.Get<host::InputState>();
    host::Diagnostics& diagnostics = client.Get<host::Diagnostics>();
};

// The toggles need the marker file and both modifiers. The first press has the modifiers but no
// file, the second the file but no modifiers, and neither does anything.
TEST_F(Diagnostics, TogglesTheDisplayOnlyOnATestersMachine) {
    Begin();
    Press(112, {kCtrl, kShift});
    EXPECT_THAT(Calls("EffectView"), IsEmpty());
    // Created after the start, and still noticed: the file is looked for when a key is pressed.
    platform::WriteWholeFile("#qa70968", "");
    Press(112);
    EXPECT_THAT(Calls("EffectView"), IsEmpty());
    Press(112, {kCtrl, kShift});
    Press(113, {kCtrl, kShift});
    Press(114, {kCtrl, kShift});
    EXPECT_THAT(Calls("EffectView"), ElementsAre("EffectView.ToggleEffects()"));
    EXPECT_THAT(Calls("AvatarView.Toggle"), ElementsAre("AvatarView.ToggleAvatars()", "AvatarView.ToggleEquipment()"));
    EXPECT_THAT(Calls("InfoSystem.ShowNotice"),
                ElementsAre("InfoSystem.ShowNotice(\"切换特效显示！\")", "InfoSystem.ShowNotice(\"切换Avatar显示！\")",
                            "InfoSystem.ShowNotice(\"切换装备显示！\")"));
    // This key needs no modifier held. It is the only one of the presses here that reaches
    // OnDebugKey.
    Press(123);
    EXPECT_THAT(Calls("Diagnostics.OnDebugKey"), SizeIs(1));
}

TEST_F(Diagnostics, DumpsTheImagesOnceASecondIntoTheDumpFolder) {
    Begin();
    // The dump goes into an existing folder. Without DumpLog the key does nothing, and the folder
    // is not created for it.
    Press(120, {kShift});
    EXPECT_THAT(Calls("Diagnostics.DumpImages"), IsEmpty());

    platform::MakeFolder("DumpLog");
    ImageDumpRecord image;
    image.handle_block[0] = 7;
    image.res_id = 0xab;
    image.res_type = 3;
    std::strcpy(image.res_path, "ui\\a.tga");
    image.has_valid_res = true;
    diagnostics.images = {image};
    Press(120, {kShift});
    // No frame runs between the two presses, so the second falls into the same second and starts
    // no further dump.
    Press(120, {kShift});
    EXPECT_THAT(Calls("Diagnostics.DumpImages"), SizeIs(1));
    EXPECT_THAT(Calls("GameUI.DumpImages"), SizeIs(1));
    EXPECT_THAT(Calls("EffectView.DumpImages"), SizeIs(1));

    // The expected folder name comes from the kernel's clock, converted to local time, as the
    // dump's own name does. The tm fields count years from 1900 and months from 0, hence the
    // additions.
    const std::time_t seconds = client.kernel.UnixTime();
    const std::tm now = *std::localtime(&seconds);
    char dump_folder[64];
    std::snprintf(dump_folder, sizeof dump_folder, "DumpLog\\%d-%.2d-%.2d_%.2d-%.2d-%.2d", now.tm_year + 1900,
                  now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    // The record prints its first handle value, 7, and its id as eight hexadecimal digits, so 0xab
    // becomes 000000ab. Flags left alone print as false.
    EXPECT_EQ(platform::ReadWholeFile(std::string(dump_folder) + "\\ImageInfo.log"),
              "diagnostics\r\n"
              "Display HIMG LIST---------------------------------------------------\r\n"
              "0  hImg=7  bIsFreeHandle=false  bHasValidRes=true  bIsDelayLoaded=false  ResType=3  ResID=000000ab  "
              "ResPath=ui\\a.tga\r\n"
              "Display HTEX LIST---------------------------------------------------\r\n");
}

// The state flips with each press that has both modifiers. The middle press has Ctrl alone and
// must not flip it, and three partners follow together.
TEST_F(Diagnostics, HidesAndShowsTheInterface) {
    Begin();
    Press(121, {kCtrl, kShift});
    Press(121, {kCtrl});
    Press(121, {kCtrl, kShift});
    EXPECT_THAT(Calls("GameUI.SetInterfaceShown"),
                ElementsAre("GameUI.SetInterfaceShown(false)", "GameUI.SetInterfaceShown(true)"));
    EXPECT_THAT(Calls("RemindSystem.SetShown"),
                ElementsAre("RemindSystem.SetShown(false)", "RemindSystem.SetShown(true)"));
    EXPECT_THAT(Calls("Cohort.Overlay"),
                ElementsAre("Cohort.Overlay.SetShown(false)", "Cohort.Overlay.SetShown(true)"));
}

TEST_F(Diagnostics, TellsThePlayerAboutALostConnection) {
    // The file and the folder exist before the start here. The loss of the connection is then also
    // written to a log, in GBK.
    platform::WriteWholeFile("#80916", "");
    platform::MakeFolder("Log");
    Begin();
    client.Deliver(2703, Bytes());
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 4, ")));
    EXPECT_THAT(platform::ReadWholeFile("Log/NetOnDisconnect.txt").value_or(""), HasSubstr(Gbk("断线重连")));

    client.trace.Clear();
    // Sends the event directly, since here its first parameter matters and Deliver offers only a
    // body. With 3 in it the box has another style, 15 in place of 4.
    HostEvent replaced = {.id = events::ServerMessage(MessageId{2703}), .p1 = 3};
    client.Send(replaced.id, replaced.p1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 15, ")));

    client.trace.Clear();
    client.Deliver(2708, Bytes());
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("断线自动重连成功")));

    // Outside the game the same event must stay silent.
    client.Call([&] { return client.registry.ChangeState("stateLogin"); });
    client.trace.Clear();
    client.Send(replaced.id, replaced.p1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());
}

// The handler reads the new size from the device. It ends the current painting before it moves the
// viewport, and the order of the two calls is checked.
TEST_F(Diagnostics, FollowsAChangeOfTheDisplayMode) {
    Begin();
    device.width = 1280;
    device.height = 720;
    client.Send({2, 201});
    EXPECT_THAT(Calls("Device.Commit"), ElementsAre("Device.Commit(false)"));
    EXPECT_THAT(Calls("GameUI.SetViewSize"), ElementsAre("GameUI.SetViewSize(1280, 720)"));
    EXPECT_THAT(Calls("Display"), ElementsAre("Display.EndPaint()", "Display.SetViewport(0, 0, 1280, 720)"));
}

}  // namespace
}  // namespace orvandel
