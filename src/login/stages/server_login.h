#pragma once

#include "login/stages/login_stage.h"

namespace orvandel::login {

/// The server screen: it takes the player on to the character screen, and has the login manager load the zones.
class CServerLogin final : public TLoginStage<CServerLogin, IServerLogin> {
public:
    static EventMapDesc EventMap();

    int ShowStage() override;
    int Update(int32_t /*elapsed_ms*/) override { return 0; }

private:
    void OnAllModulesCreated();
    int LuaEnterActorState();
    int LuaAlwaysTrue(LuaCall& call) { return call.Return(true); }
    int LuaAlwaysOne(LuaCall& call) { return call.Return(1); }
    int LuaGetEntryText(LuaCall& call);
    int LuaSetMode(LuaCall& call);
    int LuaDoNothing() { return 0; }
    int OnDialogAnswer() { return kPassOn; }

    /// How the page lists the servers: 0, 1 or 2.
    int mode_ = 0;
};

}  // namespace orvandel::login
