#include "framework/event_map.h"

namespace orvandel {

int EventMapDesc::Subscribe(IEventDispatcher* dispatcher, int32_t module_id, IEventListener& module) const {
    if (!dispatcher) return kNoHost;
    for (const EventMapEntry& row : rows) dispatcher->AddListener(row.event, module_id, &module);
    return base_map ? base_map().Subscribe(dispatcher, module_id, module) : 0;
}

int EventMapDesc::Unsubscribe(IEventDispatcher* dispatcher, int32_t module_id) const {
    if (!dispatcher) return kNoHost;
    for (const EventMapEntry& row : rows) dispatcher->RemoveListener(row.event, module_id);
    return base_map ? base_map().Unsubscribe(dispatcher, module_id) : 0;
}

int EventMapDesc::Dispatch(IEventListener& module, const HostEvent& event) const {
    int result = kPassOn;
    for (const EventMapEntry& row : rows) {
        if (!row.event.Matches(event.id)) continue;
        result = row.handler(module, event);
        if (EndsDelivery(result)) break;
    }
    return result;
}

}  // namespace orvandel
