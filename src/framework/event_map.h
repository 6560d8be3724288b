#pragma once

#include <span>

#include "sdk/client/kernel.h"
#include "sdk/event.h"

namespace orvandel {

/// One row of an event map. `TModule::On` makes it.
struct EventMapEntry {
    EventId event;
    int (*handler)(IEventListener& module, const HostEvent& event);
};

/// The event map of a module class.
struct EventMapDesc {
    std::span<const EventMapEntry> rows;
    /// The map that this one extends. Its rows are subscribed too, but not dispatched.
    EventMapDesc (*base_map)() = nullptr;

    /// Both give -1 without a dispatcher, else 0.
    int Subscribe(IEventDispatcher* dispatcher, int32_t module_id, IEventListener& module) const;
    int Unsubscribe(IEventDispatcher* dispatcher, int32_t module_id) const;

    /// Runs the matching rows in order, until one ends the delivery. Gives the last handler's result, or 0.
    int Dispatch(IEventListener& module, const HostEvent& event) const;
};

}  // namespace orvandel
