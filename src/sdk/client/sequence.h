#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The pixels of a frame, which only the render device can read.
using FrameImage = const void*;

struct SequenceFrame {
    int32_t origin_x = 0;
    int32_t origin_y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t reserved = 0;
    FrameImage image = nullptr;
};

/// The frames of an icon or of an actor's animation, which the engine loads when they are needed.
class ISequence {
public:
    /// As a time: the engine's current one.
    static constexpr double kNow = -1.0;

    /// False while the frames are not loaded.
    virtual bool Update(double time) = 0;
    /// Loads the frames.
    virtual void Prepare() = 0;
    /// Keeps the frames from being unloaded.
    virtual void MarkUsed(double time) = 0;

    virtual int32_t GetFrameCount() = 0;
    /// Milliseconds.
    virtual int32_t GetFrameDuration(int32_t frame) = 0;
    /// Null when there is no such frame.
    virtual const SequenceFrame* GetFrame(int32_t frame, int32_t direction = 0) = 0;

protected:
    ~ISequence() = default;
};

}  // namespace orvandel
