/*
 * Cuts whole frames from the front of the received bytes; a frame that is incomplete or has an
 * impossible length uses up nothing.
 */
#include "game/download/frames.h"

#include <cstring>

namespace orvandel::game {

std::optional<IncomingFrame> FrameReader::Next() {
    const ByteView rest = received_.Sub(used_);
    if (broken_ || rest.size() < kFrameHeaderSize) return std::nullopt;
    const int32_t length = rest.I32(4);
    // This test comes before the one for a whole payload, so a bad length shows from the header
    // alone.
    if (length < 0 || length > kMaxIncomingLength) {
        broken_ = true;
        return std::nullopt;
    }
    if (rest.size() < kFrameHeaderSize + static_cast<size_t>(length)) return std::nullopt;
    IncomingFrame frame;
    frame.id = static_cast<FrameId>(rest.I32(0));
    frame.length = length;
    std::memcpy(frame.payload, rest.data() + kFrameHeaderSize, static_cast<size_t>(length));
    used_ += kFrameHeaderSize + static_cast<size_t>(length);
    return frame;
}

}  // namespace orvandel::game
