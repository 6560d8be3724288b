#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/hidden_text.h"
#include "framework/text.h"

// printf-style formatting that knows its values' types, so that a format which the compiler cannot see (a hidden text)
// is still safe. "%d", "%u" and "%x" take integers of any width, and "%s" takes any kind of text.
namespace orvandel {

/// One value of a format.
struct FormatValue {
    enum class Kind { kInteger32, kInteger64, kReal, kText };

    template <class Number>
        requires(std::is_integral_v<Number> || std::is_enum_v<Number>)
    FormatValue(Number value)
        : kind(sizeof(Number) > sizeof(int32_t) ? Kind::kInteger64 : Kind::kInteger32),
          integer(static_cast<int64_t>(value)) {}
    template <std::floating_point Number>
    FormatValue(Number value) : kind(Kind::kReal), real(value) {}
    FormatValue(std::string_view value) : text(value) {}
    FormatValue(const std::string& value) : text(value) {}
    FormatValue(const char* value) : text(TextOrEmpty(value)) {}
    FormatValue(HiddenText value) : text(value.View()) {}

    Kind kind = Kind::kText;
    int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

void AppendFormatValues(std::string& out, std::string_view format, std::initializer_list<FormatValue> values);

template <class... Values>
void AppendFormat(std::string& out, std::string_view format, const Values&... values) {
    AppendFormatValues(out, format, {FormatValue(values)...});
}

template <class... Values>
std::string Format(std::string_view format, const Values&... values) {
    std::string text;
    AppendFormat(text, format, values...);
    return text;
}

/// Formats into a buffer, cut to fit and always terminated. A size of 0 or less gets nothing.
template <class... Values>
void FormatString(char* buffer, int size, std::string_view format, const Values&... values) {
    CopyText(buffer, size, Format(format, values...));
}

}  // namespace orvandel
