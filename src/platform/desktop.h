#pragma once

#include <cstdint>

#include "sdk/client/desktop.h"

namespace orvandel::platform {

/// The operating system's own. On POSIX there are no windows, and nothing is opened.
IDesktop& SystemDesktop();

/// The number of the desktop's own window, which is 0 on POSIX.
uintptr_t DesktopWindowNumber();

/// The desktop that a client brings along, or else the system's.
inline IDesktop& DesktopOf(IClientKernel* kernel) {
    auto* replacement = dynamic_cast<IDesktop*>(kernel);
    return replacement ? *replacement : SystemDesktop();
}

}  // namespace orvandel::platform
