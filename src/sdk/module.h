#pragma once

#include <cstdint>

#include "sdk/event.h"

namespace orvandel {

class IClientKernel;
class IEventDispatcher;
class IModuleManager;

/// A module's id until the client assigns one.
inline constexpr int32_t kNoModuleId = -1;
/// What a forwarding operation gives when the client object that it needs is missing.
inline constexpr int kNoHost = -1;

/// What the registry hands out: every logic module and every service of the client. `dynamic_cast` leads from it to the
/// object's other interfaces. The order of the operations is part of the contract, here and in every interface.
class IModule {
public:
    virtual int Init(IClientKernel* kernel, IModuleManager* manager) = 0;
    /// Hands the module back to its manager, or destroys it when it has no manager or no id.
    virtual int Release() = 0;
    virtual void Destroy() = 0;
    virtual IModuleManager* GetManager() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual const char* GetName() const = 0;
    virtual void SetId(int32_t id) = 0;
    virtual int32_t GetId() const = 0;
    virtual int IsEnabled() const = 0;
    virtual int GetVersion() const = 0;

    /// A sent event has been handled when the call returns, so it may point into the stack. A posted one is queued.
    virtual int PostToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                              EventParam p4 = {}, EventParam p5 = {}) = 0;
    virtual int SendToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                              EventParam p4 = {}) = 0;
    virtual int PostEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {},
                          EventParam p5 = {}) = 0;
    virtual int SendEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                          EventParam p4 = {}) = 0;
    /// These two address the one module whose id is `target`.
    virtual int PostToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                             EventParam p4 = {}, EventParam p5 = {}) = 0;
    virtual int SendToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                             EventParam p4 = {}) = 0;
    virtual int Invoke(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) = 0;

protected:
    ~IModule() = default;
};

/// The side of a module that receives events. The client subscribes it after it has given the module its id.
class IEventListener {
public:
    virtual int Subscribe(IEventDispatcher* dispatcher) = 0;
    virtual int Unsubscribe(IEventDispatcher* dispatcher) = 0;
    virtual int OnEvent(const HostEvent* event) = 0;

protected:
    ~IEventListener() = default;
};

/// The side of a module that wants frames.
class IUpdateAble {
public:
    virtual int Update(int32_t elapsed_ms) = 0;

protected:
    ~IUpdateAble() = default;
};

/// What a library exports for each of its modules. Null when the module could not be made.
using ModuleFactory = IModule* (*)(IClientKernel* kernel, IModuleManager* manager, const char* name);

/// The key under which the registry finds a module or service, with the interface that it answers to.
template <class Interface>
struct ModuleKey {
    const char* text;

    /// The same key, for a caller that needs only a part of the interface.
    template <class Base>
    constexpr ModuleKey<Base> As() const {
        return {text};
    }
};

}  // namespace orvandel
