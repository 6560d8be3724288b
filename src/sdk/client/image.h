#pragma once

#include "sdk/geometry.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// How a frame is put on the screen.
enum class DrawMode : int32_t { kNormal = 0, kPressed = 2, kGlow = 16, kScaled = 1280 };

/// A picture of one or more frames, made by Coffer2. Whoever created it releases it.
class IImage {
public:
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual int32_t GetFrameCount() = 0;

    virtual void Draw(Point position, int32_t frame = 0) = 0;
    virtual void DrawFrame(Point position, int32_t frame, DrawMode mode, Color tint) = 0;

    /// These hold for every later drawing. The centre is a point within the image.
    virtual void SetRotation(float degrees) = 0;
    virtual void SetRotationCenter(Point center) = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual void ResetScale(float scale = 1.0F) = 0;

    virtual void Release() = 0;

protected:
    ~IImage() = default;
};

}  // namespace orvandel
