#pragma once

#include "framework/module.h"
#include "login/screen.h"
#include "platform/desktop.h"
#include "sdk/client/script_host.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/modules/login_stages.h"

namespace orvandel::login {

/// What the three login screens share: the way to the UI's tables and to the login manager.
template <class Module, class Interface>
class TLoginStage : public TModule<Module, Interface> {
public:
    IScriptTable* GetScriptTable() override {
        IScriptHost* script_host = ScriptHost();
        return script_host ? script_host->GetScriptTable() : nullptr;
    }

    ILoginMgr* GetStageService() override { return Find(this->Kernel(), keys::kLoginMgr); }

protected:
    IScriptHost* ScriptHost() const { return Find(this->Kernel(), keys::kScriptHost); }

    /// Shows the stage's page, when there is a UI. Gives whether it did.
    bool ShowOwnPage(const char* page) const {
        IScriptHost* script_host = ScriptHost();
        if (script_host) script_host->ShowPage(page);
        return script_host != nullptr;
    }

    /// Tells the client the size of the part of its window that the stage uses.
    int SendWindowSize(const Rect& area) { return this->SendEvent(events::kWindowResized, 0, PackedSize(area)); }

    void UnregisterHooks() const {
        if (IScriptHost* script_host = ScriptHost()) script_host->UnregisterHooks(this->GetId());
    }
};

}  // namespace orvandel::login
