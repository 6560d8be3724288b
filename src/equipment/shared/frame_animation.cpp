/*
 * Plays image sequences frame by frame, driven by draw calls. Play draws the current frame, then
 * either ticks the step's counter or resets it at the end.
 */
#include "equipment/shared/frame_animation.h"

#include "sdk/client/ui_control.h"

namespace orvandel::equipment {

Rect RectOf(IUiControl* control) {
    return control ? control->GetRect() : Rect();
}

void FrameAnimation::Load(IResourceModule* display, std::initializer_list<const char*> paths) {
    images_.clear();
    // An image's index is its place in `paths`; a failed load still takes its place, so later
    // indices do not shift.
    for (const char* path : paths) images_.push_back(CreateImage(display, path));
}

void FrameAnimation::Tick(size_t step) {
    if (++shared_tick_ <= 1) return;
    if (step < kMaxSteps) ++counters_[step];
    shared_tick_ = 0;
}

bool FrameAnimation::Play(size_t step, size_t image, const Rect& rect, Point offset) {
    const int32_t frame = Frame(step);
    if (!Has(image) || frame < 0 || frame >= FrameCount(image)) {
        ResetCounter(step);
        return false;
    }
    Draw(image, frame, rect, offset);
    // The last frame is drawn for one call only: with three frames and a fresh toggle, calls 1 to
    // 4 show frame 0, 5 to 8 frame 1, and call 9 draws frame 2 and gives false.
    if (frame + 1 < FrameCount(image)) {
        Tick(step);
        return true;
    }
    ResetCounter(step);
    return false;
}

void FrameAnimation::Draw(size_t image, int32_t frame, const Rect& rect, Point offset) const {
    // Also catches DrawLast on a missing image, whose frame is 0 - 1 = -1.
    if (!Has(image) || frame < 0 || frame >= FrameCount(image)) return;
    IImage& picture = *images_[image];
    const Point at = CenteredIn(rect, picture);
    picture.Draw(at + offset, frame);
}

void FrameAnimation::DrawAt(size_t image, int32_t frame, Point position) const {
    if (Has(image) && frame >= 0 && frame < FrameCount(image)) images_[image]->Draw(position, frame);
}

}  // namespace orvandel::equipment
