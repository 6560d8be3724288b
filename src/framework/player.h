#pragma once

#include "sdk/client/actors.h"
#include "sdk/client/network.h"

// The local player and the server's time, through services that may be missing.
namespace orvandel {

inline IActor* LocalPlayer(IActorMgr* actors) {
    return actors ? actors->GetLocalPlayer() : nullptr;
}

inline IActorStateSet* LocalPlayerStates(IActorMgr* actors) {
    IActor* player = LocalPlayer(actors);
    return player ? player->GetStateSet() : nullptr;
}

/// 0 without a player.
inline int32_t LocalPlayerAttribute(IActorMgr* actors, ActorAttribute attribute) {
    IActor* player = LocalPlayer(actors);
    return player ? player->GetAttribute(attribute) : 0;
}

/// 0 without the service.
inline ServerTime ServerNow(ISync* sync) {
    return sync ? sync->GetTime() : ServerTime();
}

}  // namespace orvandel
