#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "login/screen.h"
#include "login/support_calls.h"
#include "sdk/client/input_state.h"
#include "sdk/client/login_partners.h"
#include "sdk/client/vfile.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

/// Where a new character begins.
constexpr int32_t kStartingMap = 1;

/// The crash reporter files its reports under this id until an account has logged in.
constexpr int32_t kStartingCrashReportId = 4000;
/// The crash filter is put back in place this often, in frames, as other code may replace it.
constexpr int kFramesPerFilterLock = 3;
/// Ctrl and this key pack the client's log for the support staff.
constexpr int32_t kPackLogKey = 'M';

constexpr HiddenText kNoRoomForRoles = "该服务器角色已满，无法创建新角色"_hidden;

}  // namespace

EventMapDesc CLoginMgr::EventMap() {
    using events::ServerMessage;
    static constexpr EventMapEntry kRows[] = {
        On<&CLoginMgr::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CLoginMgr::OnShutdown>(events::kModuleShutdown),
        On<&CLoginMgr::models_, &RoleModelCache::Clear>(events::kDeviceRestored),
        On<&CLoginMgr::zones_, &ZoneChoice::CreateTable>(events::kServerStageStarted),
        On<&CLoginMgr::OnRoleListArrived>(events::kRoleListArrived),
        On<&CLoginMgr::OnRoleCreated>(events::kRoleCreated),
        On<&CLoginMgr::OnStartInAccountState>(events::kAllModulesCreated),
        On<&CLoginMgr::sender_, &MessageSender::OnConnected>(ServerMessage(messages::kConnected)),
        On<&CLoginMgr::zones_, &ZoneChoice::OnZoneJumpReply>(ServerMessage(messages::kZoneJump)),
        On<&CLoginMgr::session_, &Session::OnLoginMoment>(events::kLoginMoment),
        On<&CLoginMgr::session_, &Session::OnSendLoginMessage>(events::kSendLoginMessage),
        On<&CLoginMgr::OnQuitRequested>(events::kQuitRequested),
        On<&CLoginMgr::session_, &Session::OnLogoutReply>(ServerMessage(messages::kLogout)),
        On<&CLoginMgr::zones_, &ZoneChoice::OnLeaveZoneReply>(ServerMessage(messages::kLeaveZone)),
        On<&CLoginMgr::session_, &Session::OnLeaveAtOnce>(events::kLeaveAtOnce),
        On<&CLoginMgr::zones_, &ZoneChoice::OnGameServerAddress>(ServerMessage(messages::kGameServerAddress)),
        On<&CLoginMgr::OnKeyPressed>(events::kKeyPressed),
        On<&CLoginMgr::OnLoginTimedOut>(events::kLoginTimedOut),
        On<&CLoginMgr::OnMayCreateRoleReply>(ServerMessage(messages::kMayCreateRole)),
    };
    return {kRows};
}

int CLoginMgr::Init(IClientKernel* kernel, IModuleManager* manager) {
    services_.kernel = kernel;
    return TModule::Init(kernel, manager);
}

int CLoginMgr::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        if (++frames_ % kFramesPerFilterLock == 0) CallSupport(Support().lock_exception_filter);
        models_.Tick(elapsed_ms);
        peers::PollLauncher();
        return 0;
    });
}

void CLoginMgr::OnAllModulesCreated() {
    const SupportCalls& support = Support();
    CallSupport(support.install_crash_reporter);
    CallSupport(support.set_crash_report_id, kStartingCrashReportId);
    CallSupport(support.lock_exception_filter);

    services_.sync = Find(Kernel(), keys::kSync);
    SoftAssert(Kernel(), services_.sync != nullptr, {kManagerSource, 266});
    services_.ui = Ui::Bind(Kernel());
    SoftAssert(Kernel(), services_.ui.script_host != nullptr, {kManagerSource, 269});
    RegisterWithScriptHost();

    tables_.Load(Find(Kernel(), keys::kRecordLoader));
    SoftAssert(Kernel(), Find(Kernel(), keys::kImageLib) && Find(Kernel(), keys::kResourceMgr), {kManagerSource, 328});
    regions_.Load(Find(Kernel(), keys::kVFile));
    GetDebugLevel(true);
}

void CLoginMgr::OnKeyPressed(const HostEvent& event) {
    if (event.p1.Int() != kPackLogKey) return;
    IInputState* input = Find(Kernel(), keys::kInputState);
    if (input && input->IsKeyDown(virtual_keys::kCtrl)) CallSupport(Support().pack_client_log);
}

void CLoginMgr::OnShutdown() {
    zones_.DestroyTable();
    models_.Clear();
    if (IScriptHost* script_host = services_.ui.script_host) script_host->UnregisterHooks(GetId());
    portraits_.Clear();
}

void CLoginMgr::OnStartInAccountState() {
    if (ClientState(Kernel()) == states::kAccountLogin) zones_.CreateTableForLogin();
}

int CLoginMgr::OnRoleListArrived(const HostEvent& event) {
    roles_.SetCurrentIndex(0);
    if (const ByteView block = event.BodyAt(event.p1)) TakeRoleList(RoleListBlock(block));
    if (roles_.Count() == 0) RequestMapDownload(*this, kStartingMap);
    return kHandled;
}

int CLoginMgr::OnRoleCreated(const HostEvent& event) {
    const ByteView record = event.BodyAt(event.p1);
    if (record.size() >= ServerRoleRecord::kSize) roles_.Add(ServerRoleRecord(record).AsNewRole(tables_));
    return kHandled;
}

int CLoginMgr::OnMayCreateRoleReply(const HostEvent& event) const {
    const ByteView body = event.Body();
    if (body.Holds(0, sizeof(int32_t)) && body.I32(0) != 0)
        ShowBox(services_.ui, kNoRoomForRoles, BoxStyle::kBackToRoles);
    return kPassOn;
}

void CLoginMgr::TakeRoleList(const RoleListBlock& block) {
    SetStateByte1(block.GmPower() != 0);
    SetStateByte3(block.GmPower());

    last_login_ = LastLoginNotice::Compose(block.LastLogin(), block.ThisLogin(), regions_);
    net_bar_level_ = peers::QueryNetBarLevel(Dotted(block.ThisLogin().address));
    if (IGameServerLink* link = Find(Kernel(), keys::kGameServerLink)) link->SetNetBarLevel(GetNetBarLevel());

    std::vector<RoleEntry> roles;
    for (const ServerRoleRecord record : block.Roles()) {
        if (record.IsListable()) roles.push_back(record.AsListedRole(tables_));
    }
    roles_.Replace(std::move(roles));
}

}  // namespace orvandel::login
