#pragma once

#include <type_traits>

namespace orvandel::inventory {

/// Writes a result to an output that the caller may have left out.
template <class Value>
void Store(Value* output, std::type_identity_t<Value> value) {
    if (output) *output = value;
}

/// The caller's output, or a spare one in its place.
template <class Value>
Value& OrSpare(Value* output, Value& spare) {
    return output ? *output : spare;
}

}  // namespace orvandel::inventory
