#pragma once

#include "sdk/event.h"

namespace orvandel::events {

// The life of the modules.

/// Every module exists: bind now.
inline constexpr EventId kAllModulesCreated{2, 1};
inline constexpr EventId kModuleShutdown{2, 4};

/// The subtype is the message id, and the body lies behind p2.
inline constexpr int32_t kServerMessageType = 2700;

/// p1 source container, p2 source slot, p3 target container, p4 target slot. Delivered at once even when posted.
inline constexpr EventId kItemMoved{3300, 20};

/// The player's item lock has changed state. Reaches every listener, whatever their results.
inline constexpr EventId kSafeLockState{5400, 2};

/// Whether parameter 1 to 5 of an event is a pointer.
constexpr bool IsPointerParameter(EventId event, int parameter) {
    return event.type == kServerMessageType && parameter <= 2;
}

}  // namespace orvandel::events
