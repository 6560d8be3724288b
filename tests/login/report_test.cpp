/*
 * Runs against the report library and checks what it is told when the mode is set and the game is
 * quit. The library keeps a text log of its calls, so SetUp notes its length and Reports reads
 * only what follows. A report may arrive some time after the call that caused it, hence the
 * polling. Start is apart from SetUp so that a test can put its settings in place before the login
 * modules load.
 */
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/library.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

class ServerReport : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadLoginZoneList() ZoneList = {{key = "s1", name = "一线", zone = 12, list = {"a"}}} end)lua");
        net.link_value = 321;
        seen = Calls().size();
    }

    void Start() {
        client.Load("CreateAccountLogin");
        StartIn(states::kAccountLogin);
    }

    std::string Calls() const {
        std::string calls(4096, '\0');
        calls.resize(library.Find<int32_t (*)(char*, int32_t)>("ReportCalls")(calls.data(), calls.size()));
        return calls;
    }

    /// What the report library has been told since the test began, once `count` calls have come or a while has passed.
    std::vector<std::string> Reports(size_t count) {
        std::vector<std::string> lines;
        // Gives up after 300 rounds of 10 ms, about three seconds, and returns what has come, so a
        // missing report fails the caller's comparison instead of hanging the test.
        for (int wait = 0; wait < 300; ++wait) {
            const std::string calls = Calls();
            lines.clear();
            for (size_t start = seen; start < calls.size();) {
                const size_t end = calls.find('\n', start);
                lines.push_back(platform::GbkToUtf8(calls.substr(start, end - start)));
                start = end + 1;
            }
            if (lines.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    platform::Library library{"RsReport.dll"};
    size_t seen = 0;
};

TEST_F(ServerReport, TellsTheLibraryTheZoneAndTheLeaving) {
    Start();
    Login().SetRsInfoMode(3);
    Login().SetRsInfoMode(0);
    Login().QuitGame();
    // Two items: 0x21 '!' with 17 bytes (two of GBK for each Chinese character), 0x22 '"' with 8.
    EXPECT_THAT(Reports(2), ElementsAre(R"(SetRsInfo(321, 65567, 29, !<11>正在[s1-一线]游戏"<08>Orvandel))",
                                        "ClearRsInfo(321, 65567)"));
}

TEST_F(ServerReport, ALibraryThatHangsDoesNotHoldTheGamesExit) {
    const auto hold = library.Find<void (*)(int32_t)>("HoldReports");
    Start();
    // Held before the first report and let go only after the exit has been timed, so the shutdown
    // runs while the library is still stuck.
    hold(5000);
    Login().SetRsInfoMode(0);
    Login().QuitGame();
    const uint32_t start = platform::SystemTickCount();
    client.Shutdown();
    EXPECT_LT(platform::SystemTickCount() - start, 2000U);
    hold(0);
    EXPECT_THAT(Reports(2), ElementsAre(HasSubstr("SetRsInfo(321"), "ClearRsInfo(321, 65567)"))
        << "the reports still reach the library, in order";
}

TEST_F(ServerReport, IsSwitchedOffByTheDefaults) {
    platform::MakeFolder("config");
    ASSERT_TRUE(platform::WriteWholeFile("config/systemconfig.ini", "[SystemConfig]\nnIsSendRSInfo=0\n"));
    Start();
    Login().SetRsInfoMode(0);
    // Waits for one report that must not come, so this runs through the full polling time.
    EXPECT_THAT(Reports(1), IsEmpty());
}

}  // namespace
}  // namespace orvandel
