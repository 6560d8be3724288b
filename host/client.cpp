/*
 * Assembles a windowless client from services and modules and turns its lifecycle into events.
 * Services are created and entered in the registry first; modules then come from their factories
 * and are handed to the manager. Loading belongs before Start, whose event reaches just the
 * modules that exist by then. Each Frame moves the clock before the modules update.
 */
#include "host/client.h"

#include <utility>

#include "framework/format.h"
#include "host/module_catalog.h"
#include "host/server_message.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"

namespace orvandel::host {

Client::Client() {
    // The kernel holds the clock still and has no windows: it answers for both, before any service starts.
    registry.Add(keys::kEnvironment.text, AsKeyAnswer<IEnvironment>(&kernel));
    registry.Add(keys::kDesktop.text, AsKeyAnswer<IDesktop>(&kernel));
    AddAllServices(*this);
    for (const auto& service : services_) service->OnServicesCreated();
}

Client::~Client() {
    // The modules are released while the services they were given still exist. The services then
    // go from last to first.
    Shutdown();
    while (!services_.empty()) services_.pop_back();
}

void Client::Load(std::string_view library_or_factory) {
    bool listed = false;
    for (const CatalogEntry& entry : ModuleCatalog()) {
        if (entry.library != library_or_factory && entry.factory != library_or_factory) continue;
        listed = true;
        // A module that a state owns is left for that state to create, yet it counts as listed, so
        // naming it here does not throw.
        if (states_.Owns(entry.factory)) continue;
        Add(FindFactory(entry.library, entry.factory), entry);
    }
    if (!listed) throw std::runtime_error(Format("%s is no library or factory of this game", library_or_factory));
}

void Client::LoadAll() {
    for (const CatalogEntry& entry : ModuleCatalog()) Load(entry.factory);
}

IModule& Client::Add(ModuleFactory factory, const char* key, SidesFinder sides) {
    IModule* module = factory(&kernel, &manager, key);
    if (!module) throw std::runtime_error(Format("the module %s could not be created", key));
    manager.Adopt(*module, sides(*module));
    return *module;
}

void Client::Start() {
    running_ = true;
    // The first state's modules are made before the event below, so they hear it with the rest.
    if (states_.Enabled()) states_.BeginIn(states::kAccountLogin);
    Send(events::kAllModulesCreated);
}

void Client::Frame(int32_t elapsed_ms) {
    // A test that called a module's interface directly may have left posted events behind.
    Call([&] { kernel.Advance(elapsed_ms); });
    manager.Update(elapsed_ms);
}

void Client::Stop() {
    // The flag is cleared before the event goes out, so a Shutdown after Stop announces nothing
    // again, nor does a client that never started.
    if (std::exchange(running_, false)) Send(events::kModuleShutdown);
}

void Client::Shutdown() {
    Stop();
    // What the services post here is delivered when the call returns, while the modules still
    // exist.
    Call([&] {
        for (const auto& service : services_) service->OnShutdown();
    });
    manager.ReleaseAll();
}

int Client::Send(EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4, EventParam p5) {
    return dispatcher.Send({.id = event, .p1 = p1, .p2 = p2, .p3 = p3, .p4 = p4, .p5 = p5});
}

int Client::DeliverMessage(int32_t message_id, ByteView body) {
    const ServerMessage message(message_id, body);
    return dispatcher.Send(message.Event());
}

void Client::Register(std::unique_ptr<ServiceBase> service, std::initializer_list<KeyAnswer> answers) {
    ServiceBase& added = *services_.emplace_back(std::move(service));
    // Keyed by the object's own class, which is how Get finds it again.
    services_by_class_[typeid(added)] = &added;
    IModule& module = added.Module();
    module.Init(&kernel, &manager);
    module.SetId(manager.NewId());
    if (answers.size() > 0) module.SetName(answers.begin()->key);
    for (const KeyAnswer& answer : answers) {
        registry.Add(answer.key, answer.answer);
        service_keys_.push_back(answer.key);
    }
}

}  // namespace orvandel::host
