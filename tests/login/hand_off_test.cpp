/*
 * Checks what the client hands to others: the net-bar level it asks a system server for, the
 * update it leaves to the patcher, and the restart of the launcher. One scripted system server
 * lives for the whole process, and a test sets its answer before logging in. Start is kept apart
 * from SetUp so that a test can first put files and kernel settings in place. The results are read
 * from the traced calls and from the number of connections to the server.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "framework/format.h"
#include "host/peers/scripted_peer.h"
#include "host/peers/tea_peer.h"
#include "platform/files.h"
#include "platform/library.h"
#include "tests/kit/temporary_folder.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

namespace fs = std::filesystem;
using host::BigEndianWordAt;
using host::BigEndianWords;

constexpr char kRequestKey[] = "Vq3#tL9pWz2@mK7d";
constexpr char kNetBarKey[] = "h8Rf!x4Qe6Ny1Js0";

/// What the one system server of this test program answers: a result and the payload. The libraries read where the
/// servers are once per process.
class SystemServer {
public:
    using Answer = std::function<std::string(host::PeerConnection&)>;

    static SystemServer& Instance() {
        static SystemServer server;
        return server;
    }

    void AnswerWith(Answer answer) {
        const std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }

    int Connections() const { return peer_.Connections(); }

private:
    // The folder's name carries the port, which keeps test programs running at the same time out
    // of each other's configuration. The file is written before the variable that points to it is
    // set.
    SystemServer() {
        const fs::path folder = fs::temp_directory_path() / ("orvandel-login-" + std::to_string(peer_.Port()));
        fs::create_directories(folder);
        platform::WriteWholeFile(Utf8Of(folder / "sys_svr.conf"), "127.0.0.1 " + std::to_string(peer_.Port()));
        PutEnvironment("SYS_CONF_PATH", Utf8Of(folder));
    }

    std::mutex mutex_;
    Answer answer_;
    // The peer is the last member, so the mutex and the answer that its callback uses are
    // constructed before it and destroyed after it.
    host::ScriptedPeer peer_{[this](host::PeerConnection& connection) {
        Answer answer;
        {
            // The answer is copied under the lock and called outside it, so a slow exchange does
            // not hold up AnswerWith.
            const std::lock_guard lock(mutex_);
            answer = answer_;
        }
        if (answer) connection.Send(answer(connection));
        connection.AwaitClose();
    }};
};
// Initializing this constant creates the server before the tests run, so SYS_CONF_PATH is set
// before a library reads it. The comparison itself just gives the call a value to store.
const bool kServerIsUp = SystemServer::Instance().Connections() >= 0;

std::string Hex(std::string_view bytes) {
    std::string hex;
    // Going through unsigned char keeps bytes from 0x80 up from being widened as negative numbers:
    // 0xF0 gives "f0", two digits like the others.
    for (const unsigned char byte : bytes) hex += Format("%02x", byte);
    return hex;
}

class HandOffs : public LoginTest {
protected:
    void SetUp() override {
        // The keys must be the ones that the fixture's peers use, or neither side could open what
        // the other has sealed. The file is in place before Start loads the modules.
        ASSERT_TRUE(platform::WriteWholeFile("gatehouse.cfg", std::string("request_key = ") + kRequestKey +
                                                                  "\nnet_bar_key = " + kNetBarKey +
                                                                  "\ngateway_host = localhost\n"));
    }

    void Start() {
        Lua(R"lua(function LoadLoginZoneList() ZoneList = {{key = "s1", name = "一线", zone = 12, list = {"10.0.0.1:7000"}}} end)lua");
        client.Load("CreateLoginMgr");
        client.Load("CreateAccountLogin");
        EnterState(states::kAccountLogin);
        client.Start();
        client.trace.Clear();
    }

    /// Logs in, and gives the net-bar level that went with the login.
    std::string LogIn() {
        client.trace.Clear();
        Lua("lua_AccountLogin_Login('player', '4321')");
        client.Send(events::ServerMessage(MessageId{2701}), 1);
        // The result is the text of the last SendAccountLogin call, whose second argument is the
        // level, or an empty string if there was no such call.
        const std::vector<std::string> sent = Calls("GameServerLink.SendAccountLogin");
        return sent.empty() ? "" : sent.back();
    }

    /// Has the system server answer the net-bar query with `plain` sealed under the net-bar key, as hexadecimal text.
    void AnswerNetBar(const std::string& plain, int32_t result = 0) {
        SealedAnswer(Hex(host::TeaPeer(kNetBarKey).Seal(plain)), result);
    }

    void SealedAnswer(const std::string& payload, int32_t result = 0) {
        // A request is a big-endian length word followed by that many sealed bytes, and the reply
        // is framed the same way. The reply's header is seven words, or 28 bytes, with the result
        // in the sixth and the payload's size in the seventh. The request is opened into asked_for
        // before the reply is built, so a test can look at it once the login is through. The
        // answer writes to this fixture, so a later test that causes a query has to set its own
        // first.
        SystemServer::Instance().AnswerWith([this, payload, result](host::PeerConnection& connection) {
            const uint32_t length = BigEndianWordAt(connection.Read(4).value_or(""), 0);
            asked_for = tea.Open(connection.Read(length).value_or("")).value_or("");
            const std::string sealed = tea.Seal(BigEndianWords({0x54433031, 2, 0, 0, 100, static_cast<uint32_t>(result),
                                                                static_cast<uint32_t>(payload.size())}) +
                                                payload);
            return BigEndianWords({static_cast<uint32_t>(sealed.size())}) + sealed;
        });
    }

    // The server counts over the whole process, so the count from when the fixture was made is
    // taken off.
    int Connections() const { return SystemServer::Instance().Connections() - connections_before; }

    static std::string NetBarAnswer(uint8_t level) {
        // The level is the byte at offset 12 of 32 zero bytes. AnswerNetBar seals this under the
        // net-bar key, and SealedAnswer seals the result again under the request key.
        std::string plain(32, '\0');
        plain[12] = static_cast<char>(level);
        return plain;
    }

    host::TeaPeer tea{kRequestKey};
    std::string asked_for;
    const int connections_before = SystemServer::Instance().Connections();
};

TEST_F(HandOffs, AsksTheSystemServersForTheNetBarLevelOnce) {
    Start();
    AnswerNetBar(NetBarAnswer(2));
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 2, 0, 20000)");
    EXPECT_EQ(BigEndianWordAt(asked_for, 28), 4321U) << "the account number is the request's value";
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 2, 0, 20000)");
    EXPECT_EQ(Connections(), 1) << "a level once known is kept";
}

TEST_F(HandOffs, KeepsNoLevelThatTheServerCouldNotTell) {
    Start();
    // The payload says 2, but the result 7 makes the login go out with level 0. Since no level is
    // kept after a failure, each of the three logins here opens a connection of its own.
    AnswerNetBar(NetBarAnswer(2), 7);
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 0, 0, 20000)");
    EXPECT_THAT(Calls("SystemLog."), Contains(HasSubstr("1014")));

    SealedAnswer("00112233445566778899");
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 0, 0, 20000)") << "an answer that does not open";

    AnswerNetBar(NetBarAnswer(5));
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 0, 0, 20000)") << "no level above 3";
    EXPECT_EQ(Connections(), 3) << "nothing was kept";
}

TEST_F(HandOffs, ATesterSetsTheLevelInAFile) {
    ASSERT_TRUE(platform::WriteWholeFile("#80916", ""));
    ASSERT_TRUE(platform::WriteWholeFile("NetBarConfig.ini", "[NetBarConfig]\nNetBarLevel=3\n"));
    Start();
    // The server offers 1, so the 3 in the login can only come from the file.
    AnswerNetBar(NetBarAnswer(1));
    EXPECT_EQ(LogIn(), "GameServerLink.SendAccountLogin(4321, 3, 0, 20000)");
}

/// With the patcher's own process.
using PatcherOutOfProcess = HandOffs;

TEST_F(PatcherOutOfProcess, HandsTheUpdateToThePatcherAndEnds) {
    fs::copy(platform::ProgramFolder() + "/skiffle", "skiffle", fs::copy_options::recursive);
    // The window's value 0x2A is 42, the number that appears after /webclient. It is also listed
    // as live, and the next test, which sets no window, gets a command line without that part.
    client.Get<host::DisplayDevice>().host_window = reinterpret_cast<WindowHandle>(0x2A);
    client.kernel.live_windows = {reinterpret_cast<WindowHandle>(0x2A)};
    client.kernel.starts_programs = true;
    client.kernel.sleeps_for_real = true;
    Start();

    EXPECT_EQ(Answer(BoxStyle::kLeaveClient, DialogAnswer::kYes, 18), 0) << "another box's answer";
    EXPECT_THAT(Calls("Desktop."), IsEmpty());
    EXPECT_EQ(Answer(BoxStyle::kLeaveClient, DialogAnswer::kYes, 16), 1);
    EXPECT_THAT(Calls("Desktop."),
                ElementsAre(R"(Desktop.StartProcess("skiffle\skiffle.exe /u zoneupdate /webclient 42", "skiffle"))",
                            "Desktop.EndProcess()"));
    // The started program leaves this file behind, which shows that it really ran and got the
    // arguments whole.
    EXPECT_EQ(platform::ReadWholeFile("skiffle/took_over.txt"), "/u zoneupdate /webclient 42");
}

TEST_F(HandOffs, TellsThePlayerWhenThePatcherDoesNotStart) {
    Start();
    EXPECT_EQ(Answer(BoxStyle::kLeaveClient, DialogAnswer::kYes, 16), 1);
    // The patcher's folder was not copied here, so the start fails. The exact list also shows that
    // the client does not end its process in that case.
    EXPECT_THAT(Calls("Desktop."),
                ElementsAre(R"(Desktop.StartProcess("skiffle\skiffle.exe /u zoneupdate", "skiffle"))"));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("无法启动更新程序")));
}

TEST_F(HandOffs, RestartsTheLauncherInItsOwnFolder) {
    // The first ver line counts, with the blanks around its name and value removed: the result is
    // 2.0.1, not 9.
    ASSERT_TRUE(platform::WriteWholeFile("update.cfg", "server=1.2.3.4\n  ver =  2.0.1 \nver=9\n"));
    Start();
    Answer(BoxStyle::kRestartLauncher, DialogAnswer::kYes);
    const std::string here = *platform::WorkingFolder();
    EXPECT_THAT(
        Calls("Desktop."),
        ElementsAre(Format(R"(Desktop.StartProcess(""%s/quorl/client.exe" -v "2.0.1"", "%s/quorl/"))", here, here),
                    "Desktop.HideWindow()", "Desktop.PostQuit()"));
    EXPECT_EQ(*platform::WorkingFolder(), here) << "the client keeps its own folder";

    // The value holds quotation marks that would close the quoted argument early and let -x
    // through as another one. The version 0 is passed in its place.
    ASSERT_TRUE(platform::WriteWholeFile("update.cfg", "ver=2\" -x \"3\n"));
    client.trace.Clear();
    Answer(BoxStyle::kRestartLauncher, DialogAnswer::kYes);
    EXPECT_THAT(Calls("Desktop.StartProcess"), ElementsAre(HasSubstr(R"(-v "0")"))) << "a version cannot add arguments";
}

TEST_F(HandOffs, RestartsNothingUnderALiveWindowOrForATester) {
    client.Get<host::DisplayDevice>().host_window = reinterpret_cast<WindowHandle>(0x2A);
    client.kernel.live_windows = {reinterpret_cast<WindowHandle>(0x2A)};
    Start();
    Answer(BoxStyle::kRestartLauncher, DialogAnswer::kYes);
    // With a live host window the client still hides its window and quits, but starts no process.
    EXPECT_THAT(Calls("Desktop."), ElementsAre("Desktop.HideWindow()", "Desktop.PostQuit()"));
}

TEST_F(HandOffs, CannotAskForAnUpdateWithoutUpdateServers) {
    Start();
    client.Deliver(MessageId{1}, Bytes(4101).Set16(0, 21230).Set16(2, 1153));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("无法获取更新信息")));
}

}  // namespace
}  // namespace orvandel
