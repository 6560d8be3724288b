#pragma once

#include <functional>
#include <type_traits>

#include "sdk/event.h"

// How a row of a module's tables reaches its handler. A row names a path of members that starts at the module:
// `&CLoginMgr::OnQuit`, or `&CHaversack::cell_hooks_, &CellHooks::OnDraw` for a handler in one of its parts.
namespace orvandel {

/// Runs `action` at a boundary that no exception may cross. Gives its result, or 0 when it throws.
template <class Action>
int AtBoundary(Action&& action) noexcept {
    try {
        return action();
    } catch (...) {
        return 0;
    }
}

/// The handler of a row for an event or a hook that the module takes and does nothing with. It gives 0, which passes
/// an event on.
inline int Ignore() {
    return kPassOn;
}

namespace handlers {

/// Becomes the record that a hook's handler asks for.
struct AnyRecord {
    void* record;

    template <class Record>
    operator Record&() const {
        return *static_cast<Record*>(record);
    }
};

/// Becomes the pointer that a hook's handler asks for.
struct AnyPointer {
    void* pointer;

    template <class Object>
    operator Object*() const {
        return static_cast<Object*>(pointer);
    }
};

/// Calls a handler, which is a member of `owner` or a free function. A handler without a result gives 0.
template <auto kHandler, class Owner, class... Arguments>
int CallWithAll(Owner& owner, Arguments&... arguments) {
    const auto call = [&] {
        if constexpr (std::is_member_pointer_v<decltype(kHandler)>) {
            return std::invoke(kHandler, owner, arguments...);
        } else {
            return kHandler(arguments...);
        }
    };
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return 0;
    } else {
        return call();
    }
}

template <auto kHandler, class Owner, class... Arguments>
inline constexpr bool kTakes =
    std::is_member_pointer_v<decltype(kHandler)> ? std::is_invocable_v<decltype(kHandler), Owner&, Arguments&...>
                                                 : std::is_invocable_v<decltype(kHandler), Arguments&...>;

/// Follows a path and calls its last member, with as many of the arguments as it takes. A part that is held by a
/// pointer or an optional, and is not there, gives 0.
template <auto kFirst, auto... kRest, class Owner, class Argument, class... Extra>
int Call(Owner& owner, Argument& argument, Extra&... extra) {
    if constexpr (sizeof...(kRest) > 0) {
        auto&& part = std::invoke(kFirst, owner);
        if constexpr (requires { *part; }) {
            return part ? Call<kRest...>(*part, argument, extra...) : 0;
        } else {
            return Call<kRest...>(part, argument, extra...);
        }
    } else if constexpr (kTakes<kFirst, Owner, Argument, Extra...>) {
        return CallWithAll<kFirst>(owner, argument, extra...);
    } else if constexpr (kTakes<kFirst, Owner, Argument>) {
        return CallWithAll<kFirst>(owner, argument);
    } else {
        return CallWithAll<kFirst>(owner);
    }
}

}  // namespace handlers
}  // namespace orvandel
