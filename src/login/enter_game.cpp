#include "login/enter_game.h"

#include "framework/lookup.h"
#include "sdk/client/login_partners.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::login {
namespace {

/// How well the player's connection does, as the server wants it.
uint8_t ConnectionQuality(IClientKernel* kernel) {
    IQosReporter* reporter = Find(kernel, keys::kQosReporter);
    if (!reporter) return 0;
    return static_cast<uint8_t>(2 * reporter->GetValueA() + static_cast<uint8_t>(reporter->GetValueB()));
}

}  // namespace

bool WriteEnterGame(ByteWriter& body, const RoleEntry& role, IClientKernel* kernel, int net_bar_level) {
    IGameServerLink* link = Find(kernel, keys::kGameServerLink);
    if (!link) return false;
    body.Put32(role.id_low).Put32(role.id_high).Put32(link->GetClientValue());
    body.Put8(static_cast<uint8_t>(net_bar_level)).Put8(ConnectionQuality(kernel));
    return true;
}

}  // namespace orvandel::login
