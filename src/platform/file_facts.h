#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the system knows of a file besides its bytes.
namespace orvandel::platform {

/// Attribute bits as Windows numbers them. On POSIX a file without write permission for its owner is read-only, and
/// every plain file is marked for the archive.
enum FileAttribute : uint32_t {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kFolder = 0x10,
    kArchive = 0x20,
};

struct FileFacts {
    uint64_t size = 0;
    uint32_t attributes = 0;
    /// Seconds since 1970. Where the system keeps no creation time, the last change stands in for it.
    int64_t modified = 0;
    int64_t accessed = 0;
    int64_t created = 0;
};

std::optional<FileFacts> ReadFileFacts(std::string_view path);

/// Each time that is given; POSIX cannot set a creation time and skips it.
bool SetFileTimes(std::string_view path, std::optional<int64_t> created, std::optional<int64_t> accessed,
                  std::optional<int64_t> modified);
/// Read-only, hidden, system and archive; POSIX keeps only read-only.
bool SetAttributeBits(std::string_view path, uint32_t attributes);

}  // namespace orvandel::platform
