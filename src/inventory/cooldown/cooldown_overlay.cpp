/*
 * Draws a cooldown over an icon from images made by CreateImages and two tables that the
 * constructor fills. DrawSweep darkens the quarters still to be swept, draws the rotated edge mask
 * in the quarter being crossed, and has DrawBand add a fading glow behind the edge. DrawDigits
 * picks a unit for the time left and hands minutes, hours and days to DrawValueWithMark, while
 * DrawFlash plays the closing animation. The Draw methods return without drawing when an image
 * they ask for is null, so they may run before CreateImages or after ReleaseImages.
 */
#include "inventory/cooldown/cooldown_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "sdk/client/image.h"
#include "sdk/client/resource_module.h"

namespace orvandel::inventory {
namespace {

constexpr float kTwoPi = 6.283185F;
constexpr float kPi = 3.1415925F;
constexpr float kHalfPi = 1.5707963F;
constexpr float kThreeHalvesPi = 4.712389F;
constexpr float kPointStep = 0.02094395F;
constexpr int32_t kQuarter = 18;
constexpr int32_t kBandClip = 32;
// Longer than the 25 or so pixels from the centre of a 36-pixel cell to its corner, so the clip
// and not the circle shapes the band's outer edge.
constexpr int32_t kCircleRadius = 40;
constexpr Color kOpaque = 0xFFFFFFFF;
constexpr Color kBandColour = 0x00FFFFFF;

/// Relative to the cell, clockwise from 12 o'clock.
constexpr Point kQuarters[] = {{18, 0}, {18, 18}, {0, 18}, {0, 0}};

// Indexed by CooldownOverlay::Image, so both must keep the same order and length.
constexpr HiddenText kImagePaths[] = {
    "Data\\UI\\CoolDown\\quadrant.png"_hidden, "Data\\UI\\CoolDown\\sweep.png"_hidden,
    "Data\\UI\\CoolDown\\finish.ani"_hidden,   "Data\\UI\\CoolDown\\blink_digits.png"_hidden,
    "Data\\UI\\CoolDown\\digits.png"_hidden,   "Data\\UI\\CoolDown\\minute.png"_hidden,
    "Data\\UI\\CoolDown\\hour.png"_hidden,     "Data\\UI\\CoolDown\\day.png"_hidden,
};

Point CentreOf(const Rect& rect) {
    return rect.Center();
}

/// The place at that distance from the centre, worked out wide and held within the coordinate range.
Point FromCentre(Point centre, int64_t dx, int64_t dy) {
    return {Saturate<int32_t>(centre.x + dx), Saturate<int32_t>(centre.y + dy)};
}

// Rounds up for the positive values it gets: 61 by 60 gives 2, 120 by 60 stays 2. Adding after the
// division cannot overflow near the top of the range.
int32_t CeilDiv(int32_t value, int32_t by) {
    return value / by + (value % by != 0 ? 1 : 0);
}

/// Where the band's point `index` lies on the sweep's turn, clockwise from 12 o'clock.
float TurnAngleOf(int index) {
    const float from_east = static_cast<float>(index) * kPointStep;
    // Mirrors the angle about the diagonal, which the next steps turn into one from 12 o'clock:
    // point 0 (3 o'clock) comes out as half pi, point 150 (9 o'clock) as three halves pi.
    const float mirrored = from_east >= 0 && from_east < kHalfPi ? kHalfPi - from_east : kTwoPi - from_east + kHalfPi;
    const float angle = kTwoPi - mirrored - kPi;
    return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

CooldownOverlay::CooldownOverlay() {
    for (int index = 0; index < kCirclePoints; ++index) {
        const double angle = index * 2 * 3.1415925 / kCirclePoints;
        circle_[index] = {static_cast<int32_t>(std::cos(angle) * kCircleRadius),
                          static_cast<int32_t>(std::sin(angle) * kCircleRadius)};
        turn_angles_[index] = TurnAngleOf(index);
    }
    // The first angle smaller than the one before it marks where the turn passes 12 o'clock, about
    // three quarters through the table. DrawBand can then search two rising stretches.
    turn_start_ = static_cast<int>(std::ranges::is_sorted_until(turn_angles_) - turn_angles_.begin());
}

void CooldownOverlay::CreateImages(IResourceModule* display) {
    for (size_t index = 0; index < kImageCount; ++index) images_[index] = CreateImage(display, kImagePaths[index]);
}

void CooldownOverlay::ReleaseImages() {
    for (OwnedImage& image : images_) image.reset();
}

void CooldownOverlay::DrawSweep(IResourceModule* display, const Rect& rect, float fraction, float step) const {
    IImage* quadrant = Get(kQuadrantMask);
    IImage* sweep = Get(kSweepMask);
    if (!quadrant || !sweep) return;
    const float swept = fraction * kTwoPi;
    // Counts down with each covered quarter, so that it ends as the number of the quarter the edge
    // is in. At fraction 0.3 the edge stands at 108 degrees: the two left quarters are covered, 2
    // remains, and kQuarters[1], the lower right, is the crossing one.
    int quarter = 4;
    const auto cover = [&](Point offset) {
        quadrant->DrawFrame(rect.Origin() + offset, 0, DrawMode::kNormal, kOpaque);
        --quarter;
    };
    if (swept < kThreeHalvesPi) cover(kQuarters[3]);
    if (swept < kPi) cover(kQuarters[2]);
    if (swept < kHalfPi) cover(kQuarters[1]);

    const Point centre = CentreOf(rect);
    const Point crossing = kQuarters[quarter - 1];
    const Point clip = rect.Origin() + crossing;
    // Keeps the rotated mask inside the crossing quarter; otherwise it would spill over quarters
    // that are already cleared or covered. Each push needs its pop before the method returns.
    if (display) display->PushClip({clip.x, clip.y, kQuarter, kQuarter});
    sweep->SetRotationCenter({sweep->GetWidth() / 2, sweep->GetHeight() / 2});
    sweep->SetRotation(fraction * 360);
    sweep->DrawFrame(centre, 0, DrawMode::kNormal, kOpaque);
    // The image is kept between draws, so its rotation and centre are put back to zero.
    sweep->SetRotation(0);
    sweep->SetRotationCenter({0, 0});
    if (display) display->PopClip();

    if (!display) return;
    const float band = step * 5 * 0.5F;
    display->PushClip({rect.x, rect.y, kBandClip, kBandClip});
    // A band that is not positive reaches no point, and one that is not a number must not reach any.
    if (band > 0) {
        // Two calls, because DrawBand needs angles that rise from `first` to `end`, and a stretch
        // that is not empty.
        DrawBand(*display, centre, swept, band, 0, turn_start_);
        DrawBand(*display, centre, swept, band, turn_start_, kCirclePoints);
    }
    display->PopClip();
}

/// Draws the points from `first` to `end` that lie behind the sweep's edge by no more than the band, fading away from
/// the edge. Their angles rise, so those points are one stretch of them.
void CooldownOverlay::DrawBand(IResourceModule& display, Point centre, float swept, float band, int first,
                               int end) const {
    const float* const angles = turn_angles_.data();
    const float* const run = angles + first;
    // Below zero just after the start, where the band simply stops at 12 o'clock and does not wrap
    // to the end of the turn.
    const float far_side = swept - band;
    // Most bands are narrow: they lie in one of the stretches, and reach a few points back from the edge.
    if (*run > swept || angles[end - 1] < far_side) return;
    const float* const to = std::partition_point(run, angles + end, [&](float angle) { return !(angle > swept); });
    const float* from = to;
    while (from != run && !(from[-1] < far_side)) --from;
    for (const float* angle = from; angle != to; ++angle) {
        // The alpha runs from 100 at the edge to 0 at the far side: with a band of 0.1, a point
        // 0.05 behind the edge gets 50.
        const Point point = circle_[angle - angles];
        // Only a caller's number out of every range takes the alpha past what it holds.
        const auto alpha = static_cast<uint32_t>(Saturate<int32_t>((band - (swept - *angle)) * 100 / band));
        display.DrawLine(centre, centre + point, alpha << 24 | kBandColour);
    }
}

void CooldownOverlay::DrawDigits(float seconds, const Rect& rect) const {
    IImage* digit = Get(kDigit);
    IImage* blink = Get(kBlinkDigit);
    // Checks the marks even when the count needs none, since DrawValueWithMark uses the digit and
    // mark without a test.
    if (!digit || !blink || !Get(kMinuteMark) || !Get(kHourMark) || !Get(kDayMark)) return;
    int32_t count = Saturate<int32_t>(static_cast<double>(seconds));
    // Rounds up, so 4.2 shows 5 and zero appears only once the time is over. The second test keeps
    // the increment from overflowing.
    if (static_cast<float>(count) < seconds && count < std::numeric_limits<int32_t>::max()) ++count;
    if (count <= 0) return;
    const Point centre = CentreOf(rect);
    const int32_t inset = (digit->GetWidth() - 10) / 2;
    const int32_t height = digit->GetHeight();

    if (count < 10) {
        // The second half of each second uses the other digit: 4.7 shows a plain 5, 4.2 a blinking
        // one.
        IImage* shown = static_cast<float>(count) - seconds > 0.5F ? blink : digit;
        shown->Draw(FromCentre(centre, -(blink->GetWidth() / 2), -(blink->GetHeight() / 2)), count);
    } else if (count <= 60) {
        const int32_t digits[] = {count / 10, count % 10};
        for (int32_t k = 0; k < 2; ++k) {
            // The glyph is taken as the middle 10 pixels of its frame. With a frame 20 wide, inset
            // is 5 and the frames start at -16 and -4, which puts the glyphs at -11 and 1, even
            // about the centre.
            digit->Draw(FromCentre(centre, int64_t{12} * k - inset - 11, -(height / 2)), digits[k]);
        }
    } else if (count <= 3600) {
        // The limits belong to the smaller unit: 60 still shows as seconds and 61 as 2 minutes;
        // 3600 is 60 minutes and 3601 is 2 hours.
        DrawValueWithMark(CeilDiv(count, 60), *Get(kMinuteMark), rect);
    } else if (count <= 86400) {
        DrawValueWithMark(CeilDiv(count, 3600), *Get(kHourMark), rect);
    } else {
        DrawValueWithMark(CeilDiv(count, 86400), *Get(kDayMark), rect);
    }
}

void CooldownOverlay::DrawValueWithMark(int32_t value, IImage& mark, const Rect& rect) const {
    IImage& digit = *Get(kDigit);
    const Point centre = CentreOf(rect);
    const int32_t inset = (digit.GetWidth() - 10) / 2;
    const int32_t height = digit.GetHeight();
    // Lines up the mark's bottom edge with that of the digits.
    const int64_t mark_dy = int64_t{height / 2} - mark.GetHeight();
    if (value < 10) {
        const int32_t half = (mark.GetWidth() + 12) / 2;
        digit.Draw(FromCentre(centre, -int64_t{half} - inset, -(height / 2)), value);
        mark.Draw(FromCentre(centre, int64_t{12} - half, mark_dy), 0);
        return;
    }
    int32_t digits[10];
    int32_t count = 0;
    // Collects the lowest digit first, so the drawing loop reads the array backwards. Ten places
    // hold any int32_t.
    for (int32_t rest = value; rest > 0 && count < 10; rest /= 10) digits[count++] = rest % 10;
    // With 25 and a mark 14 wide the total is 34: the glyphs start at -17 and -7, the mark at 3.
    const int32_t total = 10 * count + mark.GetWidth();
    for (int32_t k = 0; k < count; ++k) {
        digit.Draw(FromCentre(centre, int64_t{10} * k - total / 2 - inset, -(height / 2)), digits[count - 1 - k]);
    }
    mark.Draw(FromCentre(centre, int64_t{10} * count - total / 2, mark_dy), 0);
}

void CooldownOverlay::DrawFlash(const Rect& rect, int32_t elapsed_ms) const {
    IImage* flash = Get(kFinishFlash);
    if (!flash) return;
    const Point centre = CentreOf(rect);
    // Multiplies first to keep the fraction: 16 frames at 400 ms give frame 8. `elapsed_ms` must
    // stay below kFlashMs, as at 800 the result equals the frame count.
    const int32_t frame = flash->GetFrameCount() * elapsed_ms / kFlashMs;
    flash->DrawFrame(FromCentre(centre, -(flash->GetWidth() / 2), -(flash->GetHeight() / 2)), frame, DrawMode::kGlow,
                     kOpaque);
}

}  // namespace orvandel::inventory
