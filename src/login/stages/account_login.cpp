/*
 * Carries the account screen from the entered account to the server's answer. LauncherLogin
 * settles the zone and connects; server message 2701 then brings SendLogin, which sends the login
 * and starts the countdown, and server message 1 brings OnLoginResult, which passes a role list on
 * to the manager or tells the player what went wrong. Update drives what depends on time: the
 * repeated connect, the time-out and the launcher's results. The Lua functions let scripts start
 * these steps. They share account_number_, which LauncherLogin must set before SendLogin reads it.
 */
#include "login/stages/account_login.h"

#include <cstdio>

#include "framework/format.h"
#include "framework/numbers.h"
#include "login/fields.h"
#include "login/launcher/varrel_login.h"
#include "login/manager/login_mgr.h"
#include "login/peers.h"
#include "login/roles/role_records.h"
#include "login/zones/zone_table.h"
#include "platform/files.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/display_device.h"
#include "sdk/client/login_partners.h"
#include "sdk/client/script_table.h"
#include "sdk/ids/containers.h"
#include "support/text/server_address.h"
#include "support/update/update_check.h"

namespace orvandel::login {
namespace {

/// The server takes this long at most to answer a login.
constexpr int32_t kLoginTimeOutMs = 20000;
constexpr int32_t kResendMs = 1500;
constexpr size_t kMaxAccount = 31;
// Entered text is cut to this length first, then to kMaxAccount when LauncherLogin stores it.
constexpr size_t kMaxEnteredAccount = 63;

constexpr HiddenText kBanTablePath = "data\\client\\banreason.tab"_hidden;
constexpr HiddenText kChannelFile = "channel.dat"_hidden;
constexpr HiddenText kChannelFormat = "%d"_hidden;
constexpr HiddenText kClientTag = "orv"_hidden;
constexpr HiddenText kConnectPrefix = "tcp://"_hidden;
constexpr HiddenText kConnectSeparator = "|"_hidden;
constexpr HiddenText kLoginTableGlobal = "LoginInfo"_hidden;
constexpr HiddenText kRoleLockControl = "accountui.lockrole"_hidden;
constexpr HiddenText kEndpointFormat = "%s:%d"_hidden;

constexpr HiddenText kWaiting = "正在连接服务器，请稍候……"_hidden;
constexpr HiddenText kLoggingIn = "正在登录，请稍候……"_hidden;
constexpr HiddenText kConnecting = "正在连接……"_hidden;
constexpr HiddenText kTimedOut = "登录超时，请按Esc退出游戏重新登录"_hidden;
constexpr HiddenText kClientTimedOut = "连接超时，请重新登录"_hidden;
constexpr HiddenText kServerFull = "服务器人数已满，请稍后再试"_hidden;
constexpr HiddenText kBannedForGood = "您的账号已被永久封停"_hidden;
constexpr HiddenText kBanFormat = "您的账号已被封停，剩余时间：%lld天%lld小时%lld分%lld秒"_hidden;
constexpr HiddenText kServerNotice = "%s"_hidden;
constexpr HiddenText kWrongPassword = "账号或密码错误"_hidden;
constexpr HiddenText kOldClient = "客户端版本过旧，请更新"_hidden;
constexpr HiddenText kVersionFormat = "客户端版本号%d不匹配，请更新"_hidden;
constexpr HiddenText kUpdateFailed = "无法获取更新信息"_hidden;
constexpr HiddenText kUpdateOffered = "发现新版本，是否立即更新？"_hidden;
constexpr HiddenText kUpdateCaption = "更新"_hidden;
constexpr HiddenText kNoUpdate = "客户端版本不匹配，请联系客服"_hidden;
constexpr HiddenText kLoginFailed = "登录失败"_hidden;

enum LoginCode : int {
    kLoggedIn = 0,
    kServerIsFull = 1035,
    kBanned = 21220,
    kNotice = 21222,
    kWrongAccount = 21229,
    kVersionMismatch = 21230,
};
/// The version that this client speaks.
constexpr int kClientVersion = 1152;
/// A ban for this reason never ends.
constexpr int kPermanentBan = 18;
constexpr int kSelfImposedBan = 100;

/// Where the version answer tells which update servers to ask.
constexpr size_t kUpdateRequestOffset = 4100;

constexpr size_t kAccountRecordSize = 382;
constexpr size_t kClientRecordSize = 62;

/// Whether an answer to the login holds all that its code goes on to read: the role list of a success, the time and
/// reason of a ban, the start of a notice, and the version of a mismatch with, when the server's version is newer,
/// the request for the update servers.
bool IsWholeLoginResult(ByteView body) {
    if (!body.Holds(0, 2)) return false;
    switch (body.I16(0)) {
        case kLoggedIn: return body.Holds(2, RoleListBlock::kSize);
        // Two bytes of code, four of seconds, one of reason.
        case kBanned: return body.Holds(0, 7);
        case kNotice: return body.Holds(0, 6);
        case kVersionMismatch:
            return body.Holds(0, 4) && (body.U16(2) <= kClientVersion || body.Holds(kUpdateRequestOffset, 1));
        default: return true;
    }
}

// Null also for a launcher that has no servers, so callers need a single test.
CVarrelLogin* LauncherWithServers() {
    CVarrelLogin* launcher = CVarrelLogin::Instance();
    return launcher && launcher->HasServers() ? launcher : nullptr;
}

/// The zone key of the launcher's list, which stands between its first and its second ';'.
std::string_view ZoneKeyOf(std::string_view list) {
    const size_t first = list.find(';');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = list.substr(first + 1);
    // "a;b;c" gives "b"; without a second ';' the whole rest is the key, as find then returns
    // npos.
    return rest.substr(0, rest.find(';'));
}

/// The zones of the launcher's servers, in its order, with the chosen one current.
void TakeLauncherZones(const LauncherLoginData& data, ZoneTable& zones) {
    // Cleared first because each repeated login comes through here and would append the same
    // servers again.
    zones.Clear();
    const std::string_view keys = FieldText(data.zone_keys);
    for (int32_t index = 0; index < data.server_count; ++index) {
        const LauncherServer& server = data.servers[index];
        std::array<char, sizeof server.address> picked{};
        // The pick may overwrite this port, so it is used only together with a picked address;
        // otherwise the server's own address and port stay paired.
        int32_t port = server.port;
        const std::string list(FieldText(server.address_list));
        const bool has_pick = support::PickServerAddress(list.c_str(), picked.data(), picked.size(), &port);
        const std::string address(has_pick ? std::string_view(picked.data()) : FieldText(server.address));
        const int32_t number = ZoneIdOf(server.world_code);
        zones.Append({.endpoint = Format(kEndpointFormat, address, has_pick ? port : server.port),
                      .label = std::string(FieldText(server.name)),
                      .key = std::string(ZoneKeyOf(keys)),
                      .number = number,
                      .combined_key = Format(kEndpointFormat, keys, number),
                      .world_code = server.world_code});
    }
    // The launcher counts its servers from 1, the table from 0.
    zones.SetCurrent(data.chosen_server - 1);
}

// 0 stands for a missing file and for one that does not begin with a number.
int32_t ReadChannel() {
    std::FILE* file = std::fopen(kChannelFile, "r");
    if (!file) return 0;
    int32_t channel = 0;
    if (std::fscanf(file, kChannelFormat, &channel) != 1) channel = 0;
    std::fclose(file);
    return channel;
}

}  // namespace

// The login goes out when the server sends message 2701, not as soon as Connect returns. Two
// handlers share kAllModulesCreated: one builds the screen, the other loads what bans and
// hand-offs need later.
EventMapDesc CAccountLogin::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CAccountLogin::OnLoginResult>(events::ServerMessage(MessageId{1})),
        On<&CAccountLogin::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CAccountLogin::UnregisterHooks>(events::kModuleShutdown),
        On<&CAccountLogin::OnStartedLoadTables>(events::kAllModulesCreated),
        On<&CAccountLogin::OnDeviceRestored>(events::kDeviceRestored),
        On<&CAccountLogin::SendLogin>(events::ServerMessage(MessageId{2701})),
    };
    return {kRows};
}

int CAccountLogin::ShowStage() {
    ShowOwnPage(pages::kAccount);
    IClientKernel* kernel = Kernel();
    if (!kernel) return 0;
    return SendWindowSize(platform::DesktopOf(kernel).GetClientRect(kernel->GetMainWindow()));
}

void CAccountLogin::OnAllModulesCreated() {
    // Comes first: the registrations below and the boxes shown later go through ui_.
    ui_ = Ui::Bind(Kernel());
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CAccountLogin::LuaSetAccountText>("lua_AccountLogin_SetAccountText"_hidden),
        Lua<&CAccountLogin::LuaStartLauncherLogin>("lua_AccountLogin_StartLauncherLogin"_hidden),
        Lua<&CAccountLogin::LuaLoginWithPasswordControl>("lua_AccountLogin_LoginWithPasswordControl"_hidden),
        Lua<&CAccountLogin::LuaLogin>("lua_AccountLogin_Login"_hidden),
        Lua<&CAccountLogin::LuaShowPage>("lua_AccountLogin_ShowPage"_hidden),
        Lua<&CAccountLogin::LuaShowAccountPage>("lua_AccountLogin_ShowAccountPage"_hidden),
        Lua<&CAccountLogin::LuaGetZoneCount>("lua_AccountLogin_GetZoneCount"_hidden),
        Lua<&CAccountLogin::LuaReturnOne>("lua_AccountLogin_ReturnOne"_hidden),
        Lua<&CAccountLogin::LuaGetZoneText>("lua_AccountLogin_GetZoneText"_hidden),
        Lua<&CAccountLogin::LuaSetCurZone>("lua_AccountLogin_SetCurZone"_hidden),
        Lua<&CAccountLogin::LuaGetLoginTable>("lua_AccountLogin_GetLoginTable"_hidden),
        Lua<&CAccountLogin::LuaDoNothing>("lua_AccountLogin_DoNothing"_hidden),
        Lua<&CAccountLogin::LuaStartLauncher>("lua_AccountLogin_StartLauncher"_hidden),
        Lua<&CAccountLogin::LuaHasLauncherServers>("lua_AccountLogin_HasLauncherServers"_hidden),
    };
    // Cell drawing is hooked for three containers only. The dialog hook has no such limit, so
    // PatcherHandOff must sort out the answers to other dialogs itself.
    static constexpr HookEntry kHooks[] = {
        Hook<&CAccountLogin::OnCellDraw>(HookId::kCellDraw).Only(ContainerId{1028}),
        Hook<&CAccountLogin::OnCellDraw>(HookId::kCellDraw).Only(ContainerId{1029}),
        Hook<&CAccountLogin::OnCellDraw>(HookId::kCellDraw).Only(ContainerId{1030}),
        Hook<&CAccountLogin::PatcherHandOff>(HookId::kDialogAnswer),
    };
    RegisterLuaFunctions(ui_.script_host, GetId(), kFunctions);
    RegisterHooks(ui_.script_host, GetId(), kHooks);
    ShowStage();
}

// Both members may stay empty: without the table ShowBan leaves out the reason, and without a host
// window the hand-offs treat the client as standing alone.
void CAccountLogin::OnStartedLoadTables() {
    if (IRecordLoader* loader = Find(Kernel(), keys::kRecordLoader)) ban_reasons_ = loader->LoadTable(kBanTablePath);
    IDisplayDevice* device = Find(Kernel(), keys::kDisplayDevice);
    host_window_ = device ? device->GetHostWindow() : WindowHandle{};
}

void CAccountLogin::ShowWaitingBox() const {
    ShowBox(ui_, kWaiting, kWaitingStyle);
}

void CAccountLogin::LauncherLoginStart() {
    ShowWaitingBox();
    IUiControl* lock = ui_.FindControl(kRoleLockControl);
    ILoginMgr* manager = GetStageService();
    if (lock && lock->GetState() == 0 && manager) manager->SetRoleSelectLocked(true);
    if (const CVarrelLogin* launcher = LauncherWithServers()) {
        // Lets Update repeat the connect at intervals until SendLogin runs. The launcher's account
        // number replaces whatever a script has set.
        resending_ = true;
        account_text_ = std::to_string(launcher->LoginData().account_number);
    }
    LauncherLogin(account_text_);
}

// Without a link or a zone table this stops before a box appears, but the account is stored by
// then.
void CAccountLogin::LauncherLogin(std::string_view account) {
    const CVarrelLogin* launcher = LauncherWithServers();
    // A launcher with servers that is marked inactive stops the login before anything changes, the
    // stored account included.
    if (launcher && launcher->LoginData().launcher_active == 0) return;
    account_number_ = std::string(CutText(account, kMaxAccount));
    IGameServerLink* link = Find(Kernel(), keys::kGameServerLink);
    ILoginMgr* manager = GetStageService();
    ZoneTable* zones = manager ? manager->GetZoneTable() : nullptr;
    if (!link || !zones) return;

    // The launcher's zones replace the table, so the current row must be read after this step.
    // Without a launcher the table and its current zone stay as they are, and the link is given no
    // list.
    if (launcher) {
        link->SetLauncherServerList(&launcher->LoginData());
        TakeLauncherZones(launcher->LoginData(), *zones);
    } else {
        link->SetLauncherServerList(nullptr);
    }
    if (!zones->GetCurRow().endpoint.empty()) {
        const std::string address =
            kConnectPrefix.View().data() + zones->GetCurRow().endpoint + kConnectSeparator.c_str() + account_number_;
        link->Connect(address.c_str());
    }
    ShowBox(ui_, kConnecting, BoxStyle::kPlain);
}

void CAccountLogin::SendLogin() {
    IGameServerLink* link = Find(Kernel(), keys::kGameServerLink);
    if (!link || !ui_.script_host) return;

    std::array<uint8_t, kAccountRecordSize> account{};
    // Only the number at the start of the account text is sent; the other 378 bytes of the record
    // stay zero.
    ByteWriter(WritableBytes{account.data(), account.size()}).Put32(LeadingNumber(account_number_));
    std::array<uint8_t, kClientRecordSize> client{};
    ByteWriter(WritableBytes{client.data(), client.size()}).Put32(0).Put32(0).Put8(2).PutText(16, kClientTag);

    CallSupport(Support().set_crash_report_id, LeadingNumber(account_number_));
    // The empty address makes the query use this machine's own. A level kept from an earlier login
    // comes back without a new request.
    const int32_t net_bar_level = QueryNetBarLevel("");
    const int32_t channel = ReadChannel();
    if (!banned_) ShowWaitingBox();
    link->SendAccountLogin({.account_record = {account.data(), account.size()},
                            .client_record = {client.data(), client.size()},
                            .net_bar_level = net_bar_level,
                            .channel = channel,
                            .timeout_ms = kLoginTimeOutMs});
    // The 20 seconds start only here, so time spent connecting does not count.
    countdown_ms_ = kLoginTimeOutMs;
    // The connection has got as far as the login; another LauncherLogin from Update would connect
    // anew.
    resending_ = false;
}

int CAccountLogin::OnLoginResult(const HostEvent& event) {
    if (!ui_.script_host) return kHandled;
    const ByteView body = event.Body();
    // Dropped before the countdown is stopped: an incomplete answer counts as none, and the
    // time-out still comes.
    if (!IsWholeLoginResult(body)) return kHandled;
    // Whatever the server answers, the wait for it is over.
    StopCountdown();

    const int code = body.I16(0);
    switch (code) {
        case kLoggedIn: {
            ILoginMgr* manager = GetStageService();
            if (!manager) break;
            SendSizedEvent(manager->GetId(), events::kRoleListArrived, body.size() - 2, body.data() + 2);
            Registry()->SendEventTo(GetId(), manager->GetId(), events::kLoginMoment, 2, {}, {}, {});
            if (IDownloadLogic* downloads = Find(Kernel(), keys::kDownloadLogic)) {
                // The event carries a pointer to this local, so the download module has to answer
                // during the call. A value other than 0 keeps the dialogs open.
                int32_t holds = 0;
                Registry()->SendEventTo(GetId(), ModuleIdOf(downloads), events::kLoginMoment, &holds, {}, {}, {});
                if (holds != 0) break;
            }
            ui_.script_host->CloseDialogs();
            break;
        }
        case kServerIsFull: ShowPlainBox(ui_, kServerFull); break;
        case kBanned: ShowBan(body.I32(2), body.U8(6)); break;
        // The text is an argument and not the format, so percent signs in it show as they are.
        case kNotice: ShowPlainBox(ui_, Format(kServerNotice, std::string(CutText(body.Text(6), 255))).c_str()); break;
        case kWrongAccount: ShowPlainBox(ui_, kWrongPassword); break;
        case kVersionMismatch: OnVersionMismatch(body); break;
        default: ShowPlainBox(ui_, kLoginFailed); break;
    }
    return kHandled;
}

void CAccountLogin::OnVersionMismatch(ByteView body) {
    const int version = body.U16(2);
    if (version < kClientVersion) {
        ShowPlainBox(ui_, kOldClient);
        return;
    }
    if (version == kClientVersion) {
        ShowPlainBox(ui_, std::string(CutText(Format(kVersionFormat, version), 259)).c_str());
        return;
    }
    // Only a version above 1152 comes this far, the case for which IsWholeLoginResult has made
    // sure that the byte at 4100 is there.
    support::UpdateCheck& update = support::ClientUpdateCheck();
    if (update.QueryUpdateServers(body.U8(kUpdateRequestOffset)) < 0) {
        ShowPlainBox(ui_, kUpdateFailed);
        return;
    }
    const support::UpdateReplyBlock& reply = update.Reply();
    // An update is offered only when the reply has a text 1 and its newest version is above the
    // configured one. PatcherHandOff recognises the answer by the style and code given here.
    if (reply.TextLength(1) != 0 && update.Config().client_version < static_cast<uint32_t>(reply.NewestVersion())) {
        ui_.ShowMessageBox({.text = kUpdateOffered,
                            .caption = kUpdateCaption,
                            .style = BoxStyle::kLeaveClient,
                            .ui_code = kUpdateDialogCode,
                            .dialog_code = kUpdateDialogCode});
    } else {
        ShowPlainBox(ui_, kNoUpdate);
    }
}

// Relies on OnLoginResult having tested the script host. A permanent ban shows no time; for others
// 93784 seconds read as 1 day, 2 hours, 3 minutes and 4 seconds.
void CAccountLogin::ShowBan(int64_t seconds, int reason) {
    // Set for both kinds of ban: it halts the countdown in Update and keeps SendLogin from putting
    // the waiting box over the ban.
    banned_ = true;
    if (reason == kPermanentBan) {
        ShowBox(ui_, kBannedForGood, BoxStyle::kOk);
        return;
    }
    std::string text = Format(kBanFormat, seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
    // Cut before the reason is added, so a long time text cannot push the reason out.
    text.resize(CutText(text, 511).size());
    if (ban_reasons_) {
        // A row's own text wins over the built-in one for reason 100; a reason known to neither
        // shows as its number.
        const ByteView row = ban_reasons_->FindRow(reason, 4);
        if (row) {
            text = Format("%s\n封停原因：%s"_hidden, text, std::string(row.Text(16)));
        } else if (reason == kSelfImposedBan) {
            text = Format("%s\n封停原因：%s"_hidden, text, "自助封停"_hidden.c_str());
        } else {
            text = Format("%s\n封停码:%d"_hidden, text, reason);
        }
    }
    // Takes down the waiting box, which has no buttons to close it.
    ui_.script_host->CloseDialogs();
    ui_.Call(UiCallback::kOnOpenBlockRemindDlg, "'%s'", text.c_str());
}

int CAccountLogin::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        if (resending_) {
            resend_ms_ = SaturatingSum(resend_ms_, elapsed_ms);
            // With steps of 100 ms the 15th makes exactly 1500 and does not fire; the 16th does,
            // and the count starts again from 0.
            if (resend_ms_ > kResendMs) {
                resend_ms_ = 0;
                LauncherLogin(account_text_);
            }
        }
        // A negative value means that no countdown runs. With 50 ms left, a step of 50 leaves 0
        // and still counts as running; the next positive step ends it and shows the box once.
        if (countdown_ms_ >= 0 && !banned_) {
            countdown_ms_ = SaturatingSum(countdown_ms_, -int64_t{elapsed_ms});
            if (countdown_ms_ < 0) {
                countdown_ms_ = kNoCountdown;
                ShowBox(ui_, kTimedOut, kWaitingStyle);
            }
        }
        LauncherResultPoll();
        if (IUpdateAble* pump = Find(Kernel(), keys::kLoginPump)) pump->Update(0);
        CLoginMgr* manager = CLoginMgr::Instance();
        // The notice is asked for last in the condition, so it is not used up while there is no
        // script host to show it.
        if (manager && ui_.script_host && manager->TakeTimeOutNotice()) {
            ShowPlainBox(ui_, kClientTimedOut, BoxStyle::kQuit);
        }
        return 0;
    });
}

void CAccountLogin::LauncherResultPoll() {
    CVarrelLogin* launcher = CVarrelLogin::Instance();
    const std::optional<LauncherResult> result = launcher ? launcher->TakeResult() : std::nullopt;
    if (!result) return;
    if (result->success) {
        // Set before the start, so the launcher's account is used even when the launcher lists no
        // servers.
        account_text_ = std::to_string(launcher->LoginData().account_number);
        LauncherLoginStart();
        launcher_running_ = true;
        ui_.Call(UiCallback::kOnVarrelnLoginResult, "%d", 1);
    } else {
        launcher_running_ = false;
        // With the list emptied LauncherWithServers gives null, and a later login goes by the zone
        // table as it stands.
        launcher->ClearServers();
        ui_.Call(UiCallback::kOnVarrelnLoginResult, "%d, %d", 0, result->code);
    }
}

// Exactly two arguments and a first text that is not empty are needed, or the old account stays.
// The second is tested only for being text; if it is not, the account is cleared.
int CAccountLogin::LuaSetAccountText(LuaCall& call) {
    if (call.Count() != 2 || TextOrEmpty(call.Text(1)).empty()) return 0;
    account_text_ = call.Text(1);
    if (!call.IsText(2)) account_text_.clear();
    return 0;
}

int CAccountLogin::LuaStartLauncherLogin(LuaCall& call) {
    if (call.Count() == 0) LauncherLoginStart();
    return 0;
}

// Argument 1 is the account, argument 2 names the password control. The login goes on with the
// account alone.
int CAccountLogin::LuaLoginWithPasswordControl(LuaCall& call) {
    if (IUiControl* control = call.IsText(2) ? ui_.FindControl(call.Text(2)) : nullptr) {
        // The password leaves no copy behind in the control.
        UiControlValue value{.kind = UiValueKind{400}};
        control->GetValue(value);
        const std::string blank(value.Text().size(), '\0');
        value.SetText(blank);
        control->SetValue(value);
    }
    ShowWaitingBox();
    LauncherLogin(CutText(TextOrEmpty(call.Text(1)), kMaxEnteredAccount));
    return 0;
}

// Argument 1 is kept as the login name if it is not empty; argument 2 is the account that
// connects.
int CAccountLogin::LuaLogin(LuaCall& call) {
    ILoginMgr* manager = GetStageService();
    const std::string_view name = TextOrEmpty(call.Text(1));
    if (manager && !name.empty()) manager->SetLoginName(std::string(CutText(name, 255)).c_str());
    ShowBox(ui_, kLoggingIn, kWaitingStyle);
    LauncherLogin(CutText(TextOrEmpty(call.Text(2)), kMaxEnteredAccount));
    return 0;
}

int CAccountLogin::LuaShowPage(LuaCall& call) {
    ShowPage(ui_, call.Text(1));
    return 0;
}

int CAccountLogin::LuaShowAccountPage() {
    ShowPage(ui_, pages::kAccount);
    return 0;
}

int CAccountLogin::LuaGetZoneCount(LuaCall& call) {
    ILoginMgr* manager = GetStageService();
    const ZoneTable* zones = manager ? manager->GetZoneTable() : nullptr;
    return call.Return(zones ? zones->GetCount() : 0);
}

int CAccountLogin::LuaGetZoneText(LuaCall& call) {
    ILoginMgr* manager = GetStageService();
    const ZoneTable* zones = manager ? manager->GetZoneTable() : nullptr;
    return call.Return(zones ? zones->GetCombinedKeyAt(call.Int(1)).c_str() : "");
}

int CAccountLogin::LuaSetCurZone(LuaCall& call) {
    ILoginMgr* manager = GetStageService();
    // Counts for a login without a launcher; with one, TakeLauncherZones sets the current zone
    // anew.
    if (ZoneTable* zones = manager ? manager->GetZoneTable() : nullptr) zones->SetCurrent(call.Int(1));
    return 0;
}

int CAccountLogin::LuaGetLoginTable(LuaCall& call) {
    // Pushed before the lookup, so the script gets a table, if an empty one, even when
    // GetScriptTable gives null. The 1 returned is the number of results.
    call.PushNewTable();
    if (IScriptTable* scripts = GetScriptTable()) scripts->FillFromGlobal(call.State(), kLoginTableGlobal, "", -1);
    return 1;
}

// True as argument drops the launcher's servers and starts nothing. Otherwise the worker is
// started, and its outcome comes later through LauncherResultPoll.
int CAccountLogin::LuaStartLauncher(LuaCall& call) {
    CVarrelLogin* launcher = CVarrelLogin::Instance();
    if (call.Bool(1)) {
        if (launcher) launcher->ClearServers();
        return call.Return(true);
    }
    return call.Return(launcher && launcher->StartLauncherWorker());
}

int CAccountLogin::LuaHasLauncherServers(LuaCall& call) {
    return call.Return(LauncherWithServers() != nullptr);
}

}  // namespace orvandel::login
