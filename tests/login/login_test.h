#pragma once

#include <string>
#include <vector>

#include "host/services/devices.h"
#include "host/services/drawing.h"
#include "host/services/login_partners.h"
#include "sdk/ids/client_states.h"
#include "sdk/modules/login_mgr.h"
#include "sdk/modules/login_stages.h"
#include "tests/kit/game_test.h"

namespace orvandel {

/// A character as the server lists it.
struct ServerRole {
    std::string name = "小明";
    uint32_t id_low = 0x11;
    uint32_t id_high = 0x22;
    int home_zone = 12;
    int current_zone = 0;
    int level = 30;
    int profession = 2;
    int gender = 1;
    int selection_key = 1;
    int map_id = 101;
    int weapon_set = 1;

    Bytes Record() const {
        return Bytes(6146)
            .SetText(0, name)
            .Set32(32, id_low)
            .Set32(36, id_high)
            .Set8(44, home_zone)
            .Set8(45, current_zone)
            .Set16(46, level)
            .Set8(48, profession)
            .Set8(49, gender)
            .Set32(6124, selection_key)
            .Set16(6142, map_id)
            .Set8(6144, weapon_set);
    }
};

/// The answer to an account login that lists these roles.
inline Bytes RoleList(const std::vector<ServerRole>& roles) {
    Bytes block(73795);
    block.Set16(0, static_cast<int64_t>(roles.size()));
    for (size_t i = 0; i < roles.size(); ++i) block.SetBytes(2 + i * 6146, roles[i].Record());
    return block;
}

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

    ILoginMgr& Login() { return *client.Find(keys::kLoginMgr); }

    /// Hands the login manager the account's roles, as the account screen does.
    void ListRoles(const std::vector<ServerRole>& roles) {
        Bytes block = RoleList(roles);
        client.Call([&] {
            return client.registry.SendSizedEvent(0, Login().GetId(), events::kRoleListArrived, block.size(),
                                                  block.View().data(), {}, {}, {});
        });
    }

    /// Answers the message box of that style, as the player would.
    int Answer(BoxStyle style, int32_t answer, int32_t dialog_code = 0) {
        DialogAnswer record{.style = style, .answer = answer, .dialog_code = dialog_code};
        return client.Call([&] { return ui.Fire(HookId::kDialogAnswer, &record); });
    }

    host::GameServerLink& link = client.Get<host::GameServerLink>();
};

}  // namespace orvandel
