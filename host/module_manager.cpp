#include "host/module_manager.h"

#include "framework/text.h"

namespace orvandel::host {

void ModuleManager::Adopt(IModule& module, ModuleSides sides) {
    const int32_t id = NewId();
    module.SetId(id);
    modules_[id] = &module;
    registry_.Add(module.GetName(), &module);
    if (sides.listener) {
        listeners_[id] = sides.listener;
        sides.listener->Subscribe(&dispatcher_);
    }
    if (sides.updated) {
        suspended_frames_.erase(id);
        updated_[id] = sides.updated;
    }
}

void ModuleManager::Suspend(IModule& module) {
    const int32_t id = module.GetId();
    if (IEventListener* listener = Listener(id)) listener->Unsubscribe(&dispatcher_);
    if (auto updated = updated_.extract(id)) suspended_frames_.insert(std::move(updated));
}

void ModuleManager::Resume(IModule& module) {
    const int32_t id = module.GetId();
    if (IEventListener* listener = Listener(id)) listener->Subscribe(&dispatcher_);
    if (auto updated = suspended_frames_.extract(id)) updated_.insert(std::move(updated));
}

IEventListener* ModuleManager::Listener(int32_t id) const {
    const auto found = listeners_.find(id);
    return found == listeners_.end() ? nullptr : found->second;
}

void ModuleManager::AddType(std::string_view type_key, std::function<IModule*()> make) {
    types_.insert_or_assign(std::string(type_key), std::move(make));
}

void ModuleManager::Update(int32_t elapsed_ms) {
    // What a module posts runs after its own update, and may add or remove modules.
    for (auto entry = updated_.begin(); entry != updated_.end();) {
        const auto [id, module] = *entry;
        {
            const Dispatcher::CallScope call(dispatcher_);
            module->Update(elapsed_ms);
        }
        entry = updated_.upper_bound(id);
    }
}

void ModuleManager::ReleaseAll() {
    while (!modules_.empty()) modules_.rbegin()->second->Release();
}

IModule* ModuleManager::CreateModule(const char* type_key) {
    const auto type = types_.find(TextOrEmpty(type_key));
    IModule* object = type == types_.end() ? nullptr : type->second();
    if (!object) return nullptr;
    object->SetId(NewId());
    objects_[object->GetId()] = object;
    return object;
}

int ModuleManager::ReleaseModule(const char* /*name*/, int32_t module_id) {
    auto entry = objects_.extract(module_id);
    if (!entry) entry = modules_.extract(module_id);
    if (!entry) return -1;

    IModule* module = entry.mapped();
    if (auto listener = listeners_.extract(module_id)) listener.mapped()->Unsubscribe(&dispatcher_);
    updated_.erase(module_id);
    suspended_frames_.erase(module_id);
    registry_.Remove(module);
    module->Destroy();
    return 0;
}

int ModuleManager::PostEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                             EventParam p5) {
    return registry_.PostEvent(sender, event, p1, p2, p3, p4, p5);
}

int ModuleManager::SendEvent(int32_t sender, EventId event, EventParam p1, EventParam p2, EventParam p3,
                             EventParam p4) {
    return registry_.SendEvent(sender, event, p1, p2, p3, p4);
}

}  // namespace orvandel::host
