/*
 * Drives the loading manager with events and frames and checks what it draws, opens and sends,
 * read back from the client's trace and from net.sent. A kLoadingBegins event starts a loading,
 * stage and progress events fill the bar, and a later frame or kLoadingEnds finishes it. Whether
 * the finish reaches the server depends on the kind of loading and on the client's state. The
 * trace grows with each call, so a test clears it before the step whose calls it compares as a
 * whole.
 */
#include "host/services/data_tables.h"
#include "host/services/scene.h"
#include "host/services/vfile.h"
#include "login/messages.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

using testing::EndsWith;

// The loading page counts as shown from the start, so the reminder for that page can run even
// where no loading has begun.
class LoadingScreen : public LoginTest {
protected:
    void SetUp() override {
        // The bar's full width comes from this shape: at 90 of 100 the clip is 360 wide, at 100 it
        // is 400.
        client.Get<host::Display>().shapes["bar_back.tga"] = {.width = 400, .height = 60};
        client.Load("CreateLoadingMgr");
        StartIn(states::kInGame);
        ui.shown_pages.insert(UiPage::kLoading);
        // 1234 is 0x04D2, which the hp message carries low byte first, as d2040000.
        actors.Player().SetAttribute(ActorAttribute::kHp, 1234);
    }

    ILoadingMgr& Loading() { return *client.Find(keys::kLoadingMgr); }
    std::vector<std::string> Clips() { return Calls("Display.PushClip"); }
};

TEST_F(LoadingScreen, FollowsTheStagesOfTheFirstLoadingAndSyncsTheHp) {
    client.Send(events::kLoadingBegins, 0, 0, 0);
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("loadingui"))"));
    // Announcing a stage completes the ones before it, so the bar stands at 90 percent before any
    // progress event has come.
    for (int stage = 0; stage <= 4; ++stage) client.Send(events::kLoadingStageChanged, stage, 0);
    client.Send(events::kLoadingProgress, 4, 1);
    // 30 + 20 + 40 of the bar are complete once stage 4 is announced, and stage 4 adds the last 10.
    EXPECT_THAT(Clips(), Contains("Display.PushClip(334, 641, 360, 44)"));
    EXPECT_THAT(Clips().back(), "Display.PushClip(334, 641, 400, 44)");
    // A full bar finishes nothing by itself. The next frame does, so no sync may have been sent
    // yet.
    EXPECT_THAT(net.sent, IsEmpty());

    client.trace.Clear();
    client.Frame(16);
    EXPECT_EQ(LastSent().id, login::messages::kHpSync);
    EXPECT_THAT(LastSent(), StartsWithBytes("d2040000 00000000"));
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("gameui"))"));
    EXPECT_THAT(Calls("Event.Post"), ElementsAre("Event.Post(3500, 6)", "Event.Post(3, 5, 0, 50332672, 1)"));
}

TEST_F(LoadingScreen, StepsTheLoadPumpOnceTheLastStageHasBegun) {
    // A single row leaves only one tip to pick, and its text starts at byte 4.
    client.Get<host::ResourceMgr>().TableAt(23).AddRow(Bytes(40).SetText(4, "多喝热水"));
    client.Send(events::kLoadingBegins, 0, 0, 0);
    EXPECT_EQ(Lua("return lua_Loading_GetTip()"), R"("多喝热水")");
    // Each stage has a total of 1 and no progress event follows, so the finish has to come out of
    // the frame that steps the pump.
    for (int stage = 0; stage <= 4; ++stage) client.Send(events::kLoadingStageChanged, stage, 1);
    client.trace.Clear();
    client.Frame(16);
    EXPECT_EQ(client.Get<host::LoadPump>().steps, 15);
    EXPECT_THAT(Calls("AvatarView.OnLoadingEnd"), SizeIs(1));
    EXPECT_EQ(LastSent().id, login::messages::kHpSync) << "the last stage ends a counted loading";
    // The loading is over, so another frame adds nothing to the 15 steps.
    client.Frame(16);
    EXPECT_EQ(client.Get<host::LoadPump>().steps, 15);
}

TEST_F(LoadingScreen, LoadsTheBarAndTheTipPanelAsPartsOfTheScreen) {
    client.Send(events::kLoadingBegins, 12, 0, 0);
    // The picture is opened last, which lets the tests below find it with back().
    EXPECT_THAT(Calls("Display.OpenImage"),
                ElementsAre(EndsWith("bar_fill.tga\", false, 1)"), EndsWith("bar_back.tga\", false, 1)"),
                            EndsWith("tip_panel.tga\", false, 1)"), EndsWith(".jpg\", false, 0)")));
}

TEST_F(LoadingScreen, ShowsThePictureOfTheMapOrOfTheWorldsThatShareOne) {
    host::VFile& files = client.Get<host::VFile>();
    files.AddFile(R"(res\uires\loading\map1.jpg)");
    files.AddFile(R"(res\uires\loading\map9999997.jpg)");
    const struct {
        int32_t map_low;
        int32_t map_high;
        // The map's id is low + high x 10000: 9989 + 991 x 10000 = 9919989 shares picture 9999997,
        // as 902 shares picture 1. Map 12 has no file here and falls back to the default.
        const char* picture;
    } constexpr kCases[] = {
        {902, 0, R"(res\uires\loading\map1.jpg)"},
        {9989, 991, R"(res\uires\loading\map9999997.jpg)"},
        {12, 0, R"(res\uires\loading\default.jpg)"},
    };
    for (const auto& map : kCases) {
        client.trace.Clear();
        client.Send(events::kLoadingBegins, map.map_low, 0, map.map_high);
        // Without this the next start would be ignored, because a loading would still be up, and
        // back() would have no new picture to read.
        client.Send(events::kLoadingEnds);
        EXPECT_THAT(Calls("Display.OpenImage").back(), HasSubstr(map.picture)) << map.map_low;
    }
}

TEST_F(LoadingScreen, TakesMapPartsAndStepsOfAnySize) {
    // The map's id is worked out in 32 bits, as the client does: 5 + 429497 x 10000 leaves 2709.
    client.Get<host::VFile>().AddFile(R"(res\uires\loading\map2709.jpg)");
    client.Send(events::kLoadingBegins, 5, 0, 429497);
    EXPECT_THAT(Calls("Display.OpenImage").back(), HasSubstr(R"(res\uires\loading\map2709.jpg)"));
    client.Send(events::kLoadingEnds);

    client.Send(events::kLoadingBegins, 0, 0, INT32_MAX);
    client.Send(events::kLoadingStageChanged, 1, 1);
    // Two steps of INT32_MAX do not fit a 32-bit sum. The clip's width has to stop at 2147483647
    // and not turn negative.
    client.Send(events::kLoadingProgress, 1, INT32_MAX);
    client.Send(events::kLoadingProgress, 1, INT32_MAX);
    EXPECT_EQ(Clips().back(), "Display.PushClip(334, 641, 2147483647, 44)") << "the bar holds at the end of the range";
    net.sent.clear();
    client.trace.Clear();
    client.Frame(16);
    EXPECT_THAT(Calls("GameUI.SetGameInput"), ElementsAre("GameUI.SetGameInput(true)"))
        << "more steps than the stage's total fill the bar, and the next frame ends the loading";
    EXPECT_THAT(net.sent, IsEmpty()) << "only the last stage finishes a counted loading";
}

TEST_F(LoadingScreen, CountsOnlyTheMapStageOfAMapChange) {
    client.Send(events::kLoadingBegins, 12, 0, 0);
    // For a change to map 12 the 20 of stage 2 is the whole bar, so steps 0 and 3 of a total of 4
    // bring the clip to its full 400.
    client.Send(events::kLoadingStageChanged, 2, 4);
    client.Send(events::kLoadingProgress, 2, 0);
    client.Send(events::kLoadingProgress, 2, 3);
    EXPECT_EQ(Clips().back(), "Display.PushClip(334, 641, 400, 44)") << "20 of 20";
    client.Frame(16);
    EXPECT_THAT(net.sent, IsEmpty()) << "a full bar of 20 is not the end";

    client.Send(events::kLoadingBegins, 13, 0, 0);
    EXPECT_THAT(Calls("Display.Open"), Not(Contains(HasSubstr("map13"))))
        << "a loading that is up ignores another start";
}

TEST_F(LoadingScreen, DropsATimedLoadingThatEndsOutsideTheGame) {
    EnterState(states::kRoleSelection);
    // The 1 after the map makes this a timed loading. It runs for 3000 ms, so 2999 + 1 just
    // reaches its end.
    client.Send(events::kLoadingBegins, 12, 1, 0);
    client.Frame(2999);
    client.Frame(1);
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("loadingui"))"));
}

TEST_F(LoadingScreen, FinishesATimedLoadingInTheGame) {
    client.Send(events::kLoadingBegins, 12, 1, 0);
    // Drops the loadingui call of the start, so that the list below holds only the pages shown at
    // the end.
    client.trace.Clear();
    client.Frame(3000);
    EXPECT_EQ(LastSent().id, login::messages::kHpSync);
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("gameui"))", R"(GameUI.ShowPage("gameui"))"))
        << "once by the finish, once more by the end of the timer";
}

TEST_F(LoadingScreen, CountsFramesOfAnyLength) {
    client.Send(events::kLoadingBegins, 12, 1, 0);
    client.Frame(16);
    // 16 + 2147483647 is past the 32-bit range, and a sum that wrapped to a negative number would
    // stay below the 3000 ms.
    client.Frame(INT32_MAX);
    EXPECT_EQ(LastSent().id, login::messages::kHpSync) << "the timed loading finishes";

    client.trace.Clear();
    client.Frame(16);
    client.Frame(INT32_MAX);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1)) << "the reminder of a loading page that stays up";
}

TEST_F(LoadingScreen, FadesTheWholeScreen) {
    host::UiControl& screen = ui.Control("screen");
    // The fade's alpha replaces the colour's top byte, 11: 500 of 1000 ms gives 80, and 250 of
    // 1000 ms fading in gives 40. Four draws make three fills, as one of the two draws with no
    // time elapsed fills nothing.
    Loading().SetLoadingTarget(FadeMode::kOut, 0x11223344, 0);
    ui.DrawWindow(DrawKind::kFade, screen);
    Loading().SetLoadingTarget(FadeMode::kOut, 0x11223344, 1000);
    ui.DrawWindow(DrawKind::kFade, screen);
    client.Frame(500);
    ui.DrawWindow(DrawKind::kFade, screen);
    Loading().SetLoadingTarget(FadeMode::kIn, 0x11223344, 1000);
    client.Frame(250);
    ui.DrawWindow(DrawKind::kFade, screen);
    EXPECT_THAT(Calls("Display.FillRect"), ElementsAre("Display.FillRect(0, 0, 1024, 768, ff223344)",
                                                       "Display.FillRect(0, 0, 1024, 768, 80223344)",
                                                       "Display.FillRect(0, 0, 1024, 768, 40223344)"));
}

TEST_F(LoadingScreen, TakesADrawCallWithoutARecord) {
    for (const DrawKind kind : {DrawKind::kLoadingScreen, DrawKind::kFade}) {
        // The record is null, so drawing has to check it before reading, and the message still
        // counts as handled.
        EXPECT_EQ(ui.Fire(HookId::kWindowMessage, nullptr, static_cast<int32_t>(kind)), kHandled);
    }
}

TEST_F(LoadingScreen, RemindsThePlayerWhenTheLoadingPageStaysUp) {
    // The limit is 60000 ms with the page up, and this is one short of it.
    client.Frame(59'999);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), IsEmpty());
    client.Frame(1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
    ui.shown_pages.erase(UiPage::kLoading);
    // Time without the page starts the count over. If it were added, 59999 + 1 would bring a
    // second box.
    client.Frame(59'999);
    ui.shown_pages.insert(UiPage::kLoading);
    client.Frame(1);
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1)) << "the page went away, and the count began again";
}

}  // namespace
}  // namespace orvandel
