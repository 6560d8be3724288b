#pragma once

#include <array>
#include <cstdint>

#include "framework/images.h"
#include "sdk/geometry.h"

namespace orvandel {
class IResourceModule;
}

namespace orvandel::inventory {

/// Draws a cooldown over a 36 x 36 icon: the cover that a clockwise sweep clears, the glowing band behind its edge, the
/// countdown, and the flash when it ends. It computes its tables once; drawing allocates nothing.
class CooldownOverlay {
public:
    /// How long the flash lasts.
    static constexpr int32_t kFlashMs = 800;

    CooldownOverlay();

    void CreateImages(IResourceModule* display);
    void ReleaseImages();

    void DrawSweep(IResourceModule* display, const Rect& rect, float fraction, float step) const;
    void DrawDigits(float seconds, const Rect& rect) const;
    /// `elapsed_ms` since the cooldown ended.
    void DrawFlash(const Rect& rect, int32_t elapsed_ms) const;

private:
    enum Image : size_t {
        kQuadrantMask,
        kSweepMask,
        kFinishFlash,
        kBlinkDigit,
        kDigit,
        kMinuteMark,
        kHourMark,
        kDayMark,
        kImageCount,
    };
    static constexpr int kCirclePoints = 300;

    IImage* Get(Image image) const { return images_[image].get(); }
    void DrawBand(IResourceModule& display, Point centre, float swept, float band, int first, int end) const;
    void DrawValueWithMark(int32_t value, IImage& mark, const Rect& rect) const;

    std::array<OwnedImage, kImageCount> images_;
    /// The band's points, from 3 o'clock in the order that it draws them, and where each lies on the sweep's turn.
    std::array<Point, kCirclePoints> circle_;
    std::array<float, kCirclePoints> turn_angles_;
    /// The points begin a quarter into the turn, so their angles rise, fall to zero once, here, and rise again.
    int turn_start_ = 0;
};

}  // namespace orvandel::inventory
