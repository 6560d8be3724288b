#pragma once

#include <concepts>

#include "sdk/bytes.h"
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

}  // namespace orvandel
