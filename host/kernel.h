#pragma once

#include "host/desktop.h"
#include "host/environment.h"
#include "host/logs.h"
#include "host/registry.h"

namespace orvandel::host {

/// The client kernel. Being an `Environment` and a `Desktop` too, it replaces the libraries' clock and windows.
class Kernel final : public IClientKernel, public Environment, public Desktop {
public:
    Kernel(Registry& registry, Trace& trace)
        : Desktop(trace), registry_(registry), trace_(trace), channel_log_(trace), system_log_(trace) {}

    IModuleRegistry* GetRegistry() override { return has_registry ? &registry_ : nullptr; }
    IChannelLog* GetChannelLog() override { return has_logs ? &channel_log_ : nullptr; }
    ISystemLog* GetSystemLog() override { return has_logs ? &system_log_ : nullptr; }
    uint32_t GetTime() override { return TickCount(); }
    WindowHandle GetMainWindow() override { return main_window; }
    int GetRenderFlag() override { return render_flag; }

    void SetRenderFlag(int flag) override {
        trace_.Record("Kernel", "SetRenderFlag", flag);
        render_flag = flag;
    }

    int PostEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                  EventParam p4, EventParam p5) override {
        return registry_.PostEventTo(sender, target, event, p1, p2, p3, p4, p5);
    }

    int SendEvent(int32_t sender, int32_t target, EventId event, EventParam p1, EventParam p2, EventParam p3,
                  EventParam p4) override {
        return registry_.SendEventTo(sender, target, event, p1, p2, p3, p4);
    }

    bool has_registry = true;
    bool has_logs = true;
    WindowHandle main_window = nullptr;
    int render_flag = 0;

private:
    Registry& registry_;
    Trace& trace_;
    ChannelLog channel_log_;
    SystemLog system_log_;
};

}  // namespace orvandel::host
