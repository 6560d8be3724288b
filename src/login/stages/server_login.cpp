/*
 * Connects the server page to the client: once all modules exist, it registers the page's Lua
 * functions and a dialog hook, shows the page, and tells the login manager that the server stage
 * has started. The page is shown again when the device is restored, and a script call moves the
 * client on to role selection. The hooks are removed at module shutdown.
 */
#include "login/stages/server_login.h"

#include "sdk/ids/client_states.h"

namespace orvandel::login {
namespace {

constexpr HiddenText kNoEntryYet = "请选择服务器"_hidden;
constexpr int kLastMode = 2;

}  // namespace

EventMapDesc CServerLogin::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CServerLogin::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CServerLogin::UnregisterHooks>(events::kModuleShutdown),
        On<&CServerLogin::ShowStage>(events::kDeviceRestored),
    };
    return {kRows};
}

int CServerLogin::ShowStage() {
    ShowOwnPage(pages::kServer);
    return 0;
}

void CServerLogin::OnAllModulesCreated() {
    if (IScriptHost* script_host = ScriptHost()) {
        static constexpr LuaFunctionEntry kFunctions[] = {
            Lua<&CServerLogin::LuaEnterActorState>("lua_ServerLogin_EnterActorState"_hidden),
            Lua<&CServerLogin::LuaAlwaysTrue>("lua_ServerLogin_AlwaysTrue"_hidden),
            Lua<&CServerLogin::LuaAlwaysOne>("lua_ServerLogin_AlwaysOne"_hidden),
            Lua<&CServerLogin::LuaGetEntryText>("lua_ServerLogin_GetEntryText"_hidden),
            Lua<&CServerLogin::LuaSetMode>("lua_ServerLogin_SetMode"_hidden),
            Lua<&CServerLogin::LuaDoNothing>("lua_ServerLogin_Nop1"_hidden),
            Lua<&CServerLogin::LuaDoNothing>("lua_ServerLogin_Nop2"_hidden),
        };
        static constexpr HookEntry kHooks[] = {Hook<&CServerLogin::OnDialogAnswer>(HookId::kDialogAnswer)};
        RegisterLuaFunctions(script_host, GetId(), kFunctions);
        RegisterHooks(script_host, GetId(), kHooks);
        ShowStage();
    }
    if (ILoginMgr* manager = GetStageService()) {
        // Sent whether or not there is a UI, since the manager's part does not depend on the page.
        Registry()->SendEventTo(GetId(), manager->GetId(), events::kServerStageStarted, {}, {}, {}, {});
    }
}

int CServerLogin::LuaEnterActorState() {
    if (IModuleRegistry* registry = Registry()) registry->ChangeState(states::kRoleSelection);
    return 0;
}

int CServerLogin::LuaGetEntryText(LuaCall& call) {
    ILoginMgr* manager = GetStageService();
    // Without a zone table the script gets no result at all, not an empty text.
    if (!manager || !manager->GetZoneTable()) return 0;
    return call.Return(call.Int(2) >= 1 ? "" : kNoEntryYet.c_str(), 0);
}

int CServerLogin::LuaSetMode(LuaCall& call) {
    const int mode = call.Int(1);
    // A mode outside 0 to 2 becomes 0 and is not clamped to the nearest: 3 gives 0, not 2.
    mode_ = mode >= 0 && mode <= kLastMode ? mode : 0;
    return 0;
}

}  // namespace orvandel::login
