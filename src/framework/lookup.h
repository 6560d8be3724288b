#pragma once

#include <string>
#include <string_view>

#include "sdk/client/kernel.h"

// Finding a module or service by its key. Each gives null when anything on the way is missing, or when what answers to
// the key does not have the key's interface.
namespace orvandel {

inline IModuleRegistry* RegistryOf(IClientKernel* kernel) {
    return kernel ? kernel->GetRegistry() : nullptr;
}

/// One of the names in `states`; empty without a registry.
inline std::string_view ClientState(IClientKernel* kernel) {
    IModuleRegistry* registry = RegistryOf(kernel);
    const char* name = registry ? registry->GetStateName() : nullptr;
    return name ? name : "";
}

template <class Interface>
Interface* Find(IModuleRegistry* registry, ModuleKey<Interface> key) {
    return registry ? dynamic_cast<Interface*>(registry->FindModule(key.text)) : nullptr;
}

template <class Interface>
Interface* Find(IModuleManager* manager, ModuleKey<Interface> key) {
    return manager ? dynamic_cast<Interface*>(manager->FindModule(key.text)) : nullptr;
}

template <class Interface>
Interface* Find(IClientKernel* kernel, ModuleKey<Interface> key) {
    return Find(RegistryOf(kernel), key);
}

/// Finds the key "A.B" as "B" in the nested registry "A" of a registry or a manager.
template <class Interface, class Outer>
Interface* FindNested(Outer* outer, ModuleKey<Interface> key) {
    const std::string_view text = key.text;
    const size_t dot = text.find('.');
    if (!outer || dot == std::string_view::npos) return nullptr;
    return Find(outer->FindContainer(std::string(text.substr(0, dot)).c_str()),
                ModuleKey<Interface>{key.text + dot + 1});
}

/// The module id of a service, for an event that is meant for it alone.
template <class Interface>
int32_t ModuleIdOf(Interface* service) {
    const auto* module = dynamic_cast<const IModule*>(service);
    return module ? module->GetId() : kNoModuleId;
}

}  // namespace orvandel
