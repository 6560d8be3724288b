#pragma once

#include "sdk/plain_types.h"

namespace orvandel {
namespace geometry_detail {

/// Coordinates come from the client's records and may take any value, so their sums are worked out wide and held
/// at the edge of the screen's range rather than wrapped to its other side.
constexpr int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

}  // namespace geometry_detail

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Point&) const = default;
};

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr Point Origin() const { return {x, y}; }
    constexpr Point Center() const {
        using geometry_detail::Clamped;
        return {Clamped(int64_t{x} + width / 2), Clamped(int64_t{y} + height / 2)};
    }
    /// Where something of the given size starts when it is centred in the rectangle.
    constexpr Point Centered(int32_t inner_width, int32_t inner_height) const {
        using geometry_detail::Clamped;
        return {Clamped(int64_t{x} + (int64_t{width} - inner_width) / 2),
                Clamped(int64_t{y} + (int64_t{height} - inner_height) / 2)};
    }
    /// All four edges count as inside.
    constexpr bool Contains(Point point) const {
        return point.x >= x && point.x <= int64_t{x} + width && point.y >= y && point.y <= int64_t{y} + height;
    }
};

constexpr Point operator+(Point point, Point offset) {
    using geometry_detail::Clamped;
    return {Clamped(int64_t{point.x} + offset.x), Clamped(int64_t{point.y} + offset.y)};
}

/// 0xAARRGGBB.
using Color = uint32_t;

namespace colors {

/// As a tint, it leaves an image as it is.
inline constexpr Color kWhite = 0xFFFFFFFF;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kRed = 0xFFFF0000;

}  // namespace colors
}  // namespace orvandel
