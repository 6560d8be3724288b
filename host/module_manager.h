#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/dispatcher.h"
#include "host/registry.h"

namespace orvandel::host {

/// The sides of a module that the client drives. They are reached through the interface that the module's key names,
/// as a client built by any compiler can.
struct ModuleSides {
    IEventListener* listener = nullptr;
    IUpdateAble* updated = nullptr;

    template <class Interface>
    static ModuleSides Of(IModule& module) {
        return {ListenerOf<Interface>(&module), UpdateAbleOf<Interface>(&module)};
    }
};

/// Finds the sides of a module made under a key of one interface.
using SidesFinder = ModuleSides (*)(IModule& module);

/// Owns every module from its factory to its release, and gives them their frames.
class ModuleManager final : public IModuleManager {
public:
    ModuleManager(Registry& registry, Dispatcher& dispatcher) : registry_(registry), dispatcher_(dispatcher) {}

    /// The next module id. They rise, so they also give the order of creation.
    int32_t NewId() { return ++last_id_; }
    /// Gives a new module its id, registers it under its name and subscribes it.
    void Adopt(IModule& module, ModuleSides sides);
    /// Teaches `CreateModule` one of the client's own types. `make` may give null.
    void AddType(std::string_view type_key, std::function<IModule*()> make);
    /// How many of the objects that `CreateModule` made have not been released.
    size_t LiveObjects() const { return objects_.size(); }

    /// A module that sits out: it gets no events and no frames until it is resumed.
    void Suspend(IModule& module);
    void Resume(IModule& module);

    void Update(int32_t elapsed_ms);
    /// Releases the modules, the youngest first.
    void ReleaseAll();

    IModule* FindModule(const char* key) override { return registry_.FindModule(key); }
    IModuleRegistry* FindContainer(const char* key) override { return registry_.FindContainer(key); }
    IModule* CreateModule(const char* type_key) override;
    int ReleaseModule(const char* name, int32_t module_id) override;
    int PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                  EventParam p5) override;
    int SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override;

private:
    IEventListener* Listener(int32_t id) const;

    Registry& registry_;
    Dispatcher& dispatcher_;
    int32_t last_id_ = 0;
    std::map<int32_t, IModule*> modules_;
    std::map<int32_t, IEventListener*> listeners_;
    std::map<int32_t, IUpdateAble*> updated_;
    /// The frames of the modules that sit out.
    std::map<int32_t, IUpdateAble*> suspended_frames_;
    std::map<int32_t, IModule*> objects_;
    std::map<std::string, std::function<IModule*()>, std::less<>> types_;
};

}  // namespace orvandel::host
