#pragma once

#include <span>
#include <string_view>

#include "host/module_manager.h"
#include "sdk/module.h"

namespace orvandel::host {

/// A module that the client knows how to load.
struct CatalogEntry {
    const char* library;
    const char* factory;
    const char* key;
    SidesFinder sides;

    template <class Interface>
    static CatalogEntry Of(const char* library, const char* factory, ModuleKey<Interface> key) {
        return {library, factory, key.text, &ModuleSides::Of<Interface>};
    }
};

/// Every module, in the order of creation, which is also the order in which they get events.
std::span<const CatalogEntry> ModuleCatalog();

/// A factory of a library that lies beside the program. The library stays loaded until the program ends.
/// Throws `std::runtime_error`, with a line for the user, when the library or the factory is missing.
ModuleFactory FindFactory(std::string_view library, const char* factory);

}  // namespace orvandel::host
