#pragma once

#include "sdk/geometry.h"

namespace orvandel {

/// The part of the world that the screen shows.
class IViewport {
public:
    /// The world position of the screen's upper left corner.
    Point GetOrigin() {
        Point result;
        GetOriginInto(result);
        return result;
    }
    virtual void GetOriginInto(Point& result) = 0;
    /// Where the world is shown on the screen, and how large the world is.
    virtual void SetScreenRect(const Rect& rect) = 0;
    virtual void SetWorldRect(const Rect& rect) = 0;
    /// Centres the screen on a world position.
    virtual void LookAt(Point position) = 0;

protected:
    ~IViewport() = default;
};

}  // namespace orvandel
