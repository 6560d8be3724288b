#pragma once

#include "sdk/geometry.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// Virtual-key codes. A digit's or a letter's is its upper-case character.
namespace virtual_keys {

inline constexpr int32_t kShift = 16;
inline constexpr int32_t kCtrl = 17;
inline constexpr int32_t kAlt = 18;

/// F1 to F12.
constexpr int32_t Function(int32_t number) {
    return 0x6F + number;
}

}  // namespace virtual_keys

/// The keyboard and the mouse.
class IInputState {
public:
    virtual bool IsKeyDown(int32_t virtual_key) = 0;
    virtual bool IsButtonDown() = 0;
    Point GetCursorPos() {
        Point result;
        GetCursorPosInto(result);
        return result;
    }
    virtual void GetCursorPosInto(Point& result) = 0;

protected:
    ~IInputState() = default;
};

/// Where the pointer is, for what follows it.
class ICursorService {
public:
    /// Where a tooltip at the pointer belongs.
    Point GetTooltipPosition() {
        Point result;
        GetTooltipPositionInto(result);
        return result;
    }
    virtual void GetTooltipPositionInto(Point& result) = 0;

protected:
    ~ICursorService() = default;
};

}  // namespace orvandel
