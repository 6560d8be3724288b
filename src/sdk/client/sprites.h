#pragma once

#include "sdk/geometry.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// A picture that plays by itself, such as the frame around a chosen cell.
class ISprite {
public:
    /// A value that the sprite's own animation reads.
    virtual void SetParam(int32_t value) = 0;
    virtual void Draw(Point position) = 0;
    virtual void Release() = 0;

protected:
    ~ISprite() = default;
};

/// Makes sprites from the client's files.
class ISpriteService {
public:
    /// Null when the file cannot be read. `color` is red, green, blue and alpha, from the lowest byte up.
    virtual ISprite* CreateSprite(const char* path, Color color, int32_t scale, int32_t layer, int32_t loops) = 0;

protected:
    ~ISpriteService() = default;
};

/// Where a frame is drawn over a cell, relative to the cell.
class IFrameOffset {
public:
    Point GetFrameOffset() {
        Point result;
        GetFrameOffsetInto(result);
        return result;
    }
    virtual void GetFrameOffsetInto(Point& result) = 0;

protected:
    ~IFrameOffset() = default;
};

}  // namespace orvandel
