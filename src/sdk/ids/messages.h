#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The messages between the client and the game server that several modules know. A request and its answer share an id.
enum class MessageId : int32_t {
    /// Out, the choice of a character; in, the main player record.
    kMainPlayer = 3,
    kItem = 8,
    kSkill = 13,
    kItemCast = 14,
    /// About the player's own actor; the first byte says what.
    kActor = 15,
    kMapChange = 19,
    kEquipOp = 22,
    kMoney = 25,
    kSkillList = 28,
    kNpcService = 31,
    kRename = 38,
    kItemAttributes = 47,
    kCooldownReset = 49,
    /// The main player record once more, on a change of server.
    kMainPlayerReload = 110,
    kReserve = 121,
};

}  // namespace orvandel
