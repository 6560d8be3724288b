#pragma once

#include "sdk/client/kernel.h"
#include "sdk/geometry.h"

namespace orvandel {

/// The window system and the shell. A game client has nothing to do here; a client without a window has its kernel
/// implement this interface, which then replaces the system's.
class IDesktop {
public:
    virtual bool IsWindow(WindowHandle window) = 0;
    /// With and without the window's frame. All zeros for what is no window.
    Rect GetWindowRect(WindowHandle window) {
        Rect result;
        GetWindowRectInto(window, result);
        return result;
    }
    virtual void GetWindowRectInto(WindowHandle window, Rect& result) = 0;
    Rect GetClientRect(WindowHandle window) {
        Rect result;
        GetClientRectInto(window, result);
        return result;
    }
    virtual void GetClientRectInto(WindowHandle window, Rect& result) = 0;
    virtual void HideWindow(WindowHandle window) = 0;
    /// Asks the client's message loop to end.
    virtual void PostQuit() = 0;
    /// Both hand their argument to the program that the player has chosen for its kind.
    virtual void OpenFile(const char* path) = 0;
    virtual void OpenWebPage(const char* address) = 0;
    /// Starts a program that runs on its own, in `folder`. The command line begins with the program's path, taken from
    /// the caller's working folder; a path or an argument with blanks in it is quoted. Gives whether it started.
    virtual bool StartProcess(const char* command_line, const char* folder) = 0;
    /// Ends the client's own process at once, with exit code 0.
    virtual void EndProcess() = 0;
    /// A line for a debugger that watches the client.
    virtual void WriteDebugOutput(const char* text) = 0;

protected:
    ~IDesktop() = default;
};

}  // namespace orvandel
