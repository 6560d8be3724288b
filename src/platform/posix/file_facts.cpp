/*
 * Expresses a file's size, times and permissions as Windows attributes and whole seconds, and sets
 * times and the read-only state in turn. Each path goes through `NativePath` first.
 */
#include "platform/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace orvandel::platform {

std::optional<FileFacts> ReadFileFacts(std::string_view path) {
    struct statx status {};
    if (statx(AT_FDCWD, NativePath(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    FileFacts facts;
    facts.size = status.stx_size;
    const bool folder = S_ISDIR(status.stx_mode);
    // Read-only depends on the owner's write bit alone: a file of mode 0464 is reported as
    // read-only.
    facts.attributes = uint32_t{folder ? kFolder : kArchive} | ((status.stx_mode & S_IWUSR) ? 0U : uint32_t{kReadOnly});
    facts.modified = status.stx_mtime.tv_sec;
    facts.accessed = status.stx_atime.tv_sec;
    // Not every file system records a creation time; the last status change takes its place.
    facts.created = (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec;
    return facts;
}

bool SetFileTimes(std::string_view path, std::optional<int64_t> /*created*/, std::optional<int64_t> accessed,
                  std::optional<int64_t> modified) {
    const auto time_of = [](std::optional<int64_t> seconds) {
        // `UTIME_OMIT` leaves that time as it is, so one can be set without reading the other.
        return seconds ? timespec{static_cast<time_t>(*seconds), 0} : timespec{0, UTIME_OMIT};
    };
    const timespec times[2] = {time_of(accessed), time_of(modified)};
    return utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool SetAttributeBits(std::string_view path, uint32_t attributes) {
    struct stat status {};
    const std::string native = NativePath(path);
    if (stat(native.c_str(), &status) != 0) return false;
    const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    // Read-only takes away all three write bits, but clearing it gives back only the owner's: 0664
    // becomes 0444, then 0644.
    const mode_t mode = (attributes & kReadOnly) ? status.st_mode & ~writable : status.st_mode | S_IWUSR;
    return chmod(native.c_str(), mode & 07777) == 0;
}

}  // namespace orvandel::platform
