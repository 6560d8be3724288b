// A stand-in for the report library of the server-information report: it keeps what it is told, for the tests to read
// through "ReportCalls" (one call a line, terminated; gives the length). "HoldReports" (milliseconds) makes each call
// hang that long, as a library may, until it is called again with 0.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex mutex;
std::condition_variable released;
std::string calls;
int32_t hold_ms = 0;

void Note(const std::string& call) {
    std::unique_lock lock(mutex);
    released.wait_for(lock, std::chrono::milliseconds(hold_ms), [] { return hold_ms == 0; });
    calls += call + "\n";
}

/// The report's text, its non-printing bytes written as "<xx>".
std::string Shown(const char* text, int32_t length) {
    std::string shown;
    for (int32_t at = 0; at < length; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "<%02x>", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

}  // namespace

extern "C" ORVANDEL_EXPORT int SetRsInfo(int32_t link_value, int32_t service, int32_t length, const char* text) {
    Note("SetRsInfo(" + std::to_string(link_value) + ", " + std::to_string(service) + ", " + std::to_string(length) +
         ", " + Shown(text, length) + ")");
    return 0;
}

extern "C" ORVANDEL_EXPORT int ClearRsInfo(int32_t link_value, int32_t service) {
    Note("ClearRsInfo(" + std::to_string(link_value) + ", " + std::to_string(service) + ")");
    return 0;
}

extern "C" ORVANDEL_EXPORT int32_t ReportCalls(char* out, int32_t size) {
    const std::lock_guard lock(mutex);
    if (!out || size <= 0) return 0;
    const auto length = std::min<int32_t>(calls.size(), size - 1);
    std::memcpy(out, calls.data(), length);
    out[length] = '\0';
    return length;
}

extern "C" ORVANDEL_EXPORT void HoldReports(int32_t milliseconds) {
    {
        const std::lock_guard lock(mutex);
        hold_ms = std::max(milliseconds, 0);
    }
    released.notify_all();
}
