#pragma once

#include <cstdint>

#include "sdk/client/desktop.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::platform {

/// The operating system's own. On POSIX there are no windows, and nothing is opened.
IDesktop& SystemDesktop();

/// The number of the desktop's own window, which is 0 on POSIX.
uintptr_t DesktopWindowNumber();

/// The desktop that a client brings along, or else the system's.
inline IDesktop& DesktopOf(IClientKernel* kernel) {
    IModuleRegistry* registry = kernel ? kernel->GetRegistry() : nullptr;
    IDesktop* replacement = registry ? AsKeyInterface<IDesktop>(registry->FindModule(keys::kDesktop.text)) : nullptr;
    return replacement ? *replacement : SystemDesktop();
}

}  // namespace orvandel::platform
