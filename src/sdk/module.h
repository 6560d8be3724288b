#pragma once

// The contracts. `sdk/module.h`, `sdk/client/` and `sdk/ids/` are the client's: what the game client and the libraries
// hand each other. A client may be built by a compiler of either binary interface, MinGW-w64's or Microsoft's, so these
// keep to what both lay out alike:
// - No standard-library type crosses: pointers with counts, plain structs, and interfaces of the contract such as
//   `ITextOut` and `IListOut`. Each header compiles with the compiler's own headers alone.
// - No virtual operation returns a class: it fills one that the caller gives (`GetScreenRectInto`), and a plain member
//   of the same name without "Into" returns it. None is overloaded, and no interface has a destructor that the
//   compiler places; where a destructor has a place among the operations, it is `DeletingDestructor`.
// - Neither side asks the other's objects for their run-time type. The client's objects are the kernel, the manager,
//   the registry and what it finds, images, effects, host items, controls and whatever they hand out; the registry
//   answers each key with the object as the key's interface.
// `sdk/modules/` and `sdk/records/` are the contracts between the four libraries, which one compiler builds: they may
// pass standard types, and the libraries' own objects (a module found by its key, an item object) may be narrowed
// with `dynamic_cast`. Their operations still have their places under both interfaces.

#include "sdk/event.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IClientKernel;
class IEventDispatcher;
class IModuleManager;

/// A module's id until the client assigns one.
inline constexpr int32_t kNoModuleId = -1;
/// What a forwarding operation gives when the client object that it needs is missing.
inline constexpr int kNoHost = -1;

/// A logic module of the libraries, and every service of the client that is itself a module. The order of the
/// operations is part of the contract, here and in every interface: they are called by their position.
class IModule {
public:
    virtual int Init(IClientKernel* kernel, IModuleManager* manager) = 0;
    /// Hands the module back to its manager, or destroys it when it has no manager or no id.
    virtual int Release() = 0;
    virtual void Destroy() = 0;
    virtual IModuleManager* GetManager() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual const char* GetName() const = 0;
    virtual void SetId(int32_t id) = 0;
    virtual int32_t GetId() const = 0;
    virtual int IsEnabled() const = 0;
    virtual int GetVersion() const = 0;

    /// A sent event has been handled when the call returns, so it may point into the stack. A posted one is queued.
    virtual int PostToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                              EventParam p4 = {}, EventParam p5 = {}) = 0;
    virtual int SendToManager(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                              EventParam p4 = {}) = 0;
    virtual int PostEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {},
                          EventParam p5 = {}) = 0;
    virtual int SendEvent(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                          EventParam p4 = {}) = 0;
    /// These two address the one module whose id is `target`.
    virtual int PostToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                             EventParam p4 = {}, EventParam p5 = {}) = 0;
    virtual int SendToKernel(int32_t target, EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {},
                             EventParam p4 = {}) = 0;
    virtual int Invoke(EventParam, EventParam, EventParam, EventParam, EventParam, EventParam) = 0;

protected:
    ~IModule() = default;
};

/// The side of a module that receives events. The client subscribes it after it has given the module its id.
class IEventListener {
public:
    virtual int Subscribe(IEventDispatcher* dispatcher) = 0;
    virtual int Unsubscribe(IEventDispatcher* dispatcher) = 0;
    virtual int OnEvent(const HostEvent* event) = 0;

protected:
    ~IEventListener() = default;
};

/// The side of a module that wants frames.
class IUpdateAble {
public:
    virtual int Update(int32_t elapsed_ms) = 0;

protected:
    ~IUpdateAble() = default;
};

/// A module's interface that declares the place of its destructor itself, because further operations follow it.
template <class Interface>
concept DeclaresDeletingDestructor = requires(Interface& module, uint32_t flags) { module.DeletingDestructor(flags); };

/// A module's interface with the destructor in its place, after the interface's own operations.
template <class Interface>
class WithDeletingDestructor : public Interface {
public:
    /// Destroys the module, and frees its memory too when bit 0 of `flags` is set. Gives the module's address. The
    /// client ends a module with `Release` or `Destroy`; this is the place of the destructor among the operations.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

protected:
    ~WithDeletingDestructor() = default;
};

namespace detail {

template <class Interface, bool kDeclared = DeclaresDeletingDestructor<Interface>>
struct ModuleObject {
    using Type = Interface;
};

template <class Interface>
struct ModuleObject<Interface, false> {
    using Type = WithDeletingDestructor<Interface>;
};

}  // namespace detail

/// The operations of a module object through the pointer that its factory gives: the seventeen of `IModule`, those of
/// the module's interface, the destructor, and what the interface declares after it (the item hub has four).
template <class Interface>
using ModuleObject = typename detail::ModuleObject<Interface>::Type;

/// What a library exports for each of its modules. Null when the module could not be made. The module is given as its
/// own interface (`keys::kHaversack` names `IHaversack`), whose first part is `IModule`.
using ModuleFactory = IModule* (*)(IClientKernel* kernel, IModuleManager* manager, const char* name);

/// The key under which the registry finds a module or service, with the interface that it answers to.
template <class Interface>
struct ModuleKey {
    const char* text;
};

/// What the registry's `FindModule` and the manager's `CreateModule` answer for a key, as the key's interface. A client
/// answers each key with the object as the interface that the key names, whether or not that interface is built on
/// `IModule`: no side needs the other's run-time type information.
template <class Interface>
Interface* AsKeyInterface(IModule* answer) {
    if constexpr (__is_base_of(IModule, Interface)) {
        return static_cast<Interface*>(answer);
    } else {
        return reinterpret_cast<Interface*>(answer);
    }
}

/// The other way round, for a client: what it answers for a key whose interface the object has.
template <class Interface>
IModule* AsKeyAnswer(Interface* object) {
    if constexpr (__is_base_of(IModule, Interface)) {
        return object;
    } else {
        return reinterpret_cast<IModule*>(object);
    }
}

/// How a client reaches the sides of a module that it drives, from what the module's factory gave under a key of the
/// module's interface: a plain conversion, which both compilers lay out alike. Null for a side that the module lacks.
template <class Interface>
IEventListener* ListenerOf(IModule* module) {
    if constexpr (__is_base_of(IEventListener, Interface)) {
        return module ? static_cast<Interface*>(module) : nullptr;
    } else {
        return nullptr;
    }
}

template <class Interface>
IUpdateAble* UpdateAbleOf(IModule* module) {
    if constexpr (__is_base_of(IUpdateAble, Interface)) {
        return module ? static_cast<Interface*>(module) : nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace orvandel
