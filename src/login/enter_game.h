#pragma once

#include "sdk/bytes.h"
#include "sdk/client/kernel.h"
#include "sdk/records/role.h"

namespace orvandel::login {

/// Writes the request that takes a role into the world. Null when there is no game-server link to ask.
bool WriteEnterGame(ByteWriter& body, const RoleEntry& role, IClientKernel* kernel, int net_bar_level);

}  // namespace orvandel::login
