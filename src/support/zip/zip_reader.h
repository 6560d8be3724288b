#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "support/zip/zip_codes.h"
#include "support/zip/zip_format.h"

namespace orvandel::support::zip {

/// An entry's name without what could lead an extraction outside its folder: drive prefixes, leading separators and
/// everything up to a parent-folder step.
std::string SafeEntryName(std::string_view name);

/// Reads the first entry of an archive. The archive may follow other bytes in its file.
class ZipReader {
public:
    /// Null when the file is missing or holds no archive.
    static std::unique_ptr<ZipReader> Open(std::string_view path, std::string_view password);

    /// Extracts the first entry into the file `target` of the extraction root, checking its password and its CRC.
    int32_t ExtractFirst(std::string_view target);

private:
    ZipReader(platform::File file, std::string_view password) : file_(std::move(file)), password_(password) {}

    struct LocalEntry;

    bool ReadAt(int64_t offset, WritableBytes bytes);
    int32_t ReadFirstEntry(EntryRecord& entry);
    int32_t ReadLocalHeader(const EntryRecord& entry, LocalEntry& local_entry);
    static bool LocalHeaderMatches(ByteView local, const EntryRecord& entry);
    /// Writes the entry's plain data into the output.
    int32_t Unpack(const EntryRecord& entry, int64_t data_at, platform::File& output);
    /// Gives the extracted file the entry's times and attribute bits.
    static void SetFileFacts(const std::string& path, const EntryRecord& entry, const std::vector<uint8_t>& extra);

    platform::File file_;
    std::string password_;
    std::string root_;
    uint32_t entry_count_ = 0;
    uint32_t directory_offset_ = 0;
    uint32_t prefix_size_ = 0;
};

}  // namespace orvandel::support::zip
