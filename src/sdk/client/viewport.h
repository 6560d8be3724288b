#pragma once

#include "sdk/geometry.h"

namespace orvandel {

/// The part of the world that the screen shows.
class IViewport {
public:
    /// The world position of the screen's upper left corner.
    virtual Point GetOrigin() = 0;

protected:
    ~IViewport() = default;
};

}  // namespace orvandel
