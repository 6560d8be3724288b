/*
 * Delivers events in two stages: interceptors see an event first and may end it, then the
 * listeners get it in ascending order of module id. Send works at once, while Post and Defer fill
 * one queue. Each Send opens a CallScope, and the queue is emptied only when the outermost scope
 * closes, so posted work runs after the call that raised it.
 */
#include "host/dispatcher.h"

#include <algorithm>
#include <array>

#include "framework/format.h"
#include "sdk/ids/events.h"

namespace orvandel::host {

void Dispatcher::AddListener(EventId event, int32_t module_id, IEventListener* listener) {
    Listener& entry = listeners_[module_id];
    entry.listener = listener;
    // An event added twice is stored twice and needs two removals, yet a delivery still calls the
    // listener once.
    entry.events.push_back(event);
}

void Dispatcher::RemoveListener(EventId event, int32_t module_id) {
    const auto entry = listeners_.find(module_id);
    if (entry == listeners_.end()) return;
    std::vector<EventId>& events = entry->second.events;
    if (const auto found = std::ranges::find(events, event); found != events.end()) events.erase(found);
    if (events.empty()) listeners_.erase(entry);
}

std::vector<EventId> Dispatcher::Subscriptions() const {
    std::vector<EventId> events;
    for (const auto& [module_id, entry] : listeners_) {
        for (const EventId event : entry.events) {
            if (std::ranges::find(events, event) == events.end()) events.push_back(event);
        }
    }
    return events;
}

void Dispatcher::Observe(EventId event, std::function<void(const HostEvent&)> observer) {
    Intercept(event, [observer = std::move(observer)](const HostEvent& seen) {
        observer(seen);
        // Whatever the observer does, the event goes on to the modules.
        return kPassOn;
    });
}

void Dispatcher::Intercept(EventId event, std::function<int(const HostEvent&)> handler) {
    interceptors_.push_back({event, std::move(handler)});
}

void Dispatcher::Answer(EventId event, int32_t target, std::function<void(const HostEvent&)> answerer) {
    const auto handler = [answerer = std::move(answerer)](const HostEvent& seen) {
        answerer(seen);
        return kPassOn;
    };
    interceptors_.push_back({event, handler, target});
}

int Dispatcher::Send(const HostEvent& event, int32_t target) {
    const CallScope call(*this);
    // The interceptors are in a list, so a handler may append another without upsetting this loop.
    for (const Interceptor& interceptor : interceptors_) {
        if (!interceptor.event.Matches(event.id)) continue;
        // An interceptor with a target of 5 sees Send(event, 5) but not a broadcast.
        if (interceptor.target != kEveryListener && interceptor.target != target) continue;
        if (const int result = interceptor.handler(event); EndsDelivery(result)) return result;
    }

    int outcome = kPassOn;
    const auto matches = [&](EventId wanted) { return wanted.Matches(event.id); };
    // A handler may add or remove listeners, so the next one is looked up afresh.
    for (auto entry = listeners_.begin(); entry != listeners_.end();) {
        // Copied before the call, because the handler may remove its own entry.
        const int32_t module_id = entry->first;
        if ((target == kEveryListener || target == module_id) && std::ranges::any_of(entry->second.events, matches)) {
            const int result = entry->second.listener->OnEvent(&event);
            if (EndsDelivery(result)) outcome = result;
            // Both card panels claim this event, and both need it.
            if (EndsDelivery(result) && event.id != events::kSafeLockState) break;
        }
        // Goes by id rather than by iterator: with listeners 3, 7 and 9, if 3 removes 7 during its
        // call, the next is 9. A listener added meanwhile under a higher id is reached too.
        entry = listeners_.upper_bound(module_id);
    }
    return outcome;
}

void Dispatcher::Post(const HostEvent& event, int32_t target) {
    // The event is captured by value, as the caller's may be gone when the queue runs.
    Defer([this, event, target] { Send(event, target); });
}

void Dispatcher::Defer(std::function<void()> work) {
    queue_.push_back(std::move(work));
}

void Dispatcher::LeaveCall() {
    // Work that sends an event raises the depth to 2, so the inner scope leaves the queue alone.
    // What that work posts joins the end and is run by this same loop.
    while (depth_ == 1 && !queue_.empty()) {
        const std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        work();
    }
    --depth_;
}

void Dispatcher::Record(std::string_view operation, const HostEvent& event, int32_t target) {
    if (!trace_.IsRecording()) return;
    const std::array parameters = {event.p1, event.p2, event.p3, event.p4, event.p5};
    // Parameters 1, 0, 7, 0, 0 bring the count down to 3, so the zero in the middle is still
    // written.
    size_t count = parameters.size();
    while (count > 0 && parameters[count - 1] == EventParam()) --count;

    const bool answered = target != kEveryListener && std::ranges::any_of(interceptors_, [&](const Interceptor& seen) {
                              return seen.target == target && seen.event.Matches(event.id);
                          });
    std::string text = Format("%d, %d", event.id.type, event.id.subtype);
    for (size_t i = 0; i < count; ++i) {
        // A pointer is written as a star, since its address can differ between runs; a null one is
        // written as 0.
        const bool pointer = (i == 0 && (event.body_size > 0 || answered)) ||
                             events::IsPointerParameter(event.id, static_cast<int>(i) + 1);
        text += pointer && parameters[i] != EventParam() ? ", *" : Format(", %d", parameters[i].Int());
    }
    trace_.Record("Event", operation, Verbatim{text});
}

}  // namespace orvandel::host
