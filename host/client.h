#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/client_states.h"
#include "host/dispatcher.h"
#include "host/kernel.h"
#include "host/module_catalog.h"
#include "host/module_manager.h"
#include "host/registry.h"
#include "host/service.h"
#include "host/trace.h"

namespace orvandel::host {

/// A game client without a window. Set up its services, load modules, `Start`, then drive it with frames and events.
/// Its destruction shuts the modules down and releases them. Only one may exist at a time, as modules are singletons.
class Client {
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Creates the catalogue's modules of one library ("Haversack"), or one module by its factory ("CreateLoginMgr").
    /// All of these throw `std::runtime_error` when a library, a factory or a module cannot be had.
    void Load(std::string_view library_or_factory);
    void LoadAll();
    /// Creates a module that the catalogue does not list.
    template <class Interface>
    IModule& Add(ModuleFactory factory, ModuleKey<Interface> key) {
        return Add(factory, key.text, &ModuleSides::Of<Interface>);
    }
    IModule& Add(ModuleFactory factory, const CatalogEntry& entry) { return Add(factory, entry.key, entry.sides); }

    /// Gives the login screens their states: the client then starts at the account screen, and `Load` leaves the
    /// screens to their states.
    void UseStates() { states_.Enable(); }

    /// Tells the modules that they all exist.
    void Start();
    /// Advances the clock and updates the modules.
    void Frame(int32_t elapsed_ms);
    /// Announces the shutdown and keeps the modules.
    void Stop();
    /// Stops, unless that has been done, and releases the modules.
    void Shutdown();

    /// Both deliver at once and give the result that ended the delivery, or 0.
    int Send(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {},
             EventParam p5 = {});
    template <class Id>
    int Deliver(Id message_id, ByteView body) {
        return DeliverMessage(static_cast<int32_t>(message_id), body);
    }

    /// Runs `action` as a call into the libraries: what they post meanwhile is delivered when it returns.
    template <class Action>
    decltype(auto) Call(Action&& action) {
        const Dispatcher::CallScope call(dispatcher);
        return action();
    }

    /// A loaded module or a service, through the registry. Null when it is missing or left out.
    template <class Interface>
    Interface* Find(ModuleKey<Interface> key) {
        return orvandel::Find(&registry, key);
    }

    /// Hides a service or module from the libraries. A test still reaches a stand-in through `Get`.
    template <class Interface>
    void LeaveOut(ModuleKey<Interface> key) {
        registry.LeaveOut(key.text);
    }

    /// The stand-in service of that class.
    template <class StandIn>
    StandIn& Get() {
        return static_cast<StandIn&>(*services_by_class_.at(typeid(StandIn)));
    }

    /// Makes a stand-in and registers it. It answers to all of `keys`, and is traced under the first.
    template <class StandIn, class... Interfaces>
    StandIn& AddService(ModuleKey<Interfaces>... keys) {
        static_assert((std::is_base_of_v<Interfaces, StandIn> && ...));
        auto service = std::make_unique<StandIn>(*this);
        StandIn& added = *service;
        Register(std::move(service), {KeyAnswer{keys.text, AsKeyAnswer<Interfaces>(&added)}...});
        return added;
    }

    /// The keys of all stand-in services.
    const std::vector<const char*>& ServiceKeys() const { return service_keys_; }

    Trace trace;
    Dispatcher dispatcher{trace};
    Registry registry{dispatcher};
    ModuleManager manager{registry, dispatcher};
    Kernel kernel{registry, trace};

private:
    /// What the registry answers for a key: the object as the key's interface.
    struct KeyAnswer {
        const char* key;
        IModule* answer;
    };

    IModule& Add(ModuleFactory factory, const char* key, SidesFinder sides);
    void Register(std::unique_ptr<ServiceBase> service, std::initializer_list<KeyAnswer> answers);
    int DeliverMessage(int32_t message_id, ByteView body);

    std::vector<std::unique_ptr<ServiceBase>> services_;
    std::unordered_map<std::type_index, ServiceBase*> services_by_class_;
    std::vector<const char*> service_keys_;
    bool running_ = false;
    ClientStates states_{*this};
};

}  // namespace orvandel::host
