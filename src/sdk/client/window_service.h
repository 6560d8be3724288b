#pragma once

#include "sdk/geometry.h"

namespace orvandel {

/// The game's window on the screen.
class IWindowService {
public:
    Rect GetWindowRect() {
        Rect result;
        GetWindowRectInto(result);
        return result;
    }
    virtual void GetWindowRectInto(Rect& result) = 0;

protected:
    ~IWindowService() = default;
};

}  // namespace orvandel
