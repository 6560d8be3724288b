#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/dispatcher.h"
#include "sdk/client/kernel.h"

namespace orvandel::host {

/// The client's module registry. A nested registry is a view of the outermost one.
class Registry final : public IModuleRegistry {
public:
    explicit Registry(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

    void Add(std::string_view key, IModule* module) { modules_.insert_or_assign(std::string(key), module); }
    void Remove(IModule* module);
    /// Makes a key answer null from now on, whatever is or will be registered under it.
    void LeaveOut(std::string_view key) { left_out_.emplace(key); }

    IModule* FindModule(const char* key) override;
    IModuleRegistry* FindContainer(const char* key) override;

    int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                  EventParam p5) override;
    int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override;
    int PostEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                    EventParam p4, EventParam p5) override;
    int SendEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                    EventParam p4) override;
    int SendSizedEvent(int32_t sender, int32_t target, EventId event, uint32_t body_size, EventParam p1, EventParam p2,
                       EventParam p3, EventParam p4) override;
    int ForwardEvent(const HostEvent* event, int flags) override;

    const char* GetStateName() override { return outermost_->state_.c_str(); }
    void SetState(const char* name) override;
    int ChangeState(const char* name) override;
    /// How often a module has looked another up, here or in a nested registry.
    int Lookups() const { return outermost_->lookups_; }

    /// Is told of every switch, after the call that asked for it, once the new state is in force.
    void OnStateChanged(std::function<void(const std::string& from, const std::string& to)> observer) {
        state_observer_ = std::move(observer);
    }

private:
    Dispatcher& dispatcher_;
    Registry* outermost_ = this;
    std::string prefix_;

    std::map<std::string, IModule*, std::less<>> modules_;
    std::set<std::string, std::less<>> left_out_;
    std::map<std::string, std::unique_ptr<Registry>> nested_;
    std::string state_ = "stateGame";
    int lookups_ = 0;
    std::function<void(const std::string&, const std::string&)> state_observer_;
};

}  // namespace orvandel::host
