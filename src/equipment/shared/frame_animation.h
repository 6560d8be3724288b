#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/images.h"
#include "sdk/geometry.h"

namespace orvandel {
class IResourceModule;
class IUiControl;
}  // namespace orvandel

namespace orvandel::equipment {

/// The sounds of an animated sequence: its start, and its end after a success or a failure.
inline constexpr uint32_t kSequenceStartSound = 0xE7AD700B;
inline constexpr uint32_t kSequenceSuccessSound = 0x7A9981F0;
inline constexpr uint32_t kSequenceFailureSound = 0x88187C4C;

/// The steps of a panel's animated sequence, as the card composition and the refine play it: the request goes out in
/// the third, the reply moves it to the fifth.
enum class SequenceStep : int32_t {
    kIdle = 0,
    kCharging = 1,
    kGathering = 2,
    kSending = 3,
    kWaiting = 4,
    kResult = 5,
    kSettling = 6,
    /// The refine's alone: a breakthrough after the settling.
    kBreakthrough = 7,
};

/// Each step has its own counter.
constexpr size_t CounterOf(SequenceStep step) {
    return static_cast<size_t>(step);
}

/// Where the window of the sequence is; all zeros without one.
Rect RectOf(IUiControl* control);

/// The images of a panel's animated sequence, which moves on by one step at each call of the window's draw hook, not
/// by time. Each step of the sequence has a counter, and the frame that the step shows is its counter / 2. A counter
/// rises at every second call, the toggle being shared by all the counters: a frame lasts four calls.
class FrameAnimation {
public:
    static constexpr size_t kMaxSteps = 12;

    /// Paths that cannot be loaded leave their image missing.
    void Load(IResourceModule* display, std::initializer_list<const char*> paths);
    void Release() { images_.clear(); }

    bool Has(size_t image) const { return image < images_.size() && images_[image]; }
    int32_t FrameCount(size_t image) const { return Has(image) ? images_[image]->GetFrameCount() : 0; }

    int32_t Frame(size_t step) const { return step < kMaxSteps ? counters_[step] / 2 : 0; }
    void ResetCounter(size_t step) {
        if (step < kMaxSteps) counters_[step] = 0;
    }
    void Tick(size_t step);

    /// Draws the step's frame of the image centred in `rect`, moved by `offset`, and moves the step on. Gives false,
    /// with the counter reset, once the image's last frame has been drawn, or when the image cannot be drawn.
    bool Play(size_t step, size_t image, const Rect& rect, Point offset = {});
    /// Both draw one frame when the image has it.
    void Draw(size_t image, int32_t frame, const Rect& rect, Point offset = {}) const;
    void DrawAt(size_t image, int32_t frame, Point position) const;
    void DrawLast(size_t image, const Rect& rect) const { Draw(image, FrameCount(image) - 1, rect); }

private:
    std::vector<OwnedImage> images_;
    std::array<int32_t, kMaxSteps> counters_{};
    int32_t shared_tick_ = 0;
};

}  // namespace orvandel::equipment
