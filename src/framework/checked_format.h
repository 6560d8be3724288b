#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/hidden_text.h"

// Passing values to the client's printf-style operations from a template, where the compiler's own check of the format
// does not reach.
namespace orvandel {
namespace checked_format {

/// A value as it travels through "...".
inline const char* Pass(const char* text) {
    return text ? text : "";
}
inline const char* Pass(const std::string& text) {
    return text.c_str();
}
inline const char* Pass(HiddenText text) {
    return text.c_str();
}
template <std::floating_point Number>
double Pass(Number number) {
    return number;
}
template <class Number>
    requires(std::is_integral_v<Number> || std::is_enum_v<Number>)
auto Pass(Number number) {
    return static_cast<std::conditional_t<(sizeof(Number) > sizeof(int)), long long, int>>(number);
}

template <class Passed>
constexpr bool Fits(std::string_view conversion) {
    if (std::is_same_v<Passed, const char*>) return conversion == "s";
    if (std::is_same_v<Passed, double>) return conversion == "f" || conversion == "g";
    if (std::is_same_v<Passed, long long>) return conversion == "lld" || conversion == "llu";
    return conversion == "d" || conversion == "u" || conversion == "x";
}

/// Takes the next conversion off the format, and gives its letters: "f" for "%.2f". Empty when there is none.
constexpr std::string_view TakeConversion(std::string_view& format) {
    for (size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
        format.remove_prefix(format.find_first_not_of("-+.0123456789", at + 1));
        const std::string_view letters = format.substr(0, format.find_first_not_of('l') + 1);
        format.remove_prefix(letters.size());
        if (letters != "%") return letters;
    }
    return {};
}

/// Never defined: a call of it is how a wrong format fails to compile.
void FormatDoesNotMatchItsValues();

template <class... Values>
struct Literal {
    consteval Literal(const char* format) : text(format) {
        std::string_view rest = format;
        const bool fits = (Fits<decltype(Pass(std::declval<const Values&>()))>(TakeConversion(rest)) && ...);
        if (!fits || !TakeConversion(rest).empty()) FormatDoesNotMatchItsValues();
    }

    const char* text;
};

}  // namespace checked_format

/// A literal format that compiles only if it matches the values after it. "%d" takes a bool, an enum or an integer of
/// up to 32 bits, "%lld" a wider one, and "%s" a C string, a `std::string` or a hidden text.
template <class... Values>
using CheckedFormat = std::type_identity_t<checked_format::Literal<Values...>>;

}  // namespace orvandel
