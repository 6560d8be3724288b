#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "support/zip/zip_codes.h"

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

    bool ReadAt(int64_t offset, WritableBytes bytes);

    platform::File file_;
    std::string password_;
    std::string root_;
    uint32_t entry_count_ = 0;
    uint32_t directory_offset_ = 0;
    uint32_t prefix_size_ = 0;
};

}  // namespace orvandel::support::zip
