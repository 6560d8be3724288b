/*
 * Builds equipment requests, sends them by two routes and parses the replies. Both routes copy the
 * request into the login manager's send buffer when there is one. The direct route then sends from
 * that buffer, while the guarded one hands the item lock a view of the bytes. Replies are kept
 * only if their code is among those the caller names.
 */
#include "equipment/shared/equip_request.h"

#include <algorithm>

#include "sdk/event.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::equipment {
namespace {

constexpr uint8_t kNoPage = 255;

/// The sender's buffer with the request in it, or the request's own bytes without a sender.
ByteView WriteToSendBuffer(ILoginMgr* sender, const EquipOpRequest& request) {
    // This view points into the caller's request, so it is valid only while that request lives.
    if (!sender) return request.View();
    const WritableBytes buffer = sender->GetSendBuffer().Sub(0, EquipOpRequest::kSize);
    buffer.SetBytes(0, request.View());
    return buffer;
}

}  // namespace

uint8_t UseTargetCode(ContainerId container) {
    constexpr ContainerId kPetEquipment{9};
    if (container == ContainerId::kEquipped) return 30;
    if (container == ContainerId::kPets) return 33;
    if (container == kPetEquipment) return 36;
    return static_cast<uint8_t>(container);
}

ItemCellRef CellRefOf(IHaversack* hub, Cell cell, int32_t count) {
    const int32_t code = hub ? hub->MapContainerType(cell.container) : static_cast<int32_t>(cell.container);
    // Slot and count must fit in a byte, since the casts keep the low 8 bits: a count of 300 would
    // become 44.
    return {static_cast<uint8_t>(code), kNoPage, static_cast<uint8_t>(cell.slot), static_cast<uint8_t>(count)};
}

EquipOpRequest& EquipOpRequest::SetCell(size_t offset, ItemCellRef cell) {
    const uint8_t bytes[] = {cell.container, cell.page, cell.slot, cell.count};
    Bytes().SetBytes(offset, {bytes, sizeof bytes});
    return *this;
}

void SendDirect(ILoginMgr* sender, const EquipOpRequest& request) {
    if (!sender) return;
    // The copy has to come first, as SendMessage is not given the request itself.
    WriteToSendBuffer(sender, request);
    sender->SendMessage(MessageId::kEquipOp, kMaxMessageLength, false, false);
}

void SendGuarded(ISafeLock* safe_lock, ILoginMgr* sender, GuardCode guard, const EquipOpRequest& request,
                 int32_t lock_kind) {
    if (!safe_lock) return;
    // Without a sender the lock still gets the request, as a view of its own bytes.
    safe_lock->GuardedSend(guard, MessageId::kEquipOp, WriteToSendBuffer(sender, request), 1, lock_kind, -1);
}

std::optional<EquipOpReply> EquipOpReply::For(const HostEvent& event, std::initializer_list<EquipOpCode> codes) {
    const ByteView body = event.Body();
    // The head must be present before its fields are read; a body of exactly 3 bytes passes and
    // leaves data empty.
    if (!body.Holds(0, kHeadSize)) return std::nullopt;
    const EquipOpReply reply{body.U16(0), EquipOpCode{body.U8(2)}, body.Sub(kHeadSize)};
    if (std::find(codes.begin(), codes.end(), reply.code) == codes.end()) return std::nullopt;
    return reply;
}

}  // namespace orvandel::equipment
