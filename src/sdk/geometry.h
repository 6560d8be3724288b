#pragma once

#include <cstdint>

namespace orvandel {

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
    constexpr Point Center() const { return {x + width / 2, y + height / 2}; }
    /// Where something of the given size starts when it is centred in the rectangle.
    constexpr Point Centered(int32_t inner_width, int32_t inner_height) const {
        return {x + (width - inner_width) / 2, y + (height - inner_height) / 2};
    }
    /// All four edges count as inside.
    constexpr bool Contains(Point point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

constexpr Point operator+(Point point, Point offset) {
    return {point.x + offset.x, point.y + offset.y};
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
