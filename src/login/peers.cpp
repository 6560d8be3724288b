#include "login/peers.h"

#include "login/launcher/varrel_login.h"
#include "login/stages/account_login.h"
#include "login/stages/actor_login.h"
#include "login/stages/loading_mgr.h"

namespace orvandel::login::peers {

IScriptTable* AccountScriptTable() {
    CAccountLogin* account = CAccountLogin::Instance();
    return account ? account->GetScriptTable() : nullptr;
}

std::string AccountNumberText() {
    const CAccountLogin* account = CAccountLogin::Instance();
    return account ? account->AccountNumberText() : std::string();
}

void StopLoginCountdown() {
    if (CAccountLogin* account = CAccountLogin::Instance()) account->StopCountdown();
}
int QueryNetBarLevel(std::string_view address) {
    CAccountLogin* account = CAccountLogin::Instance();
    return account ? account->QueryNetBarLevel(address) : 0;
}
bool HasCharacterStage() {
    return CActorLogin::Instance() != nullptr;
}

void BeginLoadingWait(bool watched) {
    if (CLoadingMgr* loading = CLoadingMgr::Instance()) loading->BeginWait(watched);
}

bool HasLoadedResources() {
    const CLoadingMgr* loading = CLoadingMgr::Instance();
    return loading && loading->HasLoadedResources();
}

bool NotifyLauncherExit() {
    CVarrelLogin* launcher = CVarrelLogin::Instance();
    return launcher && launcher->NotifyLauncherExit();
}

void PollLauncher() {
    if (CVarrelLogin* launcher = CVarrelLogin::Instance()) launcher->OnFrame();
}

void RestartLauncher() {
    if (CAccountLogin* account = CAccountLogin::Instance()) account->LauncherRestart();
}

}  // namespace orvandel::login::peers
