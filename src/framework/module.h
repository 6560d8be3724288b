#pragma once

#include "framework/event_map.h"
#include "framework/handlers.h"
#include "framework/kernel.h"
#include "framework/lua_call.h"
#include "framework/script_entries.h"

namespace orvandel {

/// The base of a logic module: the common operations, the singleton, and the listener over the class's event map.
/// `Module` supplies a public `static EventMapDesc EventMap()`. Its event map, hooks and Lua functions are tables:
///
///     EventMapDesc CShop::EventMap() {
///         static constexpr EventMapEntry kRows[] = {
///             On<&CShop::OnAllModulesCreated>(events::kAllModulesCreated),
///             On<&CShop::basket_, &Basket::OnItemMoved>(events::kItemMoved),
///         };
///         return {kRows};
///     }
///
/// A handler may leave out an argument that it does not need, and may return nothing, which counts as 0. No exception
/// gets past a handler. Hooks and Lua functions do nothing while the module does not exist.
template <class Module, class Interface>
class TModule : public CSingleton<Module>, public TModuleHelper<Interface> {
public:
    int Subscribe(IEventDispatcher* dispatcher) final {
        return AtBoundary([&] { return Module::EventMap().Subscribe(dispatcher, this->GetId(), *this); });
    }

    int Unsubscribe(IEventDispatcher* dispatcher) final {
        return AtBoundary([&] { return Module::EventMap().Unsubscribe(dispatcher, this->GetId()); });
    }

    int OnEvent(const HostEvent* event) override {
        return event ? AtBoundary([&] { return Module::EventMap().Dispatch(*this, *event); }) : kPassOn;
    }

protected:
    /// A row of the event map. The handler takes a `const HostEvent&`.
    template <auto... kPath>
    static constexpr EventMapEntry On(EventId id) {
        return {id, [](IEventListener& module, const HostEvent& event) {
                    return handlers::Call<kPath...>(static_cast<Module&>(module), event);
                }};
    }

    /// A UI hook. The handler takes a reference to the hook's record, and after it the extra pointer if it needs it.
    /// A call without a record is passed on.
    template <auto... kPath>
    static constexpr HookEntry Hook(HookId id) {
        return HookWithoutRecord<kPassOn, kPath...>(id);
    }

    /// As `Hook`, but a call without a record gives `kResultWithoutRecord`.
    template <int kResultWithoutRecord, auto... kPath>
    static constexpr HookEntry HookWithoutRecord(HookId id) {
        return {id, [](void* record, void* extra) {
                    Module* module = Module::Instance();
                    if (!module) return kPassOn;
                    if (!record) return kResultWithoutRecord;
                    const handlers::AnyRecord typed_record{record};
                    const handlers::AnyPointer typed_extra{extra};
                    return AtBoundary([&] { return handlers::Call<kPath...>(*module, typed_record, typed_extra); });
                }};
    }

    /// As `Hook`, but the handler takes the record by pointer, and is called also without one, with null.
    template <auto... kPath>
    static constexpr HookEntry HookMaybeWithoutRecord(HookId id) {
        return {id, [](void* record, void* extra) {
                    Module* module = Module::Instance();
                    if (!module) return kPassOn;
                    const handlers::AnyPointer typed_record{record};
                    const handlers::AnyPointer typed_extra{extra};
                    return AtBoundary([&] { return handlers::Call<kPath...>(*module, typed_record, typed_extra); });
                }};
    }

    /// A Lua function. The handler takes a `LuaCall&` and gives the number of its results.
    template <auto... kPath>
    static constexpr LuaFunctionEntry Lua(HiddenText name) {
        return {name, [](lua_State* state) {
                    Module* module = Module::Instance();
                    LuaCall call(state);
                    return module ? AtBoundary([&] { return handlers::Call<kPath...>(*module, call); }) : 0;
                }};
    }
};

}  // namespace orvandel
