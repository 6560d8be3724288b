#include "login/manager/quit_dialog.h"

#include "login/manager/login_mgr.h"
#include "login/peers.h"
#include "login/screen.h"
#include "sdk/client/actors.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

/// The dialog code of the box that asks about going back to the launcher.
constexpr int32_t kToLauncherCode = 17;
/// A box of the client's own about leaving.
constexpr int32_t kClientQuitCode = 136;

constexpr HiddenText kQuitQuestion = "确定要退出游戏吗？"_hidden;
constexpr HiddenText kToLauncherQuestion = "确定要退出游戏并返回登录器吗？"_hidden;

}  // namespace

void QuitDialog::Confirm(Leaving how) {
    const Ui& ui = manager_.GetUi();
    if (!ui.script_host) return;
    const bool in_game = ClientState(manager_.Kernel()) == states::kInGame;
    if (in_game && !Find(manager_.Kernel(), keys::kActorMgr) && how == Leaving::kGame) return;
    if (in_game && StartCountdown(how)) return;

    if (how == Leaving::kGame) {
        ShowBox(ui, kQuitQuestion, BoxStyle::kQuit);
    } else {
        AskToLeave(ui, kToLauncherQuestion, kToLauncherCode);
    }
}

int QuitDialog::OnAnswer(const DialogAnswer& answer) {
    if (answer.answer == DialogAnswer::kNo) return kPassOn;
    if (answer.style == BoxStyle::kLeaveClient && answer.dialog_code == kToLauncherCode) {
        OnConfirmed(Leaving::kToLauncher);
        return kHandled;
    }
    if (answer.style == BoxStyle::kQuit || answer.dialog_code == kClientQuitCode) {
        OnConfirmed(Leaving::kGame);
        return kHandled;
    }
    if (answer.style == BoxStyle::kRestartLauncher) {
        manager_.GetSession().SendLoginMessage(LoginMessage::kQuit);
        peers::RestartLauncher();
    } else if (answer.style == BoxStyle::kBackToRoles) {
        if (manager_.GetRoleCount() > 0) {
            ShowPage(manager_.GetUi(), pages::kRoles);
        } else {
            Leave(Leaving::kToLauncher);
        }
    }
    return kPassOn;
}

void QuitDialog::OnConfirmed(Leaving how) {
    if (!manager_.GetUi().script_host || !StartCountdown(how)) Leave(how);
}

void QuitDialog::Leave(Leaving how) {
    if (how == Leaving::kToLauncher) peers::NotifyLauncherExit();
    manager_.QuitGame();
}

bool QuitDialog::StartCountdown(Leaving how) {
    IActorMgr* actors = Find(manager_.Kernel(), keys::kActorMgr);
    if (!actors || !actors->NeedsQuitCountdown()) return false;
    manager_.GetUi().Call(UiCallback::kOnCountAndQuitGame, "%d", static_cast<int32_t>(how));
    return true;
}

}  // namespace orvandel::login
