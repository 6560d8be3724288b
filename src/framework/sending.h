#pragma once

#include <array>
#include <concepts>

#include "framework/player.h"
#include "sdk/bytes.h"
#include "sdk/client/network.h"
#include "sdk/modules/login_mgr.h"

// The usual way to the server. Each gives false when there is no sender or the message did not leave.
namespace orvandel {

/// Sends the send buffer as it stands.
inline bool SendToServer(ILoginMgr* sender, MessageId id) {
    return sender && sender->SendMessage(id, kMaxMessageLength, false, false) >= 0;
}

/// `SendToServer(sender, id, [&](ByteWriter& body) { body.Put8(kind).Put32(value); });`
template <std::invocable<ByteWriter&> WriteBody>
bool SendToServer(ILoginMgr* sender, MessageId id, WriteBody&& write_body) {
    if (!sender) return false;
    ByteWriter body(sender->GetSendBuffer());
    write_body(body);
    return SendToServer(sender, id);
}

inline bool SendToServer(ILoginMgr* sender, MessageId id, ByteView body) {
    return SendToServer(sender, id, [&](ByteWriter& writer) { writer.PutBytes(body); });
}

/// Writes the body into the sender's buffer and leaves it to the player's item lock, which decides whether and when it
/// goes out. False without the sender or the lock, or when the lock refuses.
template <std::invocable<ByteWriter&> WriteBody>
bool SendGuarded(ILoginMgr* sender, ISafeLock* lock, GuardCode guard, MessageId id, int32_t lock_kind,
                 WriteBody&& write_body) {
    if (!sender || !lock) return false;
    const WritableBytes buffer = sender->GetSendBuffer();
    ByteWriter body(buffer);
    write_body(body);
    return lock->GuardedSend(guard, id, buffer, 1, lock_kind, -1) != 0;
}

/// Sends a record of the buffer's size, zero but for the body, on the engine's first connection and with the server's
/// time (0 without the clock). For the messages that must not touch the shared buffer.
template <std::invocable<ByteWriter&> WriteBody>
bool SendDirect(INetEngine* net, ISync* clock, MessageId id, WriteBody&& write_body) {
    if (!net) return false;
    std::array<uint8_t, kSendBufferSize> record{};
    ByteWriter body(WritableBytes(record.data(), record.size()));
    write_body(body);
    const Packet packet{id, ByteView(record.data(), record.size()), kMaxMessageLength, ServerNow(clock)};
    return net->SendPacket(0, packet) >= 0;
}

}  // namespace orvandel
