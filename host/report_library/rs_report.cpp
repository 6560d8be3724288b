// A stand-in for the report library of the server-information report: it keeps what it is told, for the tests to read
// through "ReportCalls" (one call a line, terminated; gives the length).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex mutex;
std::string calls;

void Note(const std::string& call) {
    const std::lock_guard lock(mutex);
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
