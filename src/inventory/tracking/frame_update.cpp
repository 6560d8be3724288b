/*
 * Runs the hub's work for one frame in a fixed order: the drop reset, the server clock, then the
 * targeting cursor, the timed items and the item system. The clock acts as a gate, so the frame
 * that takes its first reading does the drop reset alone. Without a sync service the gate is open.
 */
#include "inventory/tracking/frame_update.h"

#include <utility>

#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/drawing/cell_effects.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/tracking/timed_items.h"
#include "sdk/client/item_system.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kMoveCheckIntervalMs = 200;
constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

}  // namespace

void FrameUpdate::Run(int32_t elapsed_ms) {
    ResetDropsWhileMoving(elapsed_ms);
    if (!ReadServerClock()) return;
    if (state_.ground_use.IsPending()) effects_.AdvanceTargetingCursor(elapsed_ms);
    timed_items_.Tick(elapsed_ms);
    if (services_.item_system) services_.item_system->Update(elapsed_ms);
}

void FrameUpdate::ResetDropsWhileMoving(int32_t elapsed_ms) {
    since_move_check_ms_ = SaturatingSum(since_move_check_ms_, elapsed_ms);
    // Time past the interval is dropped, not carried over: with 16 ms frames the check runs at 208
    // ms, in the 13th.
    if (since_move_check_ms_ <= kMoveCheckIntervalMs) return;
    since_move_check_ms_ = 0;
    IActorStateSet* states = LocalPlayerStates(services_.actors);
    if (states && states->HasState(PlayerState::kMoving)) state_.drop_cursor = HubState::kNoDropYet;
}

bool FrameUpdate::ReadServerClock() {
    if (!services_.sync) return true;
    const ServerTime now = services_.sync->GetTime();
    return std::exchange(last_server_microseconds_, Wrap32(now.seconds * kMicrosecondsPerSecond + now.microseconds)) !=
           0;
}

}  // namespace orvandel::inventory
