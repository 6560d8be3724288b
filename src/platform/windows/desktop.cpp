#include "platform/desktop.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

Rect Measure(decltype(&::GetWindowRect) query, WindowHandle window) {
    RECT edges{};
    if (!query(static_cast<HWND>(window), &edges)) return {};
    return {edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top};
}

class WindowsDesktop final : public IDesktop {
public:
    bool IsWindow(WindowHandle window) override { return ::IsWindow(static_cast<HWND>(window)) != FALSE; }
    void GetWindowRectInto(WindowHandle a0, Rect& result) override { result = GetWindowRect(a0); }
    Rect GetWindowRect(WindowHandle window) { return Measure(::GetWindowRect, window); }
    void GetClientRectInto(WindowHandle a0, Rect& result) override { result = GetClientRect(a0); }
    Rect GetClientRect(WindowHandle window) { return Measure(::GetClientRect, window); }
    void HideWindow(WindowHandle window) override { ShowWindow(static_cast<HWND>(window), SW_HIDE); }
    void PostQuit() override { PostQuitMessage(0); }
    // What scripts hand over to be opened is their own text, which is in the ANSI code page as the game's is.
    // What scripts and pages hand over to be opened is their own text, in the game's code page, as the narrow
    // functions read it.
    void OpenFile(const char* path) override { ShellExecuteA(nullptr, "Open", path, nullptr, nullptr, SW_SHOWNORMAL); }

    void OpenWebPage(const char* address) override {
        ShellExecuteA(nullptr, nullptr, address, nullptr, nullptr, SW_SHOWMAXIMIZED);
    }

    bool StartProcess(const char* command_line, const char* folder) override {
        if (!command_line) return false;
        std::wstring line = Wide(command_line);
        STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
        PROCESS_INFORMATION process{};
        const std::wstring start_folder = folder && *folder ? WidePath(folder) : std::wstring();
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                            start_folder.empty() ? nullptr : start_folder.c_str(), &startup, &process)) {
            return false;
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }

    void EndProcess() override { TerminateProcess(GetCurrentProcess(), 0); }
    void WriteDebugOutput(const char* text) override { OutputDebugStringA(text); }
};

}  // namespace

IDesktop& SystemDesktop() {
    static WindowsDesktop desktop;
    return desktop;
}

uintptr_t DesktopWindowNumber() {
    return reinterpret_cast<uintptr_t>(GetDesktopWindow());
}

}  // namespace orvandel::platform
