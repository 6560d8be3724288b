#include "framework/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "framework/numbers.h"

namespace orvandel {
namespace {

constexpr int kMaxFieldWidth = 256;

/// What stands between a percent sign and the end of its conversion.
struct Conversion {
    std::string_view flags;
    int width = 0;
    int precision = -1;
    char type = '\0';
};

std::string_view TakeAnyOf(std::string_view& format, std::string_view characters) {
    const std::string_view taken = format.substr(0, format.find_first_not_of(characters));
    format.remove_prefix(taken.size());
    return taken;
}

int TakeNumber(std::string_view& format, int limit) {
    int number = 0;
    for (const char digit : TakeAnyOf(format, "0123456789")) number = std::min(number * 10 + (digit - '0'), limit);
    return number;
}

Conversion TakeConversion(std::string_view& format) {
    Conversion conversion;
    if (!format.starts_with('d') && !format.starts_with('s')) {
        conversion.flags = TakeAnyOf(format, "-+ #0").substr(0, 5);
        conversion.width = TakeNumber(format, kMaxFieldWidth);
        if (!TakeAnyOf(format, ".").empty()) conversion.precision = TakeNumber(format, UINT16_MAX);
        TakeAnyOf(format, "hlz");
    }
    if (!format.empty()) {
        conversion.type = format.front();
        format.remove_prefix(1);
    }
    return conversion;
}

template <class Number>
void AppendNumber(std::string& out, const Conversion& conversion, std::string_view length, Number number) {
    const std::string format = "%" + std::string(conversion.flags) + "*.*" + std::string(length) + conversion.type;
    std::array<char, 3 * kMaxFieldWidth> buffer;
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), conversion.width,
                  std::min(conversion.precision, kMaxFieldWidth), number);
    out += buffer.data();
}

void AppendSigned(std::string& out, const Conversion& conversion, int64_t number) {
    if (!conversion.flags.empty() || conversion.width > 0 || conversion.precision >= 0) {
        AppendNumber(out, conversion, "ll", static_cast<long long>(number));
        return;
    }
    std::array<char, 24> digits;
    out.append(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
}

void AppendText(std::string& out, const Conversion& conversion, std::string_view text) {
    if (conversion.precision >= 0) text = CutText(text, static_cast<size_t>(conversion.precision));
    const size_t padding = std::max(static_cast<size_t>(conversion.width), text.size()) - text.size();
    const bool left_aligned = conversion.flags.find('-') != std::string_view::npos;
    if (padding > 0 && !left_aligned) out.append(padding, ' ');
    out += text;
    if (padding > 0 && left_aligned) out.append(padding, ' ');
}

void AppendValue(std::string& out, const Conversion& conversion, const FormatValue& value) {
    const bool real = value.kind == FormatValue::Kind::kReal;
    const bool narrow = value.kind == FormatValue::Kind::kInteger32;
    const int64_t integer = real ? Saturate<int64_t>(value.real) : value.integer;
    switch (conversion.type) {
        case 'd':
        case 'i': AppendSigned(out, conversion, narrow ? static_cast<int32_t>(integer) : integer); break;
        case 'u':
        case 'x':
        case 'X':
            AppendNumber(out, conversion, "ll",
                         static_cast<unsigned long long>(narrow ? static_cast<uint32_t>(integer) : integer));
            break;
        case 'e':
        case 'f':
        case 'g': AppendNumber(out, conversion, "", real ? value.real : static_cast<double>(integer)); break;
        case 'c': out += static_cast<char>(integer); break;
        case 's': AppendText(out, conversion, value.text); break;
        default: break;
    }
}

}  // namespace

void AppendFormatValues(std::string& out, std::string_view format, std::initializer_list<FormatValue> values) {
    const FormatValue* next = values.begin();
    for (size_t percent = format.find('%'); percent != std::string_view::npos; percent = format.find('%')) {
        out += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        const Conversion conversion = TakeConversion(format);
        if (conversion.type == '%') {
            out += '%';
        } else if (next != values.end()) {
            AppendValue(out, conversion, *next++);
        }
    }
    out += format;
}

}  // namespace orvandel
