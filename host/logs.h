#pragma once

#include <cstdarg>
#include <string>

#include "host/trace.h"
#include "sdk/client/kernel.h"

namespace orvandel::host {

/// The text of a variadic call.
ORVANDEL_PRINTF(1, 0) std::string FormatArguments(const char* format, va_list values);

/// Traces `ChannelLog.Write("MirewoodLog", "Assert File:Haversack Line:2739")`.
class ChannelLog final : public IChannelLog {
public:
    explicit ChannelLog(Trace& trace) : trace_(trace) {}

    ORVANDEL_PRINTF(3, 4) void Write(const char* channel, const char* format, ...) override;
    const char* GetText() override { return text_.c_str(); }

private:
    Trace& trace_;
    std::string text_;
};

/// Traces `SystemLog.Write(level, "file", line, "text")`.
class SystemLog final : public ISystemLog {
public:
    explicit SystemLog(Trace& trace) : trace_(trace) {}

    ORVANDEL_PRINTF(5, 6) void Write(LogLevel level, const char* file, int line, const char* format, ...) override;

private:
    Trace& trace_;
};

}  // namespace orvandel::host
