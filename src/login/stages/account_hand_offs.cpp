/*
 * Asks a system server for the net-bar level of an address, and hands the running client over to
 * the patcher or the launcher. QueryNetBarLevel sends the request, decrypts the answer and reuses
 * a level other than 0 in later calls. PatcherHandOff acts on the update dialog: it shares the
 * update reply, starts the patcher and waits for it to take over before this process ends.
 * LauncherRestart quits the game, and starts the launcher first when there is no live host window.
 */
#include <string>

#include "framework/format.h"
#include "framework/log.h"
#include "login/fields.h"
#include "login/manager/login_mgr.h"
#include "login/stages/account_login.h"
#include "login/support_calls.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/sockets.h"
#include "sdk/client/login_partners.h"
#include "support/config/settings.h"
#include "support/share/shared_block.h"
#include "support/system_server/padded_tea.h"
#include "support/system_server/svr_client.h"
#include "support/update/update_check.h"

// What the account screen hands to others: the net-bar level to the login, the client to the patcher or the launcher.
namespace orvandel::login {
namespace {

constexpr char kSource[] = ".\\CAccountLogin";

constexpr int32_t kNetBarService = 100;
// The last byte read from the answer is number 31, so a shorter one is refused.
constexpr size_t kNetBarAnswerSize = 32;
constexpr int32_t kHighestNetBarLevel = 3;
constexpr char kNetBarFile[] = ".\\NetBarConfig.ini";

constexpr char kPatcherShare[] = "BE2FFC97_7475_6746_1F99_7D97312B99C8";
constexpr char kPatcher[] = "skiffle\\skiffle.exe /u zoneupdate";
constexpr HiddenText kPatcherFolder = "skiffle"_hidden;
constexpr int kPatcherWaits = 100;
constexpr uint32_t kPatcherWaitMs = 600;
constexpr HiddenText kPatcherSilent = "更新程序没有响应，请手动运行更新程序"_hidden;
constexpr HiddenText kPatcherMissing = "无法启动更新程序，请重新安装游戏"_hidden;

constexpr size_t kMaxLine = 259;
/// Room for a system server's answer, and for the reasons of a failure.
constexpr size_t kServerAnswerRoom = 512;

/// The net-bar answer is hexadecimal text, sealed with the key of the support settings.
std::optional<std::vector<uint8_t>> OpenNetBarAnswer(std::string_view hex) {
    // Loaded on the first call and kept for the life of the process, a missing key included.
    static const std::optional<support::Key16> key = support::LoadSupportSettings().net_bar_key;
    if (!key) return std::nullopt;
    std::vector<uint8_t> cipher(hex.size() / 2 + 1);
    cipher.resize(support::HexToBytes(hex, WritableBytes(cipher.data(), cipher.size())));
    return support::DecryptTeaPadded(ByteView(cipher.data(), cipher.size()), *key, kServerAnswerRoom);
}

std::string_view Trimmed(std::string_view text) {
    // Lines are split at the line feed alone, so the carriage return of a Windows line ending is
    // trimmed here.
    constexpr std::string_view kBlanks = " \t\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The launcher's version, as "update.cfg" gives it under "ver"; "0" without one.
std::string LauncherVersion() {
    const std::optional<std::string> file = platform::ReadWholeFile("update.cfg");
    std::string_view rest = file ? std::string_view(*file) : std::string_view();
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = CutText(rest.substr(0, end), kMaxLine);
        // The minimum covers a last line without a line feed, where skipping one more byte would
        // pass the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // The first "ver" with a value decides; an empty one is passed over and the search goes
        // on.
        if (key.empty() || value.empty() || key != "ver") continue;
        // The version is one quoted argument of the launcher's command line: a quote in it would add others.
        return value.find('"') == std::string_view::npos ? std::string(value) : "0";
    }
    return "0";
}

}  // namespace

// An empty address stands for this machine's own. A failure returns 0 without storing it, and a
// stored 0 does not count as known either, so the next call asks again.
int CAccountLogin::QueryNetBarLevel(std::string_view address) {
    if (net_bar_level_ != kUnknownNetBarLevel && net_bar_level_ != 0) return net_bar_level_;
    if (!Find(Kernel(), keys::kGameServerLink)) return 0;
    std::string where(address);
    if (where.empty()) {
        const std::optional<platform::Ipv4> local = platform::LookUpHost(platform::HostName());
        if (local) where = platform::Dotted(*local);
    }
    std::array<char, kServerAnswerRoom> reply{};
    // One byte stays back for the final zero. The call gets the room and leaves the answer's size
    // in the same variable.
    int32_t reply_size = reply.size() - 1;
    std::array<char, kServerAnswerRoom> error{};
    const int32_t result = support::SendSvrRequest(kNetBarService, LeadingNumber(account_number_), where.c_str(),
                                                   reply.data(), &reply_size, error.data(), error.size());
    if (result != 0) {
        WriteSystemLog(Kernel(), LogLevel::kInfo, {kSource, 1014},
                       Format("网吧等级查询失败：%d %s"_hidden, result, std::string_view(error.data())));
        return 0;
    }
    // An answer that does not open is no answer: the next login asks again.
    const size_t answer_size = std::clamp<int32_t>(reply_size, 0, reply.size() - 1);
    const std::optional<std::vector<uint8_t>> plain = OpenNetBarAnswer({reply.data(), answer_size});
    if (!plain || plain->size() < kNetBarAnswerSize) {
        WriteSystemLog(Kernel(), LogLevel::kInfo, {kSource, 1014}, "网吧等级应答无法解密"_hidden);
        return 0;
    }
    const ByteView answer(plain->data(), plain->size());
    WriteSystemLog(
        Kernel(), LogLevel::kTrace, {kSource, 1029},
        Format("网吧应答：%u %u %u"_hidden, AddressAt(answer, 0), AddressAt(answer, 4), AddressAt(answer, 8)));
    WriteSystemLog(Kernel(), LogLevel::kTrace, {kSource, 1038},
                   Format("网吧等级：%d %d %d %d %d"_hidden, answer.U8(12), answer.U8(13), answer.U8(14), answer.U8(15),
                          answer.U8(16)));
    WriteSystemLog(Kernel(), LogLevel::kTrace, {kSource, 1042}, Format("网吧标记：%d"_hidden, answer.U8(31)));

    int32_t level = answer.U8(12);
    ILoginMgr* manager = GetStageService();
    // At debug level 1 or higher a local file replaces the server's level, but only after the
    // server has answered; the limit below holds for it too.
    if (manager && manager->GetDebugLevel(false) >= 1 && platform::PathExists(kNetBarFile)) {
        level = platform::ReadProfileInt(kNetBarFile, "NetBarConfig", "NetBarLevel", 0);
    }
    // A level of 4 becomes 0, not 3.
    if (level > kHighestNetBarLevel) level = 0;
    net_bar_level_ = level;
    return level;
}

// Takes the answer to the dialog that OnVersionMismatch opens and passes others on. Any answer but
// no counts as consent, and from then on the dialog is reported as handled even when a step fails.
int CAccountLogin::PatcherHandOff(const DialogAnswer& answer) {
    if (answer.style != BoxStyle::kLeaveClient || answer.dialog_code != kUpdateDialogCode ||
        answer.answer == DialogAnswer::kNo) {
        return kPassOn;
    }
    support::CSigShare& share = support::PatcherShare();
    if (!share.Open(support::CSigShare::kNewLayoutVersion, kPatcherShare)) return kHandled;
    // The reply must be in place before the state announces it, and both before the patcher
    // starts.
    share.WriteReplyBlock(support::ClientUpdateCheck().Reply().View().data());
    share.SetState(support::CSigShare::kReplyInPlace);

    IDesktop& desktop = platform::DesktopOf(Kernel());
    const bool has_window = host_window_ && desktop.IsWindow(host_window_);
    // The window handle travels as a 32-bit number, which is enough on Windows, where handles keep
    // to 32 significant bits.
    const std::string command = has_window ? Format("%s /webclient %d", kPatcher,
                                                    static_cast<int32_t>(reinterpret_cast<intptr_t>(host_window_)))
                                           : std::string(kPatcher);
    if (!desktop.StartProcess(std::string(CutText(command, kMaxLine)).c_str(), kPatcherFolder)) {
        ShowPlainBox(ui_, kPatcherMissing);
        return kHandled;
    }
    // At most 100 waits of 600 ms, so up to a minute in which this call does not return. The state
    // is tested before each wait, so a quick patcher ends the loop early.
    for (int wait = 0; wait < kPatcherWaits && share.GetState() != support::CSigShare::kPatcherTookOver; ++wait) {
        platform::Sleep(kPatcherWaitMs);
    }
    if (share.GetState() == support::CSigShare::kPatcherTookOver) {
        // Set before the process ends, as nothing after EndProcess can be relied on to run.
        share.SetState(support::CSigShare::kClientEnding);
        desktop.EndProcess();
    } else {
        ShowPlainBox(ui_, kPatcherSilent);
    }
    return kHandled;
}

void CAccountLogin::LauncherRestart() {
    ILoginMgr* manager = GetStageService();
    // Exactly debug level 1 quits without a launcher; higher levels go on.
    if (manager && manager->GetDebugLevel(false) == 1) {
        manager->QuitGame();
        return;
    }
    // A folder that cannot be read or is longer than 259 bytes ends the call with the game still
    // running.
    const std::optional<std::string> folder = platform::WorkingFolder();
    // The folder's length counts in the game's text, as the system's own narrow answer would give it.
    if (!folder || platform::Utf8ToGbk(*folder).size() > kMaxLine) return;

    // The launcher starts in its own folder; the client keeps its own, where its settings are.
    IDesktop& desktop = platform::DesktopOf(Kernel());
    if (!host_window_ || !desktop.IsWindow(host_window_)) {
        const std::string command = Format("\"%s/quorl/client.exe\" -v \"%s\"", *folder, LauncherVersion());
        desktop.StartProcess(command.c_str(), Format("%s/quorl/", *folder).c_str());
    }
    if (manager) manager->QuitGame();
}

}  // namespace orvandel::login
