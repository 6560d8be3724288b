#include "host/logs.h"

#include <array>
#include <cstdio>

namespace orvandel::host {

std::string FormatArguments(const char* format, va_list values) {
    std::array<char, 4096> text{};
    if (format) std::vsnprintf(text.data(), text.size(), format, values);
    return text.data();
}

void ChannelLog::Write(const char* channel, const char* format, ...) {
    va_list values;
    va_start(values, format);
    const std::string line = FormatArguments(format, values);
    va_end(values);
    text_ += line + "\n";
    trace_.Record("ChannelLog", "Write", channel, line);
}

void SystemLog::Write(LogLevel level, const char* file, int line, const char* format, ...) {
    va_list values;
    va_start(values, format);
    const std::string text = FormatArguments(format, values);
    va_end(values);
    trace_.Record("SystemLog", "Write", level, file, line, text);
}

}  // namespace orvandel::host
