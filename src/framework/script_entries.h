#pragma once

#include <cstdint>
#include <span>

#include "framework/hidden_text.h"
#include "sdk/ids/hooks.h"

struct lua_State;

namespace orvandel {

class IScriptHost;

/// One UI hook of a module. `TModule::Hook` makes it.
struct HookEntry {
    HookId id;
    HookFunction function;
    int32_t filter = 0;
    HookOrder order = HookOrder::kEarly;

    /// The same hook, called only for one container or one window message.
    template <class Filter>
    constexpr HookEntry Only(Filter container_or_code) const {
        return {id, function, static_cast<int32_t>(container_or_code), order};
    }

    /// The same hook, called after the early ones.
    constexpr HookEntry Late() const { return {id, function, filter, HookOrder::kLate}; }
};

/// One function that a module offers to the scripts. `TModule::Lua` makes it.
struct LuaFunctionEntry {
    HiddenText name;
    int (*function)(lua_State*);
};

/// Both register in table order, and do nothing without a script host.
void RegisterHooks(IScriptHost* script_host, int32_t module_id, std::span<const HookEntry> hooks);
void RegisterLuaFunctions(IScriptHost* script_host, int32_t module_id, std::span<const LuaFunctionEntry> functions);

}  // namespace orvandel
