#pragma once

#include <algorithm>
#include <vector>

#include "host/trace.h"
#include "sdk/client/desktop.h"

namespace orvandel::host {

/// The window system of a client that has no window. It opens nothing.
class Desktop : public IDesktop {
public:
    explicit Desktop(Trace& trace) : trace_(trace) {}
    virtual ~Desktop() = default;

    bool IsWindow(WindowHandle window) override { return std::ranges::count(live_windows, window) > 0; }
    void GetWindowRectInto(WindowHandle a0, Rect& result) override { result = GetWindowRect(a0); }
    Rect GetWindowRect(WindowHandle /*window*/) { return window_rect; }
    void GetClientRectInto(WindowHandle a0, Rect& result) override { result = GetClientRect(a0); }
    Rect GetClientRect(WindowHandle /*window*/) { return client_rect; }
    void HideWindow(WindowHandle /*window*/) override { trace_.Record("Desktop", "HideWindow"); }
    void PostQuit() override { trace_.Record("Desktop", "PostQuit"); }
    void OpenFile(const char* path) override { trace_.Record("Desktop", "OpenFile", path); }
    void OpenWebPage(const char* address) override { trace_.Record("Desktop", "OpenWebPage", address); }
    void WriteDebugOutput(const char* text) override { trace_.Record("Desktop", "WriteDebugOutput", text); }

    /// Starts the program only when `starts_programs` is set.
    bool StartProcess(const char* command_line, const char* folder) override;
    /// Only records that the process would end here.
    void EndProcess() override { trace_.Record("Desktop", "EndProcess"); }

    std::vector<WindowHandle> live_windows;
    Rect window_rect = {0, 0, 1030, 796};
    Rect client_rect = {0, 0, 1024, 768};
    bool starts_programs = false;

private:
    Trace& trace_;
};

}  // namespace orvandel::host
