#include "host/registry.h"

#include <utility>

#include "framework/text.h"
#include "host/server_message.h"
#include "sdk/ids/events.h"

namespace orvandel::host {

void Registry::Remove(IModule* module) {
    std::erase_if(modules_, [&](const auto& entry) { return entry.second == module; });
}

IModule* Registry::FindModule(const char* key) {
    if (!key) return nullptr;
    if (outermost_ != this) return outermost_->FindModule((prefix_ + key).c_str());
    ++lookups_;
    const auto entry = modules_.find(key);
    return entry == modules_.end() || left_out_.contains(key) ? nullptr : entry->second;
}

IModuleRegistry* Registry::FindContainer(const char* key) {
    ++outermost_->lookups_;
    const std::string prefix = prefix_ + std::string(TextOrEmpty(key)) + ".";
    const auto first = outermost_->modules_.lower_bound(prefix);
    if (first == outermost_->modules_.end() || !first->first.starts_with(prefix)) return nullptr;

    std::unique_ptr<Registry>& nested = nested_[prefix];
    if (!nested) {
        nested = std::make_unique<Registry>(dispatcher_);
        nested->outermost_ = outermost_;
        nested->prefix_ = prefix;
    }
    return nested.get();
}

int Registry::PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                        EventParam p5) {
    return PostEventTo(sender, kEveryListener, event, p1, p2, p3, p4, p5);
}

int Registry::SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
    return SendSizedEvent(sender, kEveryListener, event, 0, p1, p2, p3, p4);
}

int Registry::PostEventTo(int32_t /*sender*/, int32_t target, EventId event, EventParam p1, EventParam p2,
                          EventParam p3, EventParam p4, EventParam p5) {
    const HostEvent record{.id = event, .p1 = p1, .p2 = p2, .p3 = p3, .p4 = p4, .p5 = p5};
    dispatcher_.Record(target == kEveryListener ? "Post" : "PostTo", record, target);
    // The poster of the first reads the result; the second points at a request on the poster's stack.
    if (event == events::kItemMoved || event == events::kEquipOpRequest) return dispatcher_.Send(record, target);
    dispatcher_.Post(record, target);
    return 0;
}

int Registry::SendEventTo(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) {
    return SendSizedEvent(sender, target, event, 0, p1, p2, p3, p4);
}

int Registry::SendSizedEvent(int32_t /*sender*/, int32_t target, EventId event, uint32_t body_size, EventParam p1,
                             EventParam p2, EventParam p3, EventParam p4) {
    const HostEvent record{.body_size = body_size, .id = event, .p1 = p1, .p2 = p2, .p3 = p3, .p4 = p4};
    dispatcher_.Record(target == kEveryListener ? "Send" : "SendTo", record, target);
    return dispatcher_.Send(record, target);
}

int Registry::ForwardEvent(const HostEvent* event, int /*flags*/) {
    if (!event) return kNoHost;
    dispatcher_.Record("Forward", *event);
    if (event->id.type == events::kServerMessageType) {
        dispatcher_.Defer(
            [this, copy = ServerMessage(event->id.subtype, event->Body())] { dispatcher_.Send(copy.Event()); });
    } else {
        dispatcher_.Post(*event);
    }
    return 0;
}

void Registry::SetState(const char* name) {
    ChangeState(name);
}

int Registry::ChangeState(const char* name) {
    if (!name) return -1;
    dispatcher_.Defer([this, state = std::string(name)] {
        Registry& outermost = *outermost_;
        const std::string previous = std::exchange(outermost.state_, state);
        if (outermost.state_observer_) outermost.state_observer_(previous, state);
    });
    return 0;
}

}  // namespace orvandel::host
