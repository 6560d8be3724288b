#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string_view>
#include <vector>

#include "host/trace.h"
#include "sdk/client/kernel.h"

namespace orvandel::host {

/// Carries events to the modules, and holds back what is posted until the outermost call into the libraries returns.
class Dispatcher final : public IEventDispatcher {
public:
    /// Marks a call from the client into the libraries. The end of the outermost one runs what has been queued.
    class CallScope {
    public:
        explicit CallScope(Dispatcher& dispatcher) : dispatcher_(dispatcher) { ++dispatcher_.depth_; }
        ~CallScope() { dispatcher_.LeaveCall(); }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Dispatcher& dispatcher_;
    };

    explicit Dispatcher(Trace& trace) : trace_(trace) {}

    void AddListener(EventId event, int32_t module_id, IEventListener* listener) override;
    void RemoveListener(EventId event, int32_t module_id) override;
    /// Every event that some listener waits for now, once each, in the order of the listeners' creation.
    std::vector<EventId> Subscriptions() const;

    /// Shows `observer` every matching event, whoever it is meant for, before the modules get it.
    void Observe(EventId event, std::function<void(const HostEvent&)> observer);
    /// As `Observe`, for a part of the client that answers: a result of 1 or 2 keeps the event from the modules.
    void Intercept(EventId event, std::function<int(const HostEvent&)> handler);
    /// Shows `answerer` the matching events that are sent to `target` alone. Their first parameter points at the
    /// answer, so the trace shows it as `*`.
    void Answer(EventId event, int32_t target, std::function<void(const HostEvent&)> answerer);

    /// Delivers at once, to each listener once, in the order of their creation. Gives the result that ended it, or 0.
    int Send(const HostEvent& event, int32_t target = kEveryListener);
    void Post(const HostEvent& event, int32_t target = kEveryListener);
    /// Queues work of the client's own among the posted events.
    void Defer(std::function<void()> work);

    /// Writes an event that a module raised into the trace, as `Event.Post(3300, 23, 1, 7)`: trailing zeros are left
    /// out.
    void Record(std::string_view operation, const HostEvent& event, int32_t target = kEveryListener);

private:
    struct Listener {
        IEventListener* listener = nullptr;
        std::vector<EventId> events;
    };
    struct Interceptor {
        EventId event;
        std::function<int(const HostEvent&)> handler;
        /// Who the events must be meant for; every listener stands for anyone.
        int32_t target = kEveryListener;
    };

    void LeaveCall();

    Trace& trace_;
    std::map<int32_t, Listener> listeners_;
    std::list<Interceptor> interceptors_;
    std::deque<std::function<void()>> queue_;
    int depth_ = 0;
};

}  // namespace orvandel::host
