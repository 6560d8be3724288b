/*
 * Checks the login through an outside launcher, whose kit comes from a library and reports back on
 * its own threads. A scripted kit takes the place of the real one: a test fills the script, hands
 * it to one of the two libraries, starts a reading and compares the kit's calls with those on the
 * client's side. The result comes from a worker, so the client has to be given frames before it
 * shows. The last tests cover the kit's thread calling while its sink or the whole module is being
 * taken away.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "host/launcher_kit/kit_script.h"
#include "platform/library.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

using host::KitScript;

LauncherServer Server(const char* name, const char* address, int32_t port, int32_t world_code) {
    LauncherServer server;
    std::strncpy(server.name, name, sizeof server.name - 1);
    std::strncpy(server.address, address, sizeof server.address - 1);
    server.port = port;
    // The zone number is the part above the low byte: 0x0C01 gives zone 12 and 0x0D01 gives zone
    // 13, as the first test expects.
    server.world_code = world_code;
    return server;
}

/// The kit of one of the two libraries, as the login bridge loads it.
class KitLibrary {
public:
    explicit KitLibrary(const char* path) : library_(path) {}

    // The tests call this again after changing the script, before the next reading.
    void Script(const KitScript& script) const { library_.Find<host::ScriptKitEntry>("ScriptKit")(&script); }
    void Raise(int32_t which) const { library_.Find<host::RaiseKitEventEntry>("RaiseKitEvent")(which); }
    ILauncherKit* Kit() const {
        ILauncherKit* kit = nullptr;
        library_.Find<KitEntry>("Invoke")(kKitGameId, &kit);
        return kit;
    }

    /// The calls since the last time.
    std::vector<std::string> TakeCalls() {
        // The kit returns its log from the beginning, up to 4096 characters, and seen_ marks how
        // much was taken before. For "Start\nEndQuery\n" the first call gives two lines and sets
        // seen_ to 15, and the next call starts there. Every line has to end in a newline, because
        // the loop goes on from one past it.
        std::string calls(4096, '\0');
        calls.resize(library_.Find<host::KitCallsEntry>("KitCalls")(calls.data(), calls.size()));
        std::vector<std::string> lines;
        for (size_t start = seen_; start < calls.size();) {
            const size_t end = calls.find('\n', start);
            lines.push_back(calls.substr(start, end - start));
            start = end + 1;
        }
        seen_ = calls.size();
        return lines;
    }

private:
    platform::Library library_;
    size_t seen_ = 0;
};

/// A sink that takes a while over the kit's call, as the game's may.
class SlowSink final : public Varrel::IQuorlProxyEvent {
public:
    void OnEvent0() override {}
    void OnEvent1(int32_t /*value*/) override {}
    void OnReady() override {
        // The two flags enclose the pause, so a test can tell a call under way from one that has
        // ended. They are atomic because the kit's thread sets them while the test's thread reads
        // them.
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    }
    void OnExitRequest() override {}

    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
};

class Launcher : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadLoginZoneList() ZoneList = {} end)lua");
        client.Load("CreateLoginMgr");
        client.Load("CreateAccountLogin");
        client.Load("CreateVarrelLogin");
        EnterState(states::kAccountLogin);
        client.Start();
        client.trace.Clear();

        script.data.launcher_active = 1;
        script.data.account_number = 777;
        script.data.server_count = 2;
        script.data.chosen_server = 2;
        std::strcpy(script.data.zone_keys, "qz;s1;x");
        script.data.servers[0] = Server("一区", "10.0.0.5", 7001, 0x0C01);
        script.data.servers[1] = Server("二区", "10.0.0.6", 7002, 0x0D01);
        // Drops what the logs already hold, so that a test sees just the calls made after this
        // point.
        folder_kit.TakeCalls();
        proxy_kit.TakeCalls();
    }

    /// Starts the reading of the kit, and waits for its result.
    std::vector<std::string> ReadKit() {
        // The trace is cleared before the start, since AwaitResult would otherwise stop at once on
        // the result of an earlier reading.
        client.trace.Clear();
        Lua("lua_AccountLogin_StartLauncher(false)");
        return AwaitResult();
    }

    /// Gives the main thread frames until the account screen has the worker's result, or a while has passed.
    std::vector<std::string> AwaitResult() {
        // At most 500 rounds of 10 ms give the worker about five seconds. If no result comes, the
        // list returned is empty and the caller's comparison fails.
        for (int frame = 0; frame < 500 && Calls("UI.OnVarrelnLoginResult").empty(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            client.Frame(10);
        }
        return Calls("UI.OnVarrelnLoginResult");
    }

    /// Puts the proxy's kit where the launcher's proxy installs it.
    void InstallProxyKit() {
        std::filesystem::create_directory("QUORL");
        WriteFile("QUORL/launcher_data.xml", "");
        WriteFile("QUORL/version.ini", "");
#ifdef _WIN32
        constexpr char kLibrary[] = "Skelder.dll";
#else
        constexpr char kLibrary[] = "Skelder.so";
#endif
        // Without options copy_file fails if the target exists, so this can be called once per
        // working folder.
        std::filesystem::copy_file(platform::ProgramFolder() + "/" + kLibrary, kLibrary);
    }

    static void WriteFile(const char* path, const char* text) {
        std::FILE* file = std::fopen(path, "w");
        std::fputs(text, file);
        std::fclose(file);
    }

    KitScript script;
    KitLibrary folder_kit{"varrel\\Dovrin.dll"};
    KitLibrary proxy_kit{"Skelder.dll"};
};

TEST_F(Launcher, LogsInWithTheDataThatTheFolderKitFills) {
    folder_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(1)"));
    EXPECT_THAT(folder_kit.TakeCalls(), ElementsAre("SetEventSink", "FillLoginData", "SetEventSink"));
    EXPECT_THAT(Calls("GameServerLink."), ElementsAre("GameServerLink.SetLauncherData(777, 2)",
                                                      HasSubstr("GameServerLink.SetLauncherServerList("),
                                                      R"(GameServerLink.Connect("tcp://10.0.0.6:7002|777"))"));
    EXPECT_STREQ(Login().GetLauncherServerAddress(), "10.0.0.6");
    // The zone text joins the kit's zone keys and the first server's zone number with a colon. The
    // current zone is 13 because the chosen server is the second.
    EXPECT_EQ(Lua("return lua_AccountLogin_HasLauncherServers(), lua_AccountLogin_GetZoneCount(), "
                  "lua_AccountLogin_GetZoneText(0), lua_GetCurZoneID()"),
              R"(true, 2, "qz;s1;x:12", 13)");

    client.trace.Clear();
    client.Frame(1501);
    EXPECT_THAT(Calls("GameServerLink.Connect"), SizeIs(1)) << "the launcher's login is sent again until it answers";
}

TEST_F(Launcher, ReadsTheProxyKitPropertyByProperty) {
    InstallProxyKit();
    // The block starts out inactive, and the login succeeds all the same, because reading the
    // properties sets the flag.
    script.data.launcher_active = 0;
    proxy_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(1)"));
    const std::vector<std::string> calls = proxy_kit.TakeCalls();
    EXPECT_THAT(calls, ElementsAre("Start", "SetEventSink", "EndQuery", "SetEventSink"));
    EXPECT_THAT(Calls("GameServerLink.Connect"), SizeIs(1)) << "reading the properties makes the launcher active";

    // The second reading first lets the last kit go.
    script.refused_property = static_cast<int32_t>(KitProperty::kSessionKey);
    proxy_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(0, 5)"));
    // The first three calls let go of the kit from the first reading, and the other three belong
    // to the new one, which breaks off at the refused property. The server list of the first
    // reading is gone afterwards too.
    EXPECT_THAT(proxy_kit.TakeCalls(),
                ElementsAre("SetEventSink(null)", "Shutdown", "Release", "Start", "SetEventSink", "EndQuery"));
    EXPECT_EQ(Lua("return lua_AccountLogin_HasLauncherServers()"), "false");
}

TEST_F(Launcher, GivesTheLinkTheSameBlockAtEveryReading) {
    folder_kit.Script(script);
    ReadKit();
    // The link holds a pointer into the client's block. A new reading has to fill the same block
    // in place, or the link would be left with old data.
    const LauncherLoginData* kept = link.server_list;
    script.data.account_number = 778;
    folder_kit.Script(script);
    ReadKit();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(link.server_list, kept);
    EXPECT_EQ(kept->account_number, 778) << "what the link keeps is the latest reading";
}

TEST_F(Launcher, CutsWhatDoesNotFitTheBlock) {
    InstallProxyKit();
    script.data.server_count = 500;
    std::memset(script.data.zone_keys, 'k', sizeof script.data.zone_keys - 1);
    proxy_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(1)"));
    EXPECT_THAT(Calls("GameServerLink.SetLauncherData"), ElementsAre("GameServerLink.SetLauncherData(777, 128)"));
    // Of 500 servers 128 remain. The text's 66 characters are 63 of the zone keys, cut to fit,
    // plus ":12".
    EXPECT_EQ(Lua("return #lua_AccountLogin_GetZoneText(0), lua_AccountLogin_GetZoneCount()"), "66, 128");
}

TEST_F(Launcher, ListsOnlyTheServersThatTheKitGave) {
    InstallProxyKit();
    script.data.server_count = 3;
    script.data.chosen_server = 1;
    script.data.servers[2] = Server("三区", "10.0.0.7", 7003, 0x0E01);
    // This counts from 1 as well: the second server is refused, so the first stays, and the third
    // is left out although the kit has it. The chosen server is set to 1 so that it is among those
    // listed.
    script.refused_at_server = 2;
    script.refused_server_property = static_cast<int32_t>(KitServerProperty::kWorldCode);
    proxy_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(1)"))
        << "a refused server ends the list, not the login";
    EXPECT_THAT(Calls("GameServerLink.SetLauncherData"), ElementsAre("GameServerLink.SetLauncherData(777, 1)"));
    EXPECT_EQ(Lua("return lua_AccountLogin_GetZoneCount()"), "1");
}

TEST_F(Launcher, LetsTheKitGoWhenTheClientRefusesItsData) {
    // The kit delivers its data as usual, and the refusal comes from the link. The client must
    // then clear its sink, shut the kit down and release it, in that order, and must not connect.
    link.launcher_login = false;
    folder_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(0, 0)"));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr(", 25, ")));
    EXPECT_THAT(folder_kit.TakeCalls(), ElementsAre("SetEventSink", "FillLoginData", "SetEventSink",
                                                    "SetEventSink(null)", "Shutdown", "Release"));
    EXPECT_THAT(Calls("GameServerLink.Connect"), IsEmpty());
}

TEST_F(Launcher, ReportsAMissingKit) {
    script.gives_no_kit = true;
    folder_kit.Script(script);
    EXPECT_THAT(ReadKit(), ElementsAre("UI.OnVarrelnLoginResult(0, 0)"));
}

TEST_F(Launcher, HearsTheKitAndTellsItThatTheGameEnds) {
    folder_kit.Script(script);
    ReadKit();
    folder_kit.TakeCalls();

    EXPECT_TRUE(client.Call([&] { return client.Find(keys::kVarrelLogin)->NotifyLauncherExit(); }));
    EXPECT_THAT(folder_kit.TakeCalls(), ElementsAre("NotifyGameExit", "Stop"));

    // The kit says from its own thread that new data can be read.
    client.trace.Clear();
    folder_kit.Raise(0);
    // AwaitResult is used instead of ReadKit because the kit's event has to start this reading by
    // itself, without the Lua call.
    EXPECT_THAT(AwaitResult(), ElementsAre("UI.OnVarrelnLoginResult(1)"));

    client.trace.Clear();
    folder_kit.Raise(1);
    EXPECT_THAT(Calls("Desktop.PostQuit"), IsEmpty()) << "the kit's thread does not quit the game itself";
    // The request to quit waits for the main thread, so PostQuit appears with the next frame.
    client.Frame(10);
    EXPECT_THAT(Calls("Desktop.PostQuit"), SizeIs(1));
}

TEST_F(Launcher, TheKitForgetsItsSinkOnlyOnceACallToItHasEnded) {
    ILauncherKit* kit = folder_kit.Kit();
    ASSERT_NE(kit, nullptr);
    SlowSink sink;
    kit->SetEventSink(&sink);
    std::thread raising([&] { folder_kit.Raise(0); });
    // Waits up to a second for the call to be inside the sink. Clearing the sink before that would
    // not test the overlap.
    for (int wait = 0; wait < 200 && !sink.started; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kit->SetEventSink(nullptr);
    // The sink sleeps for 100 ms inside its call, so finished is true here only if
    // SetEventSink(nullptr) waited for that call to return. Otherwise the sink could be destroyed
    // while the kit still uses it.
    EXPECT_TRUE(sink.finished);
    raising.join();
}

TEST_F(Launcher, IsNotReachedByAKitThatCallsAfterTheGameHasLetItGo) {
    script.calls_forgotten_sink = true;
    script.sink_delay_ms = 200;
    folder_kit.Script(script);
    ReadKit();
    folder_kit.TakeCalls();
    // The kit takes its sink now, and calls it once the module is gone.
    std::thread late([&] { folder_kit.Raise(0); });
    // After 50 ms the kit has taken its sink but is still within its 200 ms delay, so Shutdown
    // comes between the two. The expected calls have no FillLoginData after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.Shutdown();
    late.join();
    EXPECT_THAT(folder_kit.TakeCalls(), ElementsAre("SetEventSink(null)", "Shutdown", "Release"))
        << "the late call starts no reading";
}

TEST_F(Launcher, EndsOnceACallOfTheKitThatIsUnderWayHasEnded) {
    script.sink_delay_ms = 100;
    folder_kit.Script(script);
    ReadKit();
    folder_kit.TakeCalls();
    // The kit's call is under way as the game ends, and starts one more reading.
    std::thread calling([&] { folder_kit.Raise(0); });
    // 20 ms into the kit's delay of 100 ms the call is under way but has not reached the sink, so
    // Shutdown meets it halfway.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client.Shutdown();
    calling.join();
    const std::vector<std::string> calls = folder_kit.TakeCalls();
    ASSERT_FALSE(calls.empty());
    // How many calls come before depends on how far the extra reading got, so only the last one is
    // fixed. The fixture has its own handle on the library, which keeps the log readable after the
    // module is gone.
    EXPECT_EQ(calls.back(), "Release") << "the module lets its kit go as it ends";
}

}  // namespace
}  // namespace orvandel
