#pragma once

#include <zlib.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "support/zip/traditional_cipher.h"
#include "support/zip/zip_codes.h"
#include "support/zip/zip_format.h"

namespace orvandel::support::zip {

/// Writes an archive entry by entry, keeping only what the central directory needs in memory.
class ZipWriter {
public:
    static std::unique_ptr<ZipWriter> Create(const char* path, std::string_view password);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    int32_t AddFile(std::string_view entry_name, const char* source_path);
    int32_t Close();

private:
    struct Entry : EntryRecord {
        /// Seconds since 1970, for the central directory's "UT" field.
        uint32_t modified = 0;
    };

    ZipWriter(platform::File file, std::string_view password) : file_(std::move(file)), password_(password) {}

    /// Writes the bytes as they are; a failure is kept for every later call.
    bool Put(ByteView bytes);
    /// Writes entry data, encrypted while the entry is.
    bool PutData(WritableBytes bytes);
    void PutLocalHeader(const Entry& entry, uint64_t file_size, std::array<uint8_t, 17>& extra);
    void PutEncryptionHeader(const Entry& entry);
    int32_t CopyStored(platform::File& source, Entry& entry, uint64_t size);
    int32_t CopyDeflated(platform::File& source, Entry& entry, uint64_t size);
    int32_t FinishEntry(Entry& entry, int64_t header_offset);

    platform::File file_;
    std::string password_;
    int64_t offset_ = 0;
    std::optional<TraditionalCipher> cipher_;
    int32_t last_error_ = kZipOk;
    bool closed_ = false;
    std::vector<Entry> entries_;
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> packed_;
    std::unique_ptr<z_stream> deflater_;
};

}  // namespace orvandel::support::zip
