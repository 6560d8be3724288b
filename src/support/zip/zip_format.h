#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The parts of the ZIP format that both the writer and the reader know.
namespace orvandel::support::zip {

inline constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
inline constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
inline constexpr size_t kLocalHeaderSize = 30;
inline constexpr size_t kCentralHeaderSize = 46;
inline constexpr size_t kEndRecordSize = 22;
/// Both read and write files in pieces of this size, whatever the file's size.
inline constexpr size_t kPieceSize = 16384;
/// What a password puts before an entry's data.
inline constexpr size_t kEncryptionHeaderSize = 12;

/// Flag bits of an entry.
inline constexpr uint16_t kEncrypted = 1;
inline constexpr uint16_t kSizesFollowData = 8;

/// Methods of an entry.
inline constexpr uint16_t kStored = 0;
inline constexpr uint16_t kDeflated = 8;

/// What the central directory says of an entry.
struct EntryRecord {
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t dos_time = 0;
    uint16_t dos_date = 0;
    uint32_t crc = 0;
    uint32_t compressed_size = 0;
    uint32_t uncompressed_size = 0;
    uint32_t external_attributes = 0;
    uint32_t local_header_offset = 0;
    std::string name;
};

}  // namespace orvandel::support::zip
