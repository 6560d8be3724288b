#include "login/manager/session.h"

#include <utility>

#include "framework/sending.h"
#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "login/screen.h"
#include "platform/desktop.h"
#include "sdk/client/display_device.h"
#include "sdk/client/login_partners.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/fighting_capability.h"

namespace orvandel::login {

/// A step that the client's quality-of-service report counts.
struct Session::Milestone {
    int32_t step;
    int log_line;
    HiddenText text;
};

namespace {

constexpr HiddenText kDisconnected = "您已与服务器断开连接"_hidden;

/// The first loading stage has one step less to do once the resources that all maps share are in.
constexpr int32_t kFirstLoadingStage = 1;
constexpr int32_t kStepsOfFirstLoading = 10;
constexpr int32_t kStepsOfLaterLoading = 9;

/// Why the server has thrown the player out; null for any other code.
const char* KickText(int code) {
    switch (code) {
        case 21226: return "您的账号已在别处登录"_hidden;
        case 21238: return "服务器即将维护，请稍后重新登录"_hidden;
        case 21239:
        case 21240: return "您已被管理员请出游戏"_hidden;
        case 21241: return "检测到游戏环境异常，请重新登录"_hidden;
        default: return nullptr;
    }
}

void WriteZero(ByteWriter& body) {
    body.Put8(0);
}

}  // namespace

void Session::SendLoginMessage(LoginMessage kind) {
    IClientKernel* kernel = manager_.Kernel();
    StoreScore();

    const std::string_view state = ClientState(kernel);
    const bool in_game = EqualIgnoringCase(state, states::kInGame);
    if (in_game) manager_.GetUi().Call(UiCallback::kOnGameQuit);
    if (state == states::kAccountLogin || !Find(kernel, keys::kGameServerLink)) return;

    if (kind == LoginMessage::kLeaveZone) SendToServer(&manager_, messages::kLeaveZone, WriteZero);
    if (kind < LoginMessage::kQuit || kind > LoginMessage::kBackToLogin) return;
    if (!SendToServer(&manager_, messages::kLogout, WriteZero)) return;
    if (in_game) Announce({5, 1168, "Oxbel ： 角色正常退出"_hidden});
    Announce({2, 1174, "Oxbel ： 账号正常退出"_hidden});
}

void Session::QuitGame() {
    IDesktop& desktop = platform::DesktopOf(manager_.Kernel());
    manager_.SendRsInfoReport(ZoneReporter::kLeaving);
    if (auto* device = Find(manager_.Kernel(), keys::kDisplayDevice)) desktop.HideWindow(device->GetWindow());
    SendLoginMessage(LoginMessage::kQuit);
    quitting_ = true;
    desktop.PostQuit();
}

int Session::OnLoginMoment(const HostEvent& event) {
    IModuleRegistry* registry = manager_.Registry();
    if (!registry) return kHandled;

    const LoginMoment moment{event.p1.Int()};
    if (moment == LoginMoment::kAccountLoggedIn) {
        registry->SetState(states::kRoleSelection);
        Announce({1, 1806, "Oxbel ： 账号正常登录"_hidden});
    } else if (moment == LoginMoment::kRoleLoggedIn) {
        if (manager_.GetUi().script_host) BeginFirstLoading();
        registry->SetState(states::kInGame);
    }
    return kHandled;
}

int Session::OnSendLoginMessage(const HostEvent& event) {
    SendLoginMessage(LoginMessage{event.p1.Int()});
    return kHandled;
}

int Session::OnLogoutReply(const HostEvent& event) {
    ByteReader reply(event.Body());
    const int code = reply.I16();
    if (!reply.Ok() || !manager_.GetUi().script_host) return kHandled;

    if (code == 0) OnLoggedOut();
    if (const char* text = KickText(code)) ShowBox(manager_.GetUi(), text, BoxStyle::kRestartLauncher);
    return kHandled;
}

void Session::OnLeaveAtOnce() {
    SendLoginMessage(LoginMessage::kQuit);
    peers::NotifyLauncherExit();
    platform::DesktopOf(manager_.Kernel()).PostQuit();
}

void Session::Announce(const Milestone& milestone) {
    manager_.SendToManager(events::kLoginProgress, milestone.step);
    WriteSystemLog(manager_.Kernel(), LogLevel::kInfo, {kManagerSource, milestone.log_line}, milestone.text);
}

void Session::StoreScore() {
    if (auto* capability = Find(manager_.Kernel(), keys::kFightingCapabilitySystem)) {
        manager_.SetCurRoleScore(capability->Recalculate(IFightingCapabilitySystem::kLocalPlayer));
    }
}

void Session::BeginFirstLoading() {
    manager_.SendToManager(events::kLoadingBegins);
    manager_.SendToManager(events::kLoadingStageChanged, kFirstLoadingStage,
                           peers::HasLoadedResources() ? kStepsOfLaterLoading : kStepsOfFirstLoading);
    Announce({4, 1826, "Oxbel ： 角色正常登录"_hidden});
}

void Session::OnLoggedOut() {
    IGameServerLink* link = Find(manager_.Kernel(), keys::kGameServerLink);
    if (link && manager_.GetConnectionId() != 0) link->OnLoggedOut(manager_.GetConnectionId());

    if (std::exchange(pending_notice_, false)) {
        ShowBox(manager_.GetUi(), kDisconnected, BoxStyle::kDisconnected);
    } else if (!quitting_) {
        if (IModuleRegistry* registry = manager_.Registry()) registry->ChangeState(states::kAccountLogin);
        ShowPage(manager_.GetUi(), pages::kAccount);
    }
}

}  // namespace orvandel::login
