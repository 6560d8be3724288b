#include <filesystem>
#include <functional>

#include "framework/format.h"
#include "game/download/client_download.h"
#include "game/download/packages.h"
#include "game/download/ring_buffer.h"
#include "host/downloader.h"
#include "host/services/navigation.h"
#include "host/services/ui_control.h"
#include "host/services/vfile.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sockets.h"
#include "sdk/modules/client_download.h"
#include "tests/kit/game_test.h"

namespace orvandel {
namespace {

using game::PackageCatalogue;

// Ids of frames on the link. A frame is an id, a payload length and the payload, with both numbers
// taking four bytes.
constexpr int32_t kStatus = 9529;
constexpr int32_t kPackageList = 9528;
// The link itself uses this id to report how a connection attempt went. Coming from the downloader
// it must have no effect.
constexpr int32_t kConnectionOutcome = 9530;

// One slot always stays empty, because a full ring would otherwise look like an empty one. Eight
// slots therefore hold seven records.
TEST(RingBuffer, HoldsOneRecordLessThanItHasSlots) {
    TemporaryFolder folder;
    {
        game::TRingBuffer<int, 8> ring;
        EXPECT_EQ(ring.Front(), nullptr);
        // Push returns the place where the next record will go, so the seven calls return 1 to 7.
        // The eighth finds the ring full and returns -1 without overwriting anything.
        for (int value = 1; value <= 7; ++value) EXPECT_EQ(ring.Push(value), value);
        EXPECT_EQ(ring.Push(8), -1);
        EXPECT_EQ(*ring.Front(), 1);
        ring.Pop();
        // The record goes into slot 7, the one that had stayed empty, and the next place wraps
        // round to 0.
        EXPECT_EQ(ring.Push(8), 0);
        for (int value = 2; value <= 8; ++value, ring.Pop()) EXPECT_EQ(*ring.Front(), value);
        EXPECT_EQ(ring.Front(), nullptr);
        // Taking from an empty ring must not move its front past its end.
        ring.Pop();
        EXPECT_EQ(ring.Front(), nullptr);
        // The highest fill is a record of the past: it is still 7 though the ring is empty.
        EXPECT_EQ(ring.HighestFill(), 7);
    }
    // The ring reports when it is destroyed, and only if the marker file exists. This is why each
    // ring lives in a block of its own.
    EXPECT_FALSE(platform::PathExists("ringbuf.txt"));

    platform::WriteWholeFile("#trc#86079", "");
    {
        game::TRingBuffer<int, 8> ring;
        for (int value = 0; value < 3; ++value) ring.Push(value);
        // Discarding empties the ring but keeps the highest fill, so the report still says 3.
        ring.DiscardAll();
        EXPECT_EQ(ring.Front(), nullptr);
    }
    EXPECT_EQ(platform::ReadWholeFile("ringbuf.txt"), "buffersize = 8 ; maxusesize = 3\n");
}

// The reader hands out whole frames and keeps count of the bytes they used, so that the caller can
// keep the rest for the next read.
TEST(FrameReader, ReadsTheWholeFramesAndStopsAtALengthThatNoFrameHas) {
    const Bytes received = Bytes()
                               .Put32(9527)
                               .Put32(8)
                               .Put32(1)
                               .Put32(2)
                               .Put32(kStatus)
                               .Put32(528)
                               .PutBytes(Bytes(528).Set32(0, 4))
                               .Put32(kStatus)
                               .Put32(16)
                               .Put32(4);
    // The bytes hold a heartbeat, a full status, and a third frame that announces 16 bytes of
    // payload but brings 4.
    game::FrameReader frames(received);
    const std::optional<game::IncomingFrame> heartbeat = frames.Next();
    ASSERT_TRUE(heartbeat);
    EXPECT_EQ(heartbeat->id, game::FrameId::kHeartbeat);
    EXPECT_EQ(heartbeat->Payload().I32(4), 2);
    const std::optional<game::IncomingFrame> status = frames.Next();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->length, 528);
    EXPECT_EQ(status->Payload().I32(0), 4);
    EXPECT_FALSE(frames.Next()) << "the third frame has not all arrived";
    // 8 + 8 bytes for the heartbeat and 8 + 528 for the status make 552. The start of the third
    // frame is not counted, and an incomplete frame is no error.
    EXPECT_EQ(frames.Used(), 16U + 536U);
    EXPECT_FALSE(frames.Broken());

    // 528 is the longest payload accepted, so -1 and 529 lie just outside the range. The 600 bytes
    // behind the header show that the length is at fault and not a lack of data.
    for (const int32_t length : {-1, 529}) {
        const Bytes bad = Bytes().Put32(9527).Put32(length).PutBytes(Bytes(600));
        game::FrameReader broken(bad);
        EXPECT_FALSE(broken.Next());
        EXPECT_TRUE(broken.Broken()) << length;
        EXPECT_EQ(broken.Used(), 0U);
    }
}

// The catalogue joins two texts, the packages on disk and the list that says which maps each
// package brings. A map counts as safe when its package is present.
TEST(PackageCatalogue, TakesOnlyUsableLinesAndCountsProgressByPlaceInTheQueue) {
    PackageCatalogue catalogue;
    // A word behind the file name does no harm, and a line that names no package is skipped.
    catalogue.ReadPresent("1.pkg\n2.pkg extra\n3.pkg\nnotes\n");
    // A line is the package, two numbers, then its maps. Maps of 0 or below are dropped, and so is
    // a whole line without maps or without a usable package number, as the lines of 6, -1 and x
    // show.
    catalogue.ReadPackageMaps(
        "1 0 7 101\r\n2 0 7 102 0 -5\n3 0 7 103\n"
        "4 0 7 104 105\n5 0 7 106\n4 0 9 107\n"
        "6 0 7\n-1 0 7 109\nx 0 7 110\n");

    EXPECT_THAT(catalogue.Present(), ElementsAre(1, 2, 3));
    EXPECT_THAT(catalogue.Missing(), ElementsAre(4, 5));
    EXPECT_THAT(catalogue.SafeMaps(), ElementsAre(101, 102, 103));
    // Package 4 has two lines and stands here twice, in the order of the list, while Missing and
    // the distinct count take it once.
    EXPECT_THAT(catalogue.ListedPackages(), ElementsAre(1, 2, 3, 4, 5, 4));
    EXPECT_EQ(catalogue.DistinctPackageCount(), 5);
    EXPECT_THAT(catalogue.MapsOf(4), ElementsAre(104, 105, 107));
    EXPECT_FALSE(catalogue.IsListed(109));
    EXPECT_FALSE(catalogue.IsListed(0));

    // Progress goes by place: three of five packages are present and 4 is the next to come, so its
    // maps are at 4 / 5, or 80. Package 5 is the last and gives 100.
    EXPECT_FLOAT_EQ(catalogue.MapProgress(104), 80);
    EXPECT_FLOAT_EQ(catalogue.MapProgress(106), 100);
    EXPECT_FLOAT_EQ(catalogue.MapProgress(101), 100);
    // Three packages and half of the fourth out of five are 3.5 / 5, or 70.
    EXPECT_FLOAT_EQ(catalogue.OverallProgress(0.5F), 70);

    EXPECT_TRUE(catalogue.TakeArrived(4));
    // A package can arrive once. After that it is no longer missing, and a second report of it is
    // turned down.
    EXPECT_FALSE(catalogue.TakeArrived(4));
    // The maps from both lines of package 4 have become safe.
    EXPECT_THAT(catalogue.SafeMaps(), ElementsAre(101, 102, 103, 104, 105, 107));
}

/// Milliseconds that the catalogue takes to read lists of `packages` on disk and twice as many listed, at best of
/// three tries.
uint32_t ReadingTime(int packages) {
    std::string present;
    std::string listed;
    // The even numbers are on disk and all of them are listed, so exactly `packages` are missing.
    for (int package = 0; package < 2 * packages; ++package) {
        if (package % 2 == 0) present += std::to_string(package) + ".pkg\n";
        listed += Format("%d 0 7 %d\n", package, package + 1);
    }
    // The shortest of the rounds counts, which keeps a moment of load on the machine out of the
    // comparison.
    uint32_t best = UINT32_MAX;
    for (int round = 0; round < 3; ++round) {
        const uint32_t start = platform::SystemTickCount();
        PackageCatalogue catalogue;
        catalogue.ReadPresent(present);
        catalogue.ReadPackageMaps(listed);
        best = std::min(best, platform::SystemTickCount() - start);
        EXPECT_THAT(catalogue.Missing(), SizeIs(packages));
        // Package n brings map n + 1. The present ones are 0, 2, 4 and so on, so the eighth is 14
        // and its map 15.
        EXPECT_EQ(catalogue.SafeMaps()[7], 15);
    }
    // A run too short for the clock would give 0, so at least 1 is returned.
    return std::max(best, 1U);
}

TEST(PackageCatalogue, ReadsLongListsInTimeThatGrowsWithTheirLength) {
    // Four times the lines take four times as long, or a little more; searched line by line, sixteen times.
    const uint32_t quarter = ReadingTime(25'000);
    const uint32_t whole = ReadingTime(100'000);
    // The factor 10 lies between 4, for time that grows with the length, and 16, for a search
    // through all lines. Counting the short run as 10 ms at least keeps a coarse clock from
    // failing the test.
    EXPECT_LT(whole, 10 * std::max(quarter, 10U)) << quarter << " ms, then " << whole << " ms";
}

/// Status frames with the tips "tip-<first>" and on, as the downloader sends them.
Bytes Tips(int first, int count) {
    Bytes frames;
    for (int tip = first; tip < first + count; ++tip) {
        // A status payload is four numbers and a text of 512 bytes, 16 + 512 = 528. The two -1
        // leave out progress and speed, so the frame only brings its tip.
        frames.Put32(kStatus).Put32(528).Put32(0).Put32(3).Put32(-1).Put32(-1).PutText(512, Format("tip-%d", tip));
    }
    return frames;
}

/// A downloader that listens but takes no connection: its queue is full, so the system answers nobody more.
class NeverAccepts {
public:
    NeverAccepts() {
        // How many connections the system queues is its own affair, so this connects until one
        // attempt gets no answer within 200 ms. From then on the port is stuck in the way the test
        // needs.
        for (int tries = 0; tries < 8; ++tries) {
            platform::TcpSocket waiting = platform::TcpSocket::Open();
            if (!waiting.Connect({0x7F000001, Port()}, 200)) return;
            // Kept open on purpose: closing a queued connection could make room for the link.
            queued_.push_back(std::move(waiting));
        }
        ADD_FAILURE() << "the system kept taking connections";
    }
    uint16_t Port() const { return listener_.Port(); }

private:
    // Declared before the sockets, so it is listening before they connect and is closed after
    // them.
    platform::TcpListener listener_{0, 0};
    std::vector<platform::TcpSocket> queued_;
};

/// A reduced client with the login manager as its sender and a stand-in downloader on a loopback port.
class Download : public GameTest {
protected:
    // The machine has been up for a while, as it mostly has when the game runs.
    Download() { client.kernel.SetTickCount(86'400'000); }

    // Writes the whole file each time, so settings from an earlier call do not remain.
    void Configure(std::string_view settings) {
        platform::WriteWholeFile("resdl.cfg", "[ClientDown]\n" + std::string(settings));
    }

    // The standard case of these tests: package 1 is present and brings map 101, while package 0
    // with map 100 and package 2 with maps 102 and 103 are missing, in that order. Many expected
    // bytes below follow from these numbers.
    void ConfigureReduced() {
        Configure(Format("RedVersion=1\nPort1=%d\n", downloader.Port()));
        platform::MakeFolder("ResPackage");
        platform::WriteWholeFile("ResPackage/ResPackage.cfg", "1.pkg\n");
        platform::WriteWholeFile("PkgToMap.txt", "1 0 7 101\n0 0 7 100\n2 0 7 102 103\n");
    }

    // Unlike the coordinator's Begin it leaves the trace as it is, so what the start called can
    // still be checked. No connection exists yet afterwards.
    void Begin() {
        client.Load("CreateLoginMgr");
        client.Load("CreateClientDownload");
        client.Start();
        module = client.Find(keys::kClientDownload);
        ASSERT_NE(module, nullptr);
    }

    /// Runs frames until the condition holds, for up to ten seconds of the wall clock, which a loaded machine may need
    /// for a loopback connection.
    bool RunUntil(const std::function<bool()>& condition) {
        const uint32_t start = platform::SystemTickCount();
        while (!condition()) {
            if (platform::SystemTickCount() - start > 10000) return false;
            // Each round also moves the client's clock by 20 ms. A long wait can therefore bring
            // the module's own timers closer to running out.
            client.Frame(20);
            platform::SystemSleep(1);
        }
        return true;
    }

    /// Waits for up to ten seconds, running no frame, so that the client takes nothing from the link meanwhile.
    static bool WaitUntil(const std::function<bool()>& condition) {
        const uint32_t start = platform::SystemTickCount();
        while (!condition()) {
            if (platform::SystemTickCount() - start > 10000) return false;
            platform::SystemSleep(1);
        }
        return true;
    }

    // Usable after Begin, which finds the module. The cast leads from the public interface to the
    // class that owns the link.
    const game::DownloaderLink& Link() const { return dynamic_cast<game::CClientDownload&>(*module).Link(); }

    /// The first connection comes after ten seconds of the client's clock.
    void Connect() {
        client.Frame(10000);
        // The package list is sent once the client has seen the connection succeed, so its arrival
        // proves both ends ready.
        ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kPackageList).empty(); }));
    }

    /// A reduced client in the game, connected to the downloader, which has had its first status.
    void StartInTheGame() {
        ConfigureReduced();
        // Progress is shown on the game page, so this page has to be current.
        ui.current_page = "gameui";
        Begin();
        // A failed ASSERT in a helper only leaves that helper. The macro makes the caller stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(Connect());
        ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
        client.trace.Clear();
    }

    /// Reports a slow download at the given progress; the tips are refreshed once the report has been taken in.
    bool Progress(int32_t done) {
        // Counted before the report goes out, so that an older update of the control is not taken
        // for the answer.
        const size_t shown = Calls("Control.SetValue").size();
        downloader.SendStatus(0, 1, done, 3);
        return RunUntil([&] { return Calls("Control.SetValue").size() > shown; });
    }

    /// The tips that the tips control has shown, in order.
    std::vector<std::string> ShownTips() const {
        std::vector<std::string> tips;
        for (const std::string& call : Calls("Control.SetValue")) {
            const size_t at = call.find("tip-");
            // Cuts from the tip's beginning up to the closing quote of the traced argument.
            if (at != std::string::npos) tips.push_back(call.substr(at, call.find('"', at) - at));
        }
        return tips;
    }

    static std::vector<std::string> TipNames(int first, int count) {
        std::vector<std::string> names;
        for (int tip = first; tip < first + count; ++tip) names.push_back(Format("tip-%d", tip));
        return names;
    }

    // Message 159 tells the server which maps are safe: a flag, a count, then the maps as 16-bit
    // numbers.
    std::vector<host::SentMessage> SafeMapLists() const {
        std::vector<host::SentMessage> lists = net.sent;
        std::erase_if(lists, [](const host::SentMessage& sent) { return sent.id != MessageId{159}; });
        return lists;
    }

    host::Downloader downloader;
    IClientDownload* module = nullptr;
    host::VFile& files = client.Get<host::VFile>();
};

// Without RedVersion the client counts as complete: the list goes out with flag 0 and no maps, and
// any map is ready.
TEST_F(Download, StaysOffWithoutTheReducedVersion) {
    Configure("Port1=6000\n");
    Begin();
    EXPECT_FALSE(module->IsDownloadEnabled());
    EXPECT_THAT(LastSent(), StartsWithBytes("00 00000000 00"));
    EXPECT_TRUE(module->IsMapReady(5, true));
}

// No PkgToMap.txt is written here. The module gives up for this run but leaves no mapalready file,
// which would wrongly record that all the maps have arrived.
TEST_F(Download, AnUnreadablePackageListTurnsDownloadingOffForThisRunOnly) {
    Configure("RedVersion=1\n");
    Begin();
    EXPECT_FALSE(module->IsDownloadEnabled());
    EXPECT_FALSE(platform::PathExists("mapalready"));
    EXPECT_THAT(LastSent(), StartsWithBytes("00 00000000"));
}

TEST_F(Download, WritesTheMarkerWhenNothingIsMissing) {
    Configure("RedVersion=1\n");
    platform::WriteWholeFile("PkgToMap.txt", "3 0 7 11 12\n");
    platform::MakeFolder("ResPackage");
    platform::WriteWholeFile("ResPackage/ResPackage.cfg", "3.pkg\n");
    Begin();
    EXPECT_FALSE(module->IsDownloadEnabled());
    // The marker holds the number of maps that are present, here 11 and 12.
    EXPECT_EQ(platform::ReadWholeFile("mapalready"), "2\n");
    ASSERT_THAT(SafeMapLists(), SizeIs(2));
    EXPECT_THAT(SafeMapLists()[0], StartsWithBytes("00 00000000"));
}

TEST_F(Download, TellsTheServerWhichMapsAreSafeAndAnswersForMaps) {
    ConfigureReduced();
    // One row gives map 102 its name for the reminder, the other places resource 7000 on map 102.
    // This is how a question about a resource becomes a question about a map.
    resource_tables.TableAt(0).AddRow(Bytes().Put16(102).PutText(16, "山谷"));
    resource_tables.TableAt(12).AddRow(Bytes(64).Set32(0, 7000).Set16(39, 102));
    Begin();
    EXPECT_TRUE(module->IsDownloadEnabled());
    // Flag 1, one map, and 0x65, which is map 101.
    EXPECT_THAT(LastSent(), StartsWithBytes("01 01000000 6500 00"));

    client.trace.Clear();
    EXPECT_TRUE(module->IsMapReady(101, true));
    // A map that the list does not mention cannot be missing, so 999 is ready. The same holds for
    // resource 7001, which has no row.
    EXPECT_TRUE(module->IsMapReady(999, true));
    EXPECT_TRUE(module->IsResourceReady(7001));
    EXPECT_FALSE(module->IsResourceReady(7000));
    // Only resource 7000 leads to a notice. Its map belongs to package 2, the last of three, so
    // the progress given is 100.
    EXPECT_THAT(Calls("RemindSystem."), ElementsAre(R"(RemindSystem.ShowText(0, 53108, "山谷", 100))"));
    EXPECT_THAT(Calls("Event."), ElementsAre("Event.Post(3500, 126, 3, 102)"));
    EXPECT_EQ(ui.Run("return lua_ClientDown_IsSafeMapID(103), lua_ClientDown_IsSafeMapID(101)"), "0, 1");
}

TEST_F(Download, TellsTheDownloaderTheProgramsFolderInTheGamesText) {
    ASSERT_TRUE(platform::MakeFolder("游戏 目录"));
    // The working folder changes before the configuration is written, so that the files land where
    // the module will read them.
    std::filesystem::current_path(PathOf("游戏 目录"));
    client.kernel.program_folder = Utf8Of(std::filesystem::current_path());
    ConfigureReduced();
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
    // The request starts with the package number in four bytes, and the folder's text follows. The
    // kernel gives the folder in UTF-8, but these expected bytes are GBK.
    const std::vector<uint8_t> request = downloader.Received(kStatus).front().payload;
    const std::string folder_field(request.begin() + 4, request.end());
    EXPECT_NE(folder_field.find("\xD3\xCE\xCF\xB7 \xC4\xBF\xC2\xBC"), std::string::npos);
}

// Follows two downloads from the request to the end. Each package is requested, reported, opened
// and released, the server gets a new list, and then the next package is asked for.
TEST_F(Download, FetchesTheMissingPackagesOneAfterAnother) {
    ConfigureReduced();
    ui.current_page = "gameui";
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_THAT(Calls("Event.Post(3500, 126"), ElementsAre("Event.Post(3500, 126, 1, 1)"))
        << "the first frame of the game page tells how many maps are safe";
    const host::WireFrame list = downloader.Received(kPackageList).front();
    // After the first number come the count, 3, and the packages 1, 0 and 2 in the order of the
    // list, present ones included.
    EXPECT_THAT(list.Payload(), StartsWithBytes("00000000 03000000 01000000 00000000 02000000 00000000"));
    // The size is fixed whatever the count: two numbers and room for 1024 packages, 8 + 4096
    // bytes.
    EXPECT_THAT(list.payload, SizeIs(4104));

    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
    host::WireFrame request = downloader.Received(kStatus).front();
    // Four bytes for the package and 260 for the folder, which is a single dot here.
    ASSERT_THAT(request.payload, SizeIs(264));
    EXPECT_THAT(request.Payload(), StartsWithBytes("00000000 2e00"));

    client.trace.Clear();
    // 5000 of 10000 is half of package 0. With one of three packages present that makes 1.5 / 3,
    // the 50.00% shown.
    downloader.SendStatus(0, 1, 5000, 20);
    ASSERT_TRUE(RunUntil([&] { return !Calls("Control.SetValue").empty(); }));
    EXPECT_THAT(Calls("Control.SetValue"), Contains(HasSubstr("/C34总资源下载进度：50.00%/C00  ")));
    EXPECT_THAT(Calls("Event.Post(3500, 126"), ElementsAre("Event.Post(3500, 126, 4, 20)")) << "the speed, reported";
    EXPECT_THAT(Calls("RemindSystem.ShowText"), IsEmpty()) << "20 is not slow";

    downloader.SendStatus(0, 2, 10000, 0);
    // The opened packages are also empty before the download ends, so the second list is waited
    // for as well.
    ASSERT_TRUE(RunUntil([&] { return files.packages.empty() && SafeMapLists().size() >= 2; }));
    EXPECT_THAT(Calls("VFile.OpenPackage"), ElementsAre("VFile.OpenPackage(\"./ResPackage/0.pkg\")"));
    EXPECT_THAT(Calls("VFile.ReleasePackage"), ElementsAre("VFile.ReleasePackage(0)"));
    // Map 100, 0x64, has joined 101. The navigation is told about the new one alone.
    EXPECT_THAT(SafeMapLists().back(), StartsWithBytes("01 02000000 6500 6400"));
    EXPECT_THAT(client.Get<host::AutoNavi>().maps, ElementsAre(100));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre(HasSubstr("(0, 53109,")));

    // Drops the requests for package 0, so that the next one seen is new.
    downloader.ClearReceived();
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
    EXPECT_THAT(downloader.Received(kStatus).front().Payload(), StartsWithBytes("02000000"));
    downloader.SendStatus(2, 2, 10000, 0);
    // With package 2 nothing is missing any more. The module switches itself off and writes the
    // marker with all four maps.
    ASSERT_TRUE(RunUntil([&] { return !module->IsDownloadEnabled(); }));
    EXPECT_EQ(platform::ReadWholeFile("mapalready"), "4\n");
    EXPECT_TRUE(client.Get<host::VFile>().packages.empty());
    EXPECT_THAT(Calls("Event.Post(3500, 126"), Contains("Event.Post(3500, 126, 2, 4)"));
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(53112, 0)"));
}

// A speed of 3 counts as slow, whereas 20 above did not. The notice has its own waiting time of
// two minutes, but the control shows every report.
TEST_F(Download, TellsOfASlowDownloadAtMostEveryTwoMinutes) {
    ASSERT_NO_FATAL_FAILURE(StartInTheGame());
    ASSERT_TRUE(Progress(1000));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre("RemindSystem.ShowText(0, 53114, 3)"));
    EXPECT_THAT(Calls("Control.SetValue").back(), HasSubstr("/C27")) << "a slow download shows in its own colour";
    ASSERT_TRUE(Progress(2000));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), SizeIs(1));
    // Moves the clock past the two minutes. The speed's half hour is still running, so its event
    // stays at one.
    client.Frame(120'000);
    ASSERT_TRUE(Progress(3000));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), SizeIs(2));
    EXPECT_THAT(Calls("Event.Post(3500, 126, 4"), SizeIs(1)) << "the speed is reported once in half an hour";
}

TEST_F(Download, HoldsTheFirstNoticesBackWhileTheMachineIsFresh) {
    // Overrides the day of running time that the fixture sets. Because of that day the other tests
    // get their first notice at once.
    client.kernel.SetTickCount(0);
    ASSERT_NO_FATAL_FAILURE(StartInTheGame());
    // The last notice and the last report count as given when the machine's clock began.
    ASSERT_TRUE(Progress(1000));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), IsEmpty());
    EXPECT_THAT(Calls("Event.Post(3500, 126, 4"), IsEmpty());
    // At two minutes on the clock the wait for the first notice is over.
    client.kernel.SetTickCount(120'000);
    ASSERT_TRUE(Progress(2000));
    EXPECT_THAT(Calls("RemindSystem.ShowText"), ElementsAre("RemindSystem.ShowText(0, 53114, 3)"));
    EXPECT_THAT(Calls("Event.Post(3500, 126, 4"), IsEmpty()) << "the report waits for half an hour of the clock";
}

// Three waits are checked: about 45 seconds after a pause, about 30 after a request without an
// answer, and none for the heartbeat value.
TEST_F(Download, AsksAgainAfterAPauseOrASilentRequestAndSendsTheHeartbeatValueAtOnce) {
    ConfigureReduced();
    // Loaded before Begin, which starts all the loaded modules together.
    client.Load("CreateMainspring");
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));

    // Nothing is asked for while `quiet_ms` pass; the request comes within five seconds more.
    const auto expect_request_after = [&](int32_t quiet_ms) {
        client.Frame(quiet_ms);
        // A short frame after the jump gives the module the chance to send too early, which the
        // next check would catch.
        client.Frame(20);
        EXPECT_THAT(downloader.Received(kStatus), IsEmpty());
        client.Frame(5000);
        EXPECT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
        // Leaves nothing behind for the next call, which begins by expecting no request.
        downloader.ClearReceived();
    };

    // The tip behind the pause shows when the pause has been taken in.
    downloader.ClearReceived();
    downloader.SendStatus(0, 4, -1, -1);
    downloader.SendStatus(0, 3, -1, -1, "paused");
    ASSERT_TRUE(RunUntil([&] { return !Calls("Control.SetValue").empty(); }));
    expect_request_after(45000);
    // A request that nothing answers is made again after thirty seconds.
    expect_request_after(25000);

    // No frame runs meanwhile, so a heartbeat that carries the value is the command's own; those queued before it
    // carry the round-trip time.
    EXPECT_TRUE(module->Command(DownloadCommand::kSetHeartbeatValue, 77));
    const auto carries_value = [&] {
        // A heartbeat has two numbers, and the second one carries the value.
        return std::ranges::any_of(downloader.Received(9527), [](const host::WireFrame& heartbeat) {
            return heartbeat.payload.size() == 8 && heartbeat.Payload().I32(4) == 77;
        });
    };
    const uint32_t start = platform::SystemTickCount();
    while (!carries_value() && platform::SystemTickCount() - start < 2000) platform::SystemSleep(5);
    EXPECT_TRUE(carries_value());
}

// Neither a closed connection nor a broken frame may stop the link: each time it connects again.
TEST_F(Download, SurvivesADownloaderThatEndsOrSendsRubbish) {
    ConfigureReduced();
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_EQ(downloader.Connections(), 1);

    // A connection that the downloader has closed is noticed once it has been silent for a minute.
    downloader.Disconnect();
    client.Frame(61000);
    ASSERT_TRUE(RunUntil([&] { return downloader.Connections() == 2; }));

    // A length of 600 is above the limit of 528. The place where the next frame starts is then
    // unknown, so the connection is given up and a third one made.
    downloader.SendRaw(Bytes().Put32(kStatus).Put32(600).PutZeros(600));
    ASSERT_TRUE(RunUntil([&] { return downloader.Connections() == 3; }));
}

TEST_F(Download, IgnoresAConnectionOutcomeFromTheWire) {
    ConfigureReduced();
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Taken for the link's own report, this frame would make the client send its package list
    // again.
    downloader.Send(kConnectionOutcome, Bytes().Put32(1).Put32(1));
    // Frames are handled in order, so once this status shows, the one before it has been handled
    // too.
    downloader.SendStatus(0, 1, 2500, 20);
    ASSERT_TRUE(RunUntil([&] { return !Calls("Control.SetValue").empty(); }));
    client.Frame(100);
    // One list, the one sent on connecting, means that the outcome from the wire was ignored.
    EXPECT_THAT(downloader.Received(kPackageList), SizeIs(1));
}

TEST_F(Download, ClosesASilentConnectionAfterAMinute) {
    ConfigureReduced();
    // Accepts the connection but answers nothing, so the client hears no heartbeat.
    downloader.SetSilent(true);
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Just over a minute of silence on the client's clock. The link then closes the connection and
    // makes another, which the log records.
    client.Frame(61000);
    ASSERT_TRUE(RunUntil([&] { return downloader.Connections() == 2; }));
    EXPECT_THAT(Calls("SystemLog.Write"), Contains(HasSubstr("重连成功")));
}

TEST_F(Download, TriesTheNextPortWhenOneRefuses) {
    // The system picks a free port, and the listener closes when the lambda returns. A connection
    // to that port is then refused.
    const uint16_t port = [] {
        platform::TcpListener probe;
        return probe.Port();
    }();
    Configure(Format("RedVersion=1\nPort1=%d\nPort2=%d\n", port, downloader.Port()));
    platform::WriteWholeFile("PkgToMap.txt", "2 0 7 102\n");
    Begin();
    client.Frame(10000);
    const game::DownloaderLink& link = dynamic_cast<game::CClientDownload&>(*module).Link();
    // The downloader counts the connection once it accepts it, a moment before the link records the port.
    ASSERT_TRUE(RunUntil([&] { return downloader.Connections() == 1 && link.ConnectedPort() != -1; }));
    // The ports are counted from 0, so 1 is Port2. Before a connection the value is -1.
    EXPECT_EQ(link.ConnectedPort(), 1);
}

TEST_F(Download, KeepsTheLatestOutcomeOfTheConnectionWhileTheGameIsNotRunning) {
    const uint16_t port = [] {
        platform::TcpListener probe;
        return probe.Port();
    }();
    Configure(Format("RedVersion=1\nPort1=%d\n", port));
    platform::WriteWholeFile("PkgToMap.txt", "2 0 7 102\n");
    // Outside the game state nothing takes the link's reports, so they wait in the ring buffer.
    client.Call([&] { return client.registry.ChangeState("stateLogin"); });
    Begin();
    // The thread starts its first wait, then makes its first attempt, which nobody answers.
    platform::SystemSleep(100);
    client.Frame(10000);
    const game::DownloaderLink& link = dynamic_cast<game::CClientDownload&>(*module).Link();
    // The failed attempt has left its report in the buffer, still unread.
    ASSERT_TRUE(RunUntil([&] { return link.Received().Front() != nullptr; }));
    // Now somebody listens on the port that refused before, so the next attempt succeeds.
    host::Downloader late(port);
    client.Frame(12000);
    ASSERT_TRUE(RunUntil([&] { return late.Connections() == 1; }));

    client.Call([&] { return client.registry.ChangeState("stateGame"); });
    ASSERT_TRUE(RunUntil([&] { return !late.Received(kPackageList).empty(); }));
    // Back in the game both outcomes are logged in the order they happened, and the later one
    // decides: the package list has gone out.
    EXPECT_THAT(Calls("SystemLog.Write"), ElementsAre(HasSubstr("重连失败"), HasSubstr("重连成功")));
}

TEST_F(Download, TakesTheClientsCommands) {
    ConfigureReduced();
    Begin();
    EXPECT_TRUE(module->IsRedVersion());
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
    const game::DownloaderLink& link = dynamic_cast<game::CClientDownload&>(*module).Link();

    // The start has already sent lists, so the command is measured by the increase.
    const size_t lists = SafeMapLists().size();
    EXPECT_TRUE(module->Command(DownloadCommand::kSendSafeMaps, 0));
    ASSERT_THAT(SafeMapLists(), SizeIs(lists + 1));
    EXPECT_THAT(SafeMapLists().back(), StartsWithBytes("01 01000000 6500 00"));

    // A pause of a second holds the next request back until it has run out.
    downloader.ClearReceived();
    EXPECT_TRUE(module->Command(DownloadCommand::kPause, 1000));
    // 990 + 5 is 995 ms, just short of the pause, and the 10 below pass it.
    client.Frame(990);
    client.Frame(5);
    EXPECT_THAT(downloader.Received(kStatus), IsEmpty());
    client.Frame(10);
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));

    // Forgetting the progress asks for the package again at once.
    downloader.ClearReceived();
    EXPECT_EQ(module->ResetProgress(), 1);
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));
    downloader.ClearReceived();
    EXPECT_TRUE(module->Command(DownloadCommand::kResetProgress, 0));
    ASSERT_TRUE(RunUntil([&] { return !downloader.Received(kStatus).empty(); }));

    EXPECT_TRUE(module->Command(DownloadCommand::kStop, 0));
    EXPECT_FALSE(link.IsRunning());
    // The number is no known command. It is still answered with true, and the stopped link stays
    // stopped.
    EXPECT_TRUE(module->Command(DownloadCommand{9}, 0)) << "an unknown command does nothing";
    EXPECT_FALSE(link.IsRunning());
    EXPECT_TRUE(module->Command(DownloadCommand::kRestart, 0));
    EXPECT_TRUE(link.IsRunning());
    // A restarted link begins with its waiting time again, so the clock has to move before it
    // connects.
    client.Frame(15000);
    ASSERT_TRUE(RunUntil([&] { return downloader.Connections() == 2; }));
    EXPECT_TRUE(module->RestartDownloader());
    EXPECT_TRUE(link.IsRunning());

    Configure("RedVersion=2\n");
    EXPECT_FALSE(module->IsRedVersion()) << "read again at every call";
}

// Frames that arrived before a connection closed must still reach the client, each one once. A
// frame cut off by the closing must vanish without disturbing the next connection.
TEST_F(Download, HandsOnEveryWholeFrameOnceAndInOrderThoughTheConnectionCloses) {
    ConfigureReduced();
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    client.trace.Clear();
    // More tips than the link's buffer to the client holds, and the start of one more, before the downloader ends.
    Bytes burst = Tips(1, 40);
    // The first 100 bytes of a frame of 536. Were they kept, the first frame of the next
    // connection would be read from the wrong place.
    burst.PutBytes(ByteView(Tips(41, 1)).Sub(0, 100));
    downloader.SendRaw(burst);
    downloader.Disconnect();
    // No frame runs in this wait, so the buffer cannot drain. Being full, it forces the link to
    // hold the remaining tips itself.
    ASSERT_TRUE(WaitUntil([&] { return Link().Received().IsFull() && !downloader.IsConnected(); }))
        << "the link has taken in the burst";

    // The closed connection is given up a minute later; the next one starts where a frame starts.
    client.Frame(61000);
    client.Frame(13000);
    ASSERT_TRUE(RunUntil([&] { return downloader.Received(kPackageList).size() == 2; }));
    downloader.SendRaw(Tips(100, 1));
    ASSERT_TRUE(RunUntil([&] { return ShownTips().size() >= 41; })) << ShownTips().size() << " tips shown";
    std::vector<std::string> expected = TipNames(1, 40);
    expected.emplace_back("tip-100");
    // One more frame gives a repeated or stray tip the time to show before the lists are compared.
    client.Frame(20);
    EXPECT_EQ(ShownTips(), expected);
}

// The link must go on reading while the client takes nothing. A heartbeat stuck behind waiting
// frames would otherwise go unheard, and a living connection would be closed.
TEST_F(Download, HearsAHeartbeatBehindFramesThatTheClientHasNotTaken) {
    ConfigureReduced();
    // Without this the downloader's own heartbeats would hide the effect. The one sent below is
    // the only one that counts.
    downloader.SetSilent(true);
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    client.trace.Clear();
    // Away from the game the client takes nothing from the link.
    client.Call([&] { return client.registry.ChangeState("stateLogin"); });
    client.Frame(50000);
    downloader.SendRaw(Tips(1, 20).Put32(9527).Put32(8).Put32(0).Put32(0));
    ASSERT_TRUE(WaitUntil([&] { return Link().Received().IsFull(); })) << "the link has taken in the frames";
    // 70 seconds have now passed since the connection, more than the minute allowed. Only the
    // heartbeat after 50 seconds keeps it open.
    client.Frame(20000);
    // Gives the link's thread real time in which it would close the connection.
    platform::SystemSleep(100);
    EXPECT_TRUE(downloader.IsConnected()) << "the heartbeat came 20 seconds ago";

    client.Call([&] { return client.registry.ChangeState("stateGame"); });
    ASSERT_TRUE(RunUntil([&] { return ShownTips().size() >= 20; })) << ShownTips().size() << " tips shown";
    EXPECT_EQ(ShownTips(), TipNames(1, 20));
}

// Ending the thread must not wait for a connection attempt to run out. It is tried with a restart,
// a stop and a shutdown.
TEST_F(Download, StopsAtOnceThoughTheDownloaderListensWithoutAnswering) {
    const NeverAccepts stuck;
    Configure(Format("RedVersion=1\nPort1=%d\n", stuck.Port()));
    platform::WriteWholeFile("PkgToMap.txt", "2 0 7 102\n");
    Begin();
    const game::DownloaderLink& link = dynamic_cast<game::CClientDownload&>(*module).Link();
    // Each time the thread has begun its wait and then tries the three ports, which do not answer.
    const auto took_ms = [&](const std::function<void()>& action) {
        platform::SystemSleep(50);
        client.Frame(15000);
        platform::SystemSleep(100);
        const uint32_t start = platform::SystemTickCount();
        action();
        return platform::SystemTickCount() - start;
    };
    EXPECT_LT(took_ms([&] { module->Command(DownloadCommand::kRestart, 0); }), 300U);
    EXPECT_LT(took_ms([&] { module->Command(DownloadCommand::kStop, 0); }), 300U);
    EXPECT_FALSE(link.IsRunning());
    // The stop above ended the thread, so it is started again to give the shutdown something to
    // interrupt.
    module->RestartDownloader();
    EXPECT_LT(took_ms([&] { client.Shutdown(); }), 300U);
}

// The counterpart with a working connection: the thread is then busy with an open socket, and the
// shutdown must end that just as promptly.
TEST_F(Download, StopsItsThreadAtOnce) {
    ConfigureReduced();
    Begin();
    ASSERT_NO_FATAL_FAILURE(Connect());
    const uint32_t start = platform::SystemTickCount();
    client.Shutdown();
    EXPECT_LT(platform::SystemTickCount() - start, 500U);
}

}  // namespace
}  // namespace orvandel
