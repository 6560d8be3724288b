#pragma once

#include <iosfwd>
#include <string_view>

#include "sdk/client/kernel.h"

namespace orvandel {

/// The place that a report names. By default it is where the call stands.
struct SourceLine {
    constexpr SourceLine(const char* file_name = __builtin_FILE(), int line_number = __builtin_LINE())
        : file(file_name), line(line_number) {}

    const char* file;
    int line;
};

/// Reports a missing partner to the client's channel log unless `holds`. The caller carries on without the partner.
void SoftAssert(IClientKernel* kernel, bool holds, SourceLine where = SourceLine());

/// Writes a line to the client's system log, when there is one.
void WriteSystemLog(IClientKernel* kernel, LogLevel level, SourceLine where, std::string_view text);

/// Reports a broken invariant to the assertion stream, and returns.
void ReportAssert(const char* expression, const char* file, int line);

/// Where `ReportAssert` writes. It has no buffer, so reports leave no trace unless it is given one for debugging.
std::ostream& AssertionStream();

/// Diagnostics that the shipped libraries drop: nothing is written anywhere.
ORVANDEL_PRINTF(1, 2) inline void WriteLog(const char* /*format*/, ...) {}

/// Deletes the client's log file when it has grown beyond 1 MiB. Runs when a library is loaded.
void LogInit();

}  // namespace orvandel
