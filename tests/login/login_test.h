#pragma once

#include "host/services/devices.h"
#include "host/services/drawing.h"
#include "host/services/login_partners.h"
#include "sdk/ids/client_states.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/modules/login_stages.h"
#include "tests/kit/game_test.h"

namespace orvandel {

/// A client with the real login manager, in the state that a test names.
class LoginTest : public GameTest {
protected:
    void StartIn(const char* state) {
        client.Load("CreateLoginMgr");
        EnterState(state);
        client.Start();
        client.trace.Clear();
    }

    /// As the client switches, after the call that asked for it.
    void EnterState(const char* state) {
        client.Call([&] { return client.registry.ChangeState(state); });
    }

    ILoginMgr& login() { return *client.Find(keys::kLoginMgr); }

    /// Answers the message box of that style, as the player would.
    int Answer(BoxStyle style, int32_t answer, int32_t dialog_code = 0) {
        DialogAnswer record{.style = style, .answer = answer, .dialog_code = dialog_code};
        return client.Call([&] { return ui.Fire(HookId::kDialogAnswer, &record); });
    }

    host::GameServerLink& link = client.Get<host::GameServerLink>();
};

}  // namespace orvandel
