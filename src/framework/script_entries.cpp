/*
 * Walks a module's tables of hooks and of script functions and hands the entries to the script
 * host under that module's id, which ties the registrations to the module.
 */
#include "framework/script_entries.h"

#include "sdk/client/script_host.h"

namespace orvandel {

void RegisterHooks(IScriptHost* script_host, int32_t module_id, std::span<const HookEntry> hooks) {
    if (!script_host) return;
    for (const HookEntry& hook : hooks) {
        script_host->RegisterHook(hook.id, hook.function, module_id, hook.filter, 0, 0, hook.order);
    }
}

void RegisterLuaFunctions(IScriptHost* script_host, int32_t module_id, std::span<const LuaFunctionEntry> functions) {
    if (!script_host) return;
    for (const LuaFunctionEntry& entry : functions) {
        script_host->RegisterLuaFunction(entry.name, entry.function, module_id);
    }
}

}  // namespace orvandel
