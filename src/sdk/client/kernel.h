#pragma once

#include "sdk/module.h"
#include "sdk/plain_types.h"
#include "sdk/printf_format.h"

namespace orvandel {

/// The client's log by channel, which receives every soft assertion.
class IChannelLog {
public:
    ORVANDEL_PRINTF(3, 4) virtual void Write(const char* channel, const char* format, ...) = 0;
    /// All that has been written so far.
    virtual const char* GetText() = 0;

protected:
    ~IChannelLog() = default;
};

enum class LogLevel : int32_t { kError = 1, kWarning = 2, kInfo = 3, kTrace = 4 };

/// The client's log by level.
class ISystemLog {
public:
    ORVANDEL_PRINTF(5, 6) virtual void Write(LogLevel level, const char* file, int line, const char* format, ...) = 0;

protected:
    ~ISystemLog() = default;
};

/// Where a module registers the rows of its event map.
class IEventDispatcher {
public:
    virtual void AddListener(EventId event, int32_t module_id, IEventListener* listener) = 0;
    virtual void RemoveListener(EventId event, int32_t module_id) = 0;

protected:
    ~IEventDispatcher() = default;
};

/// The target of a sized event that goes to all who listen.
inline constexpr int32_t kEveryListener = -2;

/// Finds modules and services by key, carries events and knows the client's state.
class IModuleRegistry {
public:
    virtual IModule* FindModule(const char* key) = 0;
    /// The nested registry "A", which finds as "B" what this one finds as "A.B".
    virtual IModuleRegistry* FindContainer(const char* key) = 0;

    virtual int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                          EventParam p5) = 0;
    /// Gives the result that ended the delivery, else 0.
    virtual int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) = 0;
    virtual int PostEventTo(int32_t sender, int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {},
                            EventParam p3 = {}, EventParam p4 = {}, EventParam p5 = {}) = 0;
    virtual int SendEventTo(int32_t sender, int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {},
                            EventParam p3 = {}, EventParam p4 = {}) = 0;
    /// Sends an event with its `HostEvent::body_size`, to one module or to `kEveryListener`.
    virtual int SendSizedEvent(int32_t sender, int32_t target, EventId event, uint32_t body_size, EventParam p1,
                               EventParam p2, EventParam p3, EventParam p4) = 0;
    /// Queues a copy of the event, and of its body, to be delivered again once a pending change of state is done.
    virtual int ForwardEvent(const HostEvent* event, int flags) = 0;

    virtual const char* GetStateName() = 0;
    /// Both take effect after the running call has returned. `ChangeState` gives a negative number on failure.
    virtual void SetState(const char* name) = 0;
    virtual int ChangeState(const char* name) = 0;

protected:
    ~IModuleRegistry() = default;
};

/// The owner of the modules: a factory's second argument.
class IModuleManager {
public:
    virtual IModule* FindModule(const char* key) = 0;
    virtual IModuleRegistry* FindContainer(const char* key) = 0;
    /// A new object of one of the client's own types, which `ReleaseModule` takes back under the same key.
    virtual IModule* CreateModule(const char* type_key) = 0;
    /// Ends the life of a module.
    virtual int ReleaseModule(const char* name, int32_t module_id) = 0;

    virtual int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                          EventParam p5) = 0;
    virtual int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) = 0;

protected:
    ~IModuleManager() = default;
};

/// A window of the operating system.
using WindowHandle = void*;

/// The client itself: a factory's first argument. Whatever it hands out may be null.
class IClientKernel {
public:
    virtual IModuleRegistry* GetRegistry() = 0;
    virtual IChannelLog* GetChannelLog() = 0;
    virtual ISystemLog* GetSystemLog() = 0;
    /// Milliseconds, wrapping.
    virtual uint32_t GetTime() = 0;
    virtual WindowHandle GetMainWindow() = 0;
    virtual int GetRenderFlag() = 0;
    virtual void SetRenderFlag(int flag) = 0;

    virtual int PostEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4, EventParam p5) = 0;
    virtual int SendEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) = 0;

protected:
    ~IClientKernel() = default;
};

}  // namespace orvandel
