#pragma once

#include <cstdint>
#include <optional>

#include "sdk/client/sequence.h"

namespace orvandel {

/// The frame that is due `elapsed_ms` after an animation began; nothing once it has run out.
inline std::optional<int32_t> FrameDueAfter(ISequence& animation, int32_t elapsed_ms) {
    int64_t frame_end = 0;
    for (int32_t frame = 0; frame < animation.GetFrameCount(); ++frame) {
        frame_end += animation.GetFrameDuration(frame);
        if (frame_end > elapsed_ms) return frame;
    }
    return std::nullopt;
}

}  // namespace orvandel
