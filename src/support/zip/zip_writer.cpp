/*
 * Streams files into a zip archive, one local entry after another, and writes the central
 * directory at the end. Adding a file opens the source, writes a local header, passes the data
 * piece by piece through CRC, optional deflate and optional encryption, then settles the sizes. An
 * entry joins the directory list once its data is complete. Nearly all output goes through one
 * function that keeps the running offset and the first error, and that offset supplies the header
 * and directory positions. Only closing writes the directory, so the archive is unreadable to
 * ordinary tools until then.
 */
#include "support/zip/zip_writer.h"

#include <algorithm>

#include "framework/text.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file_facts.h"

namespace orvandel::support::zip {
namespace {

constexpr uint32_t kDataDescriptorSignature = 0x08074B50;
constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint16_t kVersionNeeded = 20;
constexpr uint16_t kVersionMadeBy = 0x0B17;
constexpr int kCompressionLevel = 8;
constexpr size_t kMaxNameBytes = 259;
/// "UT" with the modification, access and creation times.
constexpr size_t kLocalExtraSize = 17;
/// "UT" with the modification time only.
constexpr size_t kCentralExtraSize = 9;
constexpr uint8_t kAllThreeTimes = 7;

/// Names that are packed already, and gain nothing from deflating.
bool IsPackedAlready(std::string_view name) {
    static constexpr std::string_view kEndings[] = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    return std::ranges::any_of(kEndings,
                               [&](std::string_view ending) { return EqualIgnoringCase(name.substr(dot), ending); });
}

// Combines the DOS attribute bits in the low part with a Unix mode in the high 16 bits. A writable
// file gets 0x81800000 plus its kept DOS bits; a read-only one gets 0x81000000 plus them.
uint32_t ExternalAttributes(uint32_t attributes) {
    constexpr uint32_t kKeptBits =
        platform::kReadOnly | platform::kHidden | platform::kSystem | platform::kFolder | platform::kArchive;
    constexpr uint32_t kUnixFile = 0x80000000;
    constexpr uint32_t kUnixFolder = 0x40000000;
    constexpr uint32_t kOwnerReads = 0x1000000;
    constexpr uint32_t kOwnerWrites = 0x800000;
    uint32_t external = attributes & kKeptBits;
    external |= (attributes & platform::kFolder) ? kUnixFolder : kUnixFile;
    external |= kOwnerReads;
    if (!(attributes & platform::kReadOnly)) external |= kOwnerWrites;
    return external;
}

/// The calendar of the time in UTC, as DOS counts it.
std::pair<uint16_t, uint16_t> DosTimeAndDate(int64_t unix_time) {
    const std::tm fields = platform::UtcCalendar(unix_time);
    const int year = std::max(fields.tm_year + 1900 - 1980, 0);
    const auto date = static_cast<uint16_t>(year << 9 | (fields.tm_mon + 1) << 5 | fields.tm_mday);
    const auto time = static_cast<uint16_t>(fields.tm_hour << 11 | fields.tm_min << 5 | fields.tm_sec / 2);
    return {time, date};
}

template <size_t kSize>
WritableBytes AllOf(std::array<uint8_t, kSize>& bytes) {
    return {bytes.data(), bytes.size()};
}

/// The C library's generator, which the encryption header takes its noise from.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    int Next() {
        // The product wraps at 32 bits, and the result is bits 16 to 30 of the new state. Seed 1
        // gives state 2745024 and returns 41.
        state_ = state_ * 214013 + 2531011;
        return static_cast<int>(state_ >> 16 & 0x7FFF);
    }

private:
    uint32_t state_;
};

}  // namespace

// Gives null when the file cannot be opened. The caller must call Close to finish the archive,
// because the destructor writes no directory.
std::unique_ptr<ZipWriter> ZipWriter::Create(const char* path, std::string_view password) {
    platform::File file(TextOrEmpty(path), platform::File::Mode::kWrite);
    if (!file) return nullptr;
    return std::unique_ptr<ZipWriter>(new ZipWriter(std::move(file), password));
}

ZipWriter::~ZipWriter() {
    // The pointer is set only after deflateInit2 has succeeded, so deflateEnd never sees an
    // uninitialised stream.
    if (deflater_) deflateEnd(deflater_.get());
}

// After one failure every further call is refused, which lets callers write several pieces and
// look at the error later. The offset moves only after a successful write.
bool ZipWriter::Put(ByteView bytes) {
    if (last_error_ != kZipOk) return false;
    if (!file_.Write(bytes)) {
        last_error_ = kWriteFailed;
        return false;
    }
    offset_ += static_cast<int64_t>(bytes.size());
    return true;
}

// Encrypts in place, so the caller's buffer no longer holds plain data afterwards. Any CRC must be
// taken before this call.
bool ZipWriter::PutData(WritableBytes bytes) {
    if (cipher_) cipher_->Encrypt(bytes);
    return Put(bytes);
}

// Reads the cipher's presence for the size, so the cipher must be set up first. The CRC is written
// as 0, as is the compressed size of deflated data, because neither is known yet.
void ZipWriter::PutLocalHeader(const Entry& entry, uint64_t file_size, std::array<uint8_t, 17>& extra) {
    std::array<uint8_t, kLocalHeaderSize> header{};
    const uint32_t compressed =
        entry.method == kStored ? static_cast<uint32_t>(file_size) + (cipher_ ? kEncryptionHeaderSize : 0) : 0;
    ByteWriter(AllOf(header))
        .Put32(kLocalHeaderSignature)
        .Put16(kVersionNeeded)
        .Put16(entry.flags)
        .Put16(entry.method)
        .Put16(entry.dos_time)
        .Put16(entry.dos_date)
        .Put32(0)
        .Put32(compressed)
        .Put32(static_cast<uint32_t>(file_size))
        .Put16(entry.name.size())
        .Put16(kLocalExtraSize);
    Put(AllOf(header));
    Put(ByteView(entry.name.data(), entry.name.size()));
    Put(AllOf(extra));
}

void ZipWriter::PutEncryptionHeader(const Entry& entry) {
    Noise noise(static_cast<uint32_t>(platform::DesktopWindowNumber()) ^ platform::TickCount());
    std::array<uint8_t, kEncryptionHeaderSize> header{};
    // Next gives 15 bits; the shift keeps the upper eight. The last byte is left for the check
    // value.
    for (size_t at = 0; at + 1 < header.size(); ++at) header[at] = static_cast<uint8_t>(noise.Next() >> 7);
    // With the sizes after the data, readers check the high byte of the time.
    header.back() = static_cast<uint8_t>(entry.dos_time >> 8);
    // The header must pass through the cipher before any file data, since the cipher's state runs
    // on from one byte to the next.
    PutData(AllOf(header));
}

// Failures before the local header leave the archive untouched. A source that changes size, or a
// deflate failure, leaves bytes that no directory entry points to, and later files can still be
// added after them.
int32_t ZipWriter::AddFile(std::string_view entry_name, const char* source_path) {
    if (last_error_ != kZipOk) return kAlreadyFailed;
    if (closed_) return kAlreadyClosed;
    Entry entry{};
    entry.name = std::string(CutText(entry_name, kMaxNameBytes));
    if (entry.name.empty()) return kBadArguments;
    std::ranges::replace(entry.name, '\\', '/');
    entry.method = IsPackedAlready(entry.name) ? kStored : kDeflated;

    const std::string_view source_name = TextOrEmpty(source_path);
    platform::File source(source_name, platform::File::Mode::kRead);
    const std::optional<platform::FileFacts> facts = platform::ReadFileFacts(source_name);
    if (!source || !facts) return kCannotOpen;
    std::tie(entry.dos_time, entry.dos_date) = DosTimeAndDate(facts->modified);
    entry.external_attributes = ExternalAttributes(facts->attributes);
    entry.modified = static_cast<uint32_t>(facts->modified);
    const bool encrypted = !password_.empty();
    // The flag is provisional for plain entries: FinishEntry clears it once the real sizes are in
    // the header.
    entry.flags = kSizesFollowData | (encrypted ? kEncrypted : 0);

    std::array<uint8_t, kLocalExtraSize> extra{};
    // The length field counts what follows it: 17 - 4 = 13, one flag byte and three times of four
    // bytes.
    ByteWriter(AllOf(extra))
        .Put8('U')
        .Put8('T')
        .Put16(kLocalExtraSize - 4)
        .Put8(kAllThreeTimes)
        .Put32(static_cast<uint32_t>(facts->modified))
        .Put32(static_cast<uint32_t>(facts->accessed))
        .Put32(static_cast<uint32_t>(facts->created));

    const int64_t header_offset = offset_;
    entry.local_header_offset = static_cast<uint32_t>(header_offset);
    // Each entry starts with fresh keys from the password. This comes before the local header,
    // which counts the encryption header in a stored entry's size.
    if (encrypted) cipher_.emplace(password_);
    PutLocalHeader(entry, facts->size, extra);
    if (encrypted) PutEncryptionHeader(entry);

    if (buffer_.empty()) buffer_.resize(kPieceSize);
    int32_t result =
        entry.method == kStored ? CopyStored(source, entry, facts->size) : CopyDeflated(source, entry, facts->size);
    if (result == kZipOk) result = FinishEntry(entry, header_offset);
    // FinishEntry chooses its path by the cipher, so it can be dropped only now.
    cipher_.reset();
    if (result != kZipOk) return result;
    entries_.push_back(std::move(entry));
    return last_error_;
}

int32_t ZipWriter::CopyStored(platform::File& source, Entry& entry, uint64_t size) {
    uint64_t total = 0;
    for (size_t count; (count = source.Read({buffer_.data(), buffer_.size()})) > 0;) {
        entry.crc = static_cast<uint32_t>(crc32(entry.crc, buffer_.data(), static_cast<uInt>(count)));
        total += count;
        if (!PutData({buffer_.data(), count})) return last_error_;
    }
    // The local header already holds the size read beforehand and FinishEntry does not rewrite
    // that field, so a different total would contradict it.
    if (total != size) return kSourceChanged;
    entry.uncompressed_size = static_cast<uint32_t>(total);
    entry.compressed_size = static_cast<uint32_t>(total + (cipher_ ? kEncryptionHeaderSize : 0));
    return kZipOk;
}

int32_t ZipWriter::CopyDeflated(platform::File& source, Entry& entry, uint64_t size) {
    if (!deflater_) {
        auto stream = std::make_unique<z_stream>();
        // Negative window bits select raw deflate without zlib's own header and trailer, as zip
        // entries require.
        if (deflateInit2(stream.get(), kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return kEngineFailed;
        deflater_ = std::move(stream);
        packed_.resize(kPieceSize);
    } else if (deflateReset(deflater_.get()) != Z_OK) {
        return kEngineFailed;
    }
    z_stream& stream = *deflater_;
    uint64_t total = 0;
    uint64_t packed_total = 0;
    // The end is known only when a read gives nothing, so one more round with no input runs to
    // finish the stream. An empty file therefore still produces a short deflate stream.
    for (bool last = false; !last;) {
        const size_t count = source.Read({buffer_.data(), buffer_.size()});
        last = count == 0;
        entry.crc = static_cast<uint32_t>(crc32(entry.crc, buffer_.data(), static_cast<uInt>(count)));
        total += count;
        stream.next_in = buffer_.data();
        stream.avail_in = static_cast<uInt>(count);
        int status = Z_OK;
        do {
            stream.next_out = packed_.data();
            stream.avail_out = static_cast<uInt>(packed_.size());
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) return kEngineFailed;
            const size_t produced = packed_.size() - stream.avail_out;
            packed_total += produced;
            // A full output buffer may mean that more is waiting, so deflate runs again. In the
            // last round only Z_STREAM_END ends the loop. Z_BUF_ERROR is no failure here: it means
            // that the call had nothing left to do.
            if (!PutData({packed_.data(), produced})) return last_error_;
        } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    if (total != size) return kSourceChanged;
    entry.uncompressed_size = static_cast<uint32_t>(total);
    entry.compressed_size = static_cast<uint32_t>(packed_total + (cipher_ ? kEncryptionHeaderSize : 0));
    return kZipOk;
}

// Encrypted entries keep their flag and get a descriptor, because the check byte already encrypted
// in their header is the one that goes with that flag.
int32_t ZipWriter::FinishEntry(Entry& entry, int64_t header_offset) {
    if (!cipher_) {
        // Without encryption the sizes go into the header itself, and the entry needs no descriptor.
        const int64_t end = offset_;
        entry.flags &= ~kSizesFollowData;
        std::array<uint8_t, 16> fields{};
        ByteWriter(AllOf(fields))
            .Put16(entry.flags)
            .Put16(entry.method)
            .Put16(entry.dos_time)
            .Put16(entry.dos_date)
            .Put32(entry.crc)
            .Put32(entry.compressed_size);
        constexpr int64_t kFlagsAt = 6;
        // The 16 bytes cover offsets 6 to 21, from the flags to the compressed size. They bypass
        // Put because they overwrite earlier bytes and must not move the offset. Seeking back to
        // the end lets the next entry append.
        if (!file_.Seek(header_offset + kFlagsAt) || !file_.Write(AllOf(fields)) || !file_.Seek(end)) {
            last_error_ = kSeekFailed;
            return kSeekFailed;
        }
        return kZipOk;
    }
    std::array<uint8_t, 16> descriptor{};
    ByteWriter(AllOf(descriptor))
        .Put32(kDataDescriptorSignature)
        .Put32(entry.crc)
        .Put32(entry.compressed_size)
        .Put32(entry.uncompressed_size);
    return Put(AllOf(descriptor)) ? kZipOk : last_error_;
}

// Works once: a second call gives kAlreadyClosed even if the first failed. The result covers only
// the directory and the closing of the file, not errors that AddFile returned earlier.
int32_t ZipWriter::Close() {
    if (closed_) return kAlreadyClosed;
    closed_ = true;
    const int64_t directory_offset = offset_;
    // The entries written before a failure are still listed.
    last_error_ = kZipOk;
    bool written = true;
    for (const Entry& entry : entries_) {
        std::array<uint8_t, kCentralHeaderSize> header{};
        ByteWriter(AllOf(header))
            .Put32(kCentralHeaderSignature)
            .Put16(kVersionMadeBy)
            .Put16(kVersionNeeded)
            .Put16(entry.flags)
            .Put16(entry.method)
            .Put16(entry.dos_time)
            .Put16(entry.dos_date)
            .Put32(entry.crc)
            .Put32(entry.compressed_size)
            .Put32(entry.uncompressed_size)
            .Put16(entry.name.size())
            .Put16(kCentralExtraSize)
            .Put16(0)
            .Put16(0)
            .Put16(0)
            .Put32(entry.external_attributes)
            .Put32(entry.local_header_offset);
        std::array<uint8_t, kCentralExtraSize> extra{};
        // The flag byte describes the times in the local field, so it names all three although
        // only the modification time follows here.
        ByteWriter(AllOf(extra))
            .Put8('U')
            .Put8('T')
            .Put16(kCentralExtraSize - 4)
            .Put8(kAllThreeTimes)
            .Put32(entry.modified);
        written =
            Put(AllOf(header)) && Put(ByteView(entry.name.data(), entry.name.size())) && Put(AllOf(extra)) && written;
    }
    std::array<uint8_t, kEndRecordSize> end{};
    const auto count = static_cast<uint16_t>(entries_.size());
    // The directory's size is the distance written since its start: two entries with names of 5
    // and 7 bytes take 2 * (46 + 9) + 12 = 122 bytes.
    ByteWriter(AllOf(end))
        .Put32(kEndRecordSignature)
        .Put16(0)
        .Put16(0)
        .Put16(count)
        .Put16(count)
        .Put32(static_cast<uint32_t>(offset_ - directory_offset))
        .Put32(static_cast<uint32_t>(directory_offset))
        .Put16(0);
    written = Put(AllOf(end)) && written;
    // Close stands before the && so that the file is closed even after a failed write.
    written = file_.Close() && written;
    return written ? kZipOk : kWriteFailed;
}

}  // namespace orvandel::support::zip
