/*
 * Packs a message id and body into one buffer and describes that buffer as a host event.
 */
#include "host/server_message.h"

#include "sdk/ids/events.h"

namespace orvandel::host {
namespace {

constexpr size_t kHeaderSize = 6;

}  // namespace

ServerMessage::ServerMessage(int32_t id, ByteView body) : id_(id), bytes_(kHeaderSize + body.size()) {
    // The size field counts the header too: a 10-byte body stores 16, then the id, then the body.
    ByteWriter({bytes_.data(), bytes_.size()}).Put32(static_cast<int64_t>(bytes_.size())).Put16(id).PutBytes(body);
}

HostEvent ServerMessage::Event() const {
    return {.body_size = static_cast<uint32_t>(bytes_.size() - kHeaderSize),
            .id = {events::kServerMessageType, id_},
            .p1 = bytes_.data(),
            .p2 = bytes_.data() + kHeaderSize};
}

}  // namespace orvandel::host
