#include "support/zip/zip_reader.h"

#include <zlib.h>

#include <array>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/file_facts.h"
#include "platform/files.h"
#include "support/zip/traditional_cipher.h"
#include "support/zip/zip_format.h"

namespace orvandel::support::zip {
namespace {

constexpr uint8_t kEndRecordMark[] = {'P', 'K', 5, 6};
constexpr int64_t kEndSearchReach = 65535;
constexpr size_t kSearchStep = 1024;

/// The times of an "UT" field, each one whose flag is set.
struct EntryTimes {
    std::optional<int64_t> modified;
    std::optional<int64_t> accessed;
    std::optional<int64_t> created;
};

std::optional<EntryTimes> UnixTimesIn(ByteView extra) {
    for (size_t at = 0; extra.Holds(at, 4); at += 4 + extra.U16(at + 2)) {
        if (extra.U8(at) != 'U' || extra.U8(at + 1) != 'T') continue;
        const ByteView field = extra.Sub(at + 4, extra.U16(at + 2));
        const uint8_t flags = field.U8(0);
        EntryTimes times;
        size_t next = 1;
        std::optional<int64_t>* slots[] = {&times.modified, &times.accessed, &times.created};
        for (int bit = 0; bit < 3; ++bit) {
            if (!(flags & 1 << bit) || !field.Holds(next, 4)) continue;
            *slots[bit] = field.U32(next);
            next += 4;
        }
        return times;
    }
    return std::nullopt;
}

/// The DOS time read as local time.
int64_t LocalDosTime(uint16_t time, uint16_t date) {
    std::tm fields{};
    fields.tm_year = (date >> 9) + 80;
    fields.tm_mon = (date >> 5 & 0xF) - 1;
    fields.tm_mday = date & 0x1F;
    fields.tm_hour = time >> 11;
    fields.tm_min = time >> 5 & 0x3F;
    fields.tm_sec = (time & 0x1F) * 2;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

/// Inflates or copies the entry's plain bytes into the output, and checks them against the entry.
class EntryUnpacker {
public:
    EntryUnpacker(const EntryRecord& entry, platform::File& output) : entry_(entry), output_(output) {}
    ~EntryUnpacker() {
        if (inflating_) inflateEnd(&stream_);
    }
    EntryUnpacker(const EntryUnpacker&) = delete;
    EntryUnpacker& operator=(const EntryUnpacker&) = delete;

    int32_t Start() {
        if (entry_.method == kDeflated) {
            if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return kEngineFailed;
            inflating_ = true;
            unpacked_.resize(kPieceSize);
        }
        return kZipOk;
    }

    int32_t Take(ByteView packed) {
        if (entry_.method == kStored) return Emit(packed);
        stream_.next_in = const_cast<uint8_t*>(packed.data());
        stream_.avail_in = static_cast<uInt>(packed.size());
        while (stream_.avail_in > 0 && !ended_) {
            stream_.next_out = unpacked_.data();
            stream_.avail_out = static_cast<uInt>(unpacked_.size());
            const int status = inflate(&stream_, Z_NO_FLUSH);
            if (status == Z_DATA_ERROR || status == Z_STREAM_ERROR || status == Z_MEM_ERROR || status == Z_NEED_DICT)
                return kEngineFailed;
            ended_ = status == Z_STREAM_END;
            if (const int32_t result = Emit({unpacked_.data(), unpacked_.size() - stream_.avail_out}); result != kZipOk)
                return result;
            if (status == Z_BUF_ERROR) break;
        }
        return kZipOk;
    }

    /// Short data, a stream that does not end, or a CRC that differs: the entry is damaged.
    int32_t Finish() const {
        const bool complete = entry_.method == kStored || ended_;
        return complete && crc_ == entry_.crc && produced_ == entry_.uncompressed_size ? kZipOk : kReadFailed;
    }

private:
    /// Nothing beyond the declared size reaches the output: a damaged entry could inflate without end.
    int32_t Emit(ByteView plain) {
        if (plain.empty()) return kZipOk;
        if (plain.size() > entry_.uncompressed_size - produced_) return kReadFailed;
        crc_ = static_cast<uint32_t>(crc32(crc_, plain.data(), static_cast<uInt>(plain.size())));
        produced_ += plain.size();
        return output_.Write(plain) ? kZipOk : kWriteFailed;
    }

    const EntryRecord& entry_;
    platform::File& output_;
    z_stream stream_{};
    bool inflating_ = false;
    bool ended_ = false;
    std::vector<uint8_t> unpacked_;
    uint32_t crc_ = 0;
    uint64_t produced_ = 0;
};

/// Decrypts an encrypted entry's data and takes its encryption header off the front, checking the password by the
/// header's last byte. An entry that is not encrypted passes through.
class EntryDecrypter {
public:
    EntryDecrypter(const EntryRecord& entry, std::string_view password)
        : check_byte_(
              static_cast<uint8_t>((entry.flags & kSizesFollowData) != 0 ? entry.dos_time >> 8 : entry.crc >> 24)) {
        if ((entry.flags & kEncrypted) == 0) return;
        cipher_.emplace(password);
        header_left_ = kEncryptionHeaderSize;
    }

    /// Leaves in `bytes` the plain data that a piece holds.
    int32_t Take(WritableBytes& bytes) {
        if (cipher_) cipher_->Decrypt(bytes);
        if (header_left_ == 0) return kZipOk;
        const size_t skipped = std::min(header_left_, bytes.size());
        header_left_ -= skipped;
        const bool wrong = header_left_ == 0 && bytes.U8(skipped - 1) != check_byte_;
        bytes = bytes.Sub(skipped);
        return wrong ? kWrongPassword : kZipOk;
    }

    bool HeaderTaken() const { return header_left_ == 0; }

private:
    std::optional<TraditionalCipher> cipher_;
    uint8_t check_byte_;
    size_t header_left_ = 0;
};

}  // namespace

std::string SafeEntryName(std::string_view name) {
    for (bool changed = true; changed;) {
        changed = false;
        if (name.size() >= 2 && name[1] == ':' &&
            ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) {
            name.remove_prefix(2);
            changed = true;
        }
        while (name.starts_with('\\') || name.starts_with('/')) {
            name.remove_prefix(1);
            changed = true;
        }
        for (const std::string_view step : {"\\..\\", "\\../", "/../", "/..\\"}) {
            if (const size_t found = name.find(step); found != std::string_view::npos) {
                name.remove_prefix(found + step.size());
                changed = true;
            }
        }
    }
    return std::string(name);
}

std::unique_ptr<ZipReader> ZipReader::Open(std::string_view path, std::string_view password) {
    platform::File file(path, platform::File::Mode::kRead);
    if (!file) return nullptr;
    std::unique_ptr<ZipReader> reader(new ZipReader(std::move(file), password));
    const int64_t size = reader->file_.Size();
    if (size < static_cast<int64_t>(kEndRecordSize)) return nullptr;

    // The end record is found from the back, in steps that overlap by the mark's length.
    const int64_t reach = std::min(size, kEndSearchReach);
    std::array<uint8_t, kSearchStep + sizeof kEndRecordMark> window{};
    std::optional<int64_t> end_at;
    for (int64_t back = sizeof kEndRecordMark; back < reach && !end_at;) {
        back = std::min<int64_t>(back + kSearchStep, reach);
        const int64_t start = size - back;
        const auto count = static_cast<size_t>(std::min<int64_t>(window.size(), back));
        if (!reader->ReadAt(start, {window.data(), count})) return nullptr;
        for (size_t at = count - sizeof kEndRecordMark + 1; at-- > 0;) {
            if (std::equal(std::begin(kEndRecordMark), std::end(kEndRecordMark), window.begin() + at)) {
                end_at = start + static_cast<int64_t>(at);
                break;
            }
        }
    }
    std::array<uint8_t, kEndRecordSize> record{};
    if (!end_at || !reader->ReadAt(*end_at, {record.data(), record.size()})) return nullptr;
    const ByteView end(record.data(), record.size());
    const uint64_t directory_end = uint64_t{end.U32(16)} + end.U32(12);
    if (end.U16(4) != 0 || end.U16(6) != 0 || end.U16(8) != end.U16(10) ||
        directory_end > static_cast<uint64_t>(*end_at))
        return nullptr;
    reader->entry_count_ = end.U16(10);
    reader->directory_offset_ = end.U32(16);
    reader->prefix_size_ = static_cast<uint32_t>(static_cast<uint64_t>(*end_at) - directory_end);

    // Taken whole: a root cut short would put the extracted file into another folder.
    reader->root_ = platform::WorkingFolder().value_or(".") + "\\";
    return reader;
}

bool ZipReader::ReadAt(int64_t offset, WritableBytes bytes) {
    return file_.Seek(offset) && file_.Read(bytes) == bytes.size();
}

/// What the local header adds to the central one: where the data starts, and the extra field with the times.
struct ZipReader::LocalEntry {
    int64_t data_at = 0;
    std::vector<uint8_t> extra;
};

int32_t ZipReader::ExtractFirst(std::string_view target) {
    if (entry_count_ == 0) return kBadArguments;
    EntryRecord entry;
    if (const int32_t result = ReadFirstEntry(entry); result != kZipOk) return result;
    LocalEntry local;
    if (const int32_t result = ReadLocalHeader(entry, local); result != kZipOk) return result;

    const std::string output_path = root_ + std::string(target);
    platform::File output(output_path, platform::File::Mode::kWrite);
    if (!output) return kCannotOpen;
    int32_t result = Unpack(entry, local.data_at, output);
    if (!output.Close() && result == kZipOk) result = kWriteFailed;
    if (result != kZipOk) return result;

    SetFileFacts(output_path, entry, local.extra);
    return kZipOk;
}

int32_t ZipReader::ReadFirstEntry(EntryRecord& entry) {
    std::array<uint8_t, kCentralHeaderSize> central_bytes{};
    const int64_t central_at = int64_t{directory_offset_} + prefix_size_;
    if (!ReadAt(central_at, {central_bytes.data(), central_bytes.size()})) return kReadFailed;
    const ByteView central(central_bytes.data(), central_bytes.size());
    if (central.U32(0) != kCentralHeaderSignature) return kHeaderMismatch;
    entry = {central.U16(8),  central.U16(10), central.U16(12), central.U16(14), central.U32(16),
             central.U32(20), central.U32(24), central.U32(38), central.U32(42), {}};
    std::string name(central.U16(28), '\0');
    if (!ReadAt(central_at + kCentralHeaderSize, {name.data(), name.size()})) return kReadFailed;
    entry.name = SafeEntryName(name);
    return kZipOk;
}

int32_t ZipReader::ReadLocalHeader(const EntryRecord& entry, LocalEntry& local_entry) {
    std::array<uint8_t, kLocalHeaderSize> local_bytes{};
    const int64_t local_at = int64_t{entry.local_header_offset} + prefix_size_;
    if (!ReadAt(local_at, {local_bytes.data(), local_bytes.size()})) return kReadFailed;
    const ByteView local(local_bytes.data(), local_bytes.size());
    if (!LocalHeaderMatches(local, entry)) return kHeaderMismatch;
    local_entry.extra.resize(local.U16(28));
    if (!ReadAt(local_at + kLocalHeaderSize + local.U16(26), {local_entry.extra.data(), local_entry.extra.size()}))
        return kReadFailed;
    local_entry.data_at = local_at + kLocalHeaderSize + local.U16(26) + local.U16(28);
    return kZipOk;
}

bool ZipReader::LocalHeaderMatches(ByteView local, const EntryRecord& entry) {
    if (local.U32(0) != kLocalHeaderSignature || local.U16(8) != entry.method) return false;
    if (entry.method != kStored && entry.method != kDeflated) return false;
    // Where the sizes follow the data, the local header holds none.
    if ((entry.flags & kSizesFollowData) != 0) return true;
    return local.U32(14) == entry.crc && local.U32(18) == entry.compressed_size &&
           local.U32(22) == entry.uncompressed_size;
}

int32_t ZipReader::Unpack(const EntryRecord& entry, int64_t data_at, platform::File& output) {
    EntryDecrypter decrypter(entry, password_);
    EntryUnpacker unpacker(entry, output);
    int32_t result = unpacker.Start();
    std::vector<uint8_t> piece(kPieceSize);
    for (uint32_t left = entry.compressed_size; result == kZipOk && left > 0;) {
        const size_t count = std::min<size_t>(left, piece.size());
        if (!ReadAt(data_at, {piece.data(), count})) return kReadFailed;
        data_at += static_cast<int64_t>(count);
        left -= static_cast<uint32_t>(count);
        WritableBytes bytes(piece.data(), count);
        result = decrypter.Take(bytes);
        if (result == kZipOk) result = unpacker.Take(bytes);
    }
    if (result == kZipOk && !decrypter.HeaderTaken()) result = kReadFailed;
    if (result == kZipOk) result = unpacker.Finish();
    return result;
}

void ZipReader::SetFileFacts(const std::string& path, const EntryRecord& entry, const std::vector<uint8_t>& extra) {
    const std::optional<EntryTimes> times = UnixTimesIn({extra.data(), extra.size()});
    if (times) {
        platform::SetFileTimes(path, times->created, times->accessed, times->modified);
    } else {
        platform::SetFileTimes(path, std::nullopt, LocalDosTime(entry.dos_time, entry.dos_date),
                               LocalDosTime(entry.dos_time, entry.dos_date));
    }
    platform::SetAttributeBits(path, entry.external_attributes & 0xFF);
}

}  // namespace orvandel::support::zip
