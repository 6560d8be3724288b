#pragma once

#include <cstdint>

#include "sdk/bytes.h"

// The reserve's requests. Each is written into the message sender's buffer over what the buffer held, and writes only
// the bytes it names.
namespace orvandel::character {

/// What the reserve asks of its NPC service, in the NPC function message.
enum NpcRequest : uint8_t { kDeactivateBead = 3, kRefillAtNpc = 4 };

/// The NPC function message: the NPC that the player talks to, the reserve's service and the request.
void WriteNpcReserveRequest(WritableBytes buffer, int32_t npc, NpcRequest request);

/// The activation of the bead in a bag slot, in the reserve's own message. It is laid over the NPC function's head,
/// whose bytes after the slot stay in the buffer.
void WriteActivateBead(WritableBytes buffer, int32_t npc, int32_t bag_slot);

/// The automatic refill, in the reserve's own message: its one byte.
void WriteAutomaticRefill(WritableBytes buffer);

}  // namespace orvandel::character
