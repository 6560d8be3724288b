#pragma once

#include <cstdint>

#include "sdk/ids/hooks.h"
#include "sdk/ids/ui_callbacks.h"
#include "sdk/printf_format.h"

struct lua_State;

namespace orvandel {

/// The client's user interface and its Lua scripts.
class IScriptHost {
public:
    /// Runs the script function at once. The format is its argument list, such as "%d,'%s'".
    ORVANDEL_PRINTF(3, 4) virtual void CallUiCallback(UiCallback id, const char* format, ...) = 0;
    /// A `filter` other than 0 limits the hook to one container or one window message.
    virtual void RegisterHook(HookId id, HookFunction function, int32_t module_id, int32_t filter, int32_t, int32_t,
                              HookOrder order) = 0;
    virtual void UnregisterHooks(int32_t module_id) = 0;
    virtual void RegisterLuaFunction(const char* name, int (*function)(lua_State*), int32_t module_id) = 0;

protected:
    ~IScriptHost() = default;
};

}  // namespace orvandel
