#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "sdk/client/kernel.h"

// Finding a module or service by its key. Each gives null when anything on the way is missing. The client answers a key
// with the object as the key's interface, so no lookup asks the client's objects for their type.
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
    return registry ? AsKeyInterface<Interface>(registry->FindModule(key.text)) : nullptr;
}

template <class Interface>
Interface* Find(IModuleManager* manager, ModuleKey<Interface> key) {
    return manager ? AsKeyInterface<Interface>(manager->FindModule(key.text)) : nullptr;
}

template <class Interface>
Interface* Find(IClientKernel* kernel, ModuleKey<Interface> key) {
    return Find(RegistryOf(kernel), key);
}

/// The nested registry "A" of a registry or a manager, and the rest "B" of the key "A.B"; null when either is missing.
template <class Outer>
std::pair<IModuleRegistry*, const char*> NestedRegistryOf(Outer* outer, const char* key) {
    const std::string_view text = key ? key : "";
    const size_t dot = text.find('.');
    if (!outer || dot == std::string_view::npos) return {nullptr, nullptr};
    return {outer->FindContainer(std::string(text.substr(0, dot)).c_str()), key + dot + 1};
}

/// Finds the key "A.B" as "B" in the nested registry "A" of a registry or a manager.
template <class Interface, class Outer>
Interface* FindNested(Outer* outer, ModuleKey<Interface> key) {
    const auto [nested, rest] = NestedRegistryOf(outer, key.text);
    return Find(nested, ModuleKey<Interface>{rest});
}

/// The module id of a service, for an event that is meant for it alone.
template <class Interface>
    requires(__is_base_of(IModule, Interface))
int32_t ModuleIdOf(Interface* service) {
    return service ? static_cast<const IModule*>(service)->GetId() : kNoModuleId;
}

}  // namespace orvandel
