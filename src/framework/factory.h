#pragma once

#include <memory>

#include "sdk/module.h"

namespace orvandel {

/// Makes, initialises and names a module. Null when it cannot be made or refuses to start.
template <class Module>
IModule* CreateModule(IClientKernel* kernel, IModuleManager* manager, const char* name) noexcept {
    try {
        std::unique_ptr<IModule, void (*)(IModule*)> module(new Module(), [](IModule* failed) { failed->Destroy(); });
        if (module->Init(kernel, manager) < 0) return nullptr;
        module->SetName(name);
        return module.release();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace orvandel

/// Exports the factory of a module class: `ORVANDEL_FACTORY(CreateHaversack, orvandel::inventory::CHaversack)`.
#define ORVANDEL_FACTORY(factory, Module)                                                                        \
    extern "C" ORVANDEL_EXPORT orvandel::IModule* factory(orvandel::IClientKernel* kernel,                       \
                                                          orvandel::IModuleManager* manager, const char* name) { \
        return orvandel::CreateModule<Module>(kernel, manager, name);                                            \
    }
