#include "platform/file_facts.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

/// 100-nanosecond steps from 1601 to 1970.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000;
constexpr int64_t kFileTimePerSecond = 10000000;

int64_t UnixSeconds(FILETIME time) {
    const int64_t ticks = static_cast<int64_t>(uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime);
    return (ticks - kUnixEpochInFileTime) / kFileTimePerSecond;
}

FILETIME FileTimeOf(int64_t unix_seconds) {
    const auto ticks = static_cast<uint64_t>(unix_seconds * kFileTimePerSecond + kUnixEpochInFileTime);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

std::optional<FileFacts> ReadFileFacts(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FileFacts facts;
    facts.size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    facts.attributes = data.dwFileAttributes;
    facts.modified = UnixSeconds(data.ftLastWriteTime);
    facts.accessed = UnixSeconds(data.ftLastAccessTime);
    facts.created = UnixSeconds(data.ftCreationTime);
    return facts;
}

bool SetFileTimes(std::string_view path, std::optional<int64_t> created, std::optional<int64_t> accessed,
                  std::optional<int64_t> modified) {
    HANDLE file = CreateFileW(WidePath(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const FILETIME creation = FileTimeOf(created.value_or(0));
    const FILETIME access = FileTimeOf(accessed.value_or(0));
    const FILETIME write = FileTimeOf(modified.value_or(0));
    const bool set = SetFileTime(file, created ? &creation : nullptr, accessed ? &access : nullptr,
                                 modified ? &write : nullptr) != 0;
    CloseHandle(file);
    return set;
}

bool SetAttributeBits(std::string_view path, uint32_t attributes) {
    const DWORD kept = attributes & (kReadOnly | kHidden | kSystem | kArchive);
    return SetFileAttributesW(WidePath(path).c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
}

}  // namespace orvandel::platform
