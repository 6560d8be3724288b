#pragma once

#include "sdk/geometry.h"

namespace orvandel {

/// The game's window on the screen.
class IWindowService {
public:
    virtual Rect GetWindowRect() = 0;

protected:
    ~IWindowService() = default;
};

}  // namespace orvandel
