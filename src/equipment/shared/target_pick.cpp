#include "equipment/shared/target_pick.h"

#include <cmath>

#include "sdk/client/hook_records.h"
#include "sdk/event.h"
#include "sdk/modules/haversack.h"

namespace orvandel::equipment {

Point MovedTo(const HostEvent& moved) {
    const uint32_t position = moved.p2.Uint();
    return {static_cast<int32_t>(position & 0xFFFF), static_cast<int32_t>(position >> 16)};
}

int64_t WholeDistance(Point a, Point b) {
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

bool WalkAwayRule::IsTooFar(const HostEvent& moved) {
    const Point position = MovedTo(moved);
    if (!reference_) {
        reference_ = position;
        return false;
    }
    return WholeDistance(*reference_, position) > kMaxDistance;
}

int TargetPick::OnCursorQuery(CursorRecord& record) const {
    if (!waiting_) return kPassOn;
    record.chosen = 1;
    services_.ui.SetCursorMode(cursor_);
    return kHandled;
}

bool TargetPick::PressHitsItem(const CellRecord& record) const {
    return waiting_ && services_.hub && services_.hub->GetItemInCell(record.cell.container, record.cell.slot);
}

int TargetPick::OnPress(const CellRecord& record) const {
    if (!PressHitsItem(record)) return kPassOn;
    services_.ui.ResetCursor();
    return kHandled;
}

int TargetPick::OnPick(const CellRecord& record) const {
    if (PressHitsItem(record)) services_.ui.ResetCursor();
    return kPassOn;
}

int TargetPick::OnPlayerMoved(const HostEvent& moved) {
    // The point is taken from the first movement, whether or not a pick waits.
    const bool too_far = walk_away_.IsTooFar(moved);
    if (!waiting_ || !too_far) return kPassOn;
    services_.ui.InvokeByName(cursor_);
    return kHandled;
}

}  // namespace orvandel::equipment
