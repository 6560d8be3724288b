#pragma once

#include "framework/ui.h"
#include "sdk/client/kernel.h"

namespace orvandel {
class ISync;
}

namespace orvandel::login {

/// The source name in the login manager's reports.
inline constexpr char kManagerSource[] = ".\\LoginMgr";

/// What the login manager holds on to. It looks every other service up when it needs it.
struct Services {
    IClientKernel* kernel = nullptr;
    ISync* sync = nullptr;
    Ui ui;
};

}  // namespace orvandel::login
