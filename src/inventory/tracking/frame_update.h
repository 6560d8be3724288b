#pragma once

#include <cstdint>

namespace orvandel::inventory {

class CellEffects;
class TimedItemList;
struct HubState;
struct Services;

/// What the hub does in every frame.
class FrameUpdate {
public:
    FrameUpdate(const Services& services, HubState& state, CellEffects& effects, TimedItemList& timed_items)
        : services_(services), state_(state), effects_(effects), timed_items_(timed_items) {}

    void Run(int32_t elapsed_ms);

private:
    void ResetDropsWhileMoving(int32_t elapsed_ms);
    /// False for a frame that only starts the server's clock.
    bool ReadServerClock();

    const Services& services_;
    HubState& state_;
    CellEffects& effects_;
    TimedItemList& timed_items_;
    int64_t since_move_check_ms_ = 0;
    /// Wraps, and is 0 before the first frame.
    int32_t last_server_microseconds_ = 0;
};

}  // namespace orvandel::inventory
