/*
 * Lays out the reserve's requests byte by byte in a buffer that the caller provides, either behind
 * the NPC function's head (mark, NPC id, service) or as a message of the reserve's own.
 */
#include "character/reserve/reserve_requests.h"

namespace orvandel::character {
namespace {

enum ReserveRequest : uint8_t { kRefillAutomatically = 1, kActivateBead = 2 };

// The head of an NPC function: its mark, the NPC and the service; the request follows.
constexpr uint8_t kNpcFunction = 100;
constexpr uint8_t kReserveService = 121;
constexpr size_t kNpcAt = 1;
constexpr size_t kServiceAt = 5;
constexpr size_t kRequestAt = 6;

constexpr size_t kBagSlotAt = 1;

void WriteNpcFunctionHead(WritableBytes buffer, int32_t npc) {
    buffer.Set8(0, kNpcFunction);
    buffer.Set32(kNpcAt, npc);
    buffer.Set8(kServiceAt, kReserveService);
}

}  // namespace

void WriteNpcReserveRequest(WritableBytes buffer, int32_t npc, NpcRequest request) {
    WriteNpcFunctionHead(buffer, npc);
    buffer.Set8(kRequestAt, request);
}

void WriteActivateBead(WritableBytes buffer, int32_t npc, int32_t bag_slot) {
    WriteNpcFunctionHead(buffer, npc);
    // Replaces the mark that the head has just put at byte 0. The slot then takes byte 1, the
    // first of the NPC id, while bytes 2 to 5 keep the rest of the id and the service, so the head
    // must be written first.
    buffer.Set8(0, kActivateBead);
    buffer.Set8(kBagSlotAt, bag_slot);
}

void WriteAutomaticRefill(WritableBytes buffer) {
    buffer.Set8(0, kRefillAutomatically);
}

}  // namespace orvandel::character
