#include "framework/log.h"

#include <ostream>
#include <string>

#include "framework/text.h"
#include "platform/files.h"

namespace orvandel {
namespace {

constexpr const char* kAssertionChannel = "MirewoodLog";
constexpr const char* kClientLogFile = "client.log";
constexpr int64_t kMaxClientLogSize = 0x100000;

}  // namespace

void SoftAssert(IClientKernel* kernel, bool holds, SourceLine where) {
    if (holds || !kernel) return;
    if (IChannelLog* log = kernel->GetChannelLog()) {
        log->Write(kAssertionChannel, "Assert File:%s Line:%d", where.file, where.line);
    }
}

void WriteSystemLog(IClientKernel* kernel, LogLevel level, SourceLine where, std::string_view text) {
    if (ISystemLog* log = kernel ? kernel->GetSystemLog() : nullptr) {
        log->Write(level, where.file, where.line, "%s", std::string(text).c_str());
    }
}

void ReportAssert(const char* expression, const char* file, int line) {
    AssertionStream() << "ASSERT Detected:\n  expression is: " << TextOrEmpty(expression)
                      << "\n  file = " << TextOrEmpty(file) << "\n  line=" << line << "\n\n";
}

std::ostream& AssertionStream() {
    static std::ostream stream(nullptr);
    return stream;
}

void LogInit() {
    const int64_t size = platform::File(kClientLogFile, platform::File::Mode::kRead).Size();
    if (size > kMaxClientLogSize) platform::RemoveFile(kClientLogFile);
}

}  // namespace orvandel
