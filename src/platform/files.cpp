/*
 * Wraps C streams in `File` and builds reading, writing and replacing whole files on it. A
 * `ScopedFileFaults` can make the disk seem full or renames fail; these settings are shared by all
 * files and guarded by one lock.
 */
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/file_facts.h"

namespace orvandel::platform {
namespace {

std::mutex faults_lock;
std::optional<FileFaults> faults;

/// How many of `wanted` bytes fit on the disk, which then has that much less room.
size_t TakeRoom(size_t wanted) {
    const std::scoped_lock lock(faults_lock);
    if (!faults || !faults->room) return wanted;
    // With room for 10 bytes and 16 wanted, this gives 10 and leaves 0.
    const auto fits = static_cast<size_t>(std::min<uint64_t>(*faults->room, wanted));
    *faults->room -= fits;
    return fits;
}

const char* ModeText(File::Mode mode) {
    switch (mode) {
        case File::Mode::kWrite: return "wb";
        case File::Mode::kAppend: return "ab";
        case File::Mode::kUpdate: return "r+b";
        case File::Mode::kRead: break;
    }
    return "rb";
}

}  // namespace

File::File(std::string_view path, Mode mode) : stream_(OpenStream(path, ModeText(mode))) {}

size_t File::Read(WritableBytes buffer) {
    return stream_ && !buffer.empty() ? std::fread(buffer.data(), 1, buffer.size(), stream_.get()) : 0;
}

bool File::Write(ByteView bytes) {
    if (!stream_) return false;
    if (bytes.empty()) return true;
    // As on a full disk, the part that fits is still written before the call fails.
    const size_t fits = TakeRoom(bytes.size());
    const bool written = fits == 0 || std::fwrite(bytes.data(), 1, fits, stream_.get()) == fits;
    if (written && fits == bytes.size()) return true;
    // The stream knows nothing of a shortage that was only simulated, so `Failed` needs this mark.
    refused_ = true;
    return false;
}

bool File::Seek(int64_t position) {
    return stream_ && fseeko64(stream_.get(), position, SEEK_SET) == 0;
}

int64_t File::Position() const {
    return stream_ ? ftello64(stream_.get()) : -1;
}

int64_t File::Size() {
    const int64_t position = Position();
    // A missing stream has position -1, so it is turned away here before the stream is used.
    if (position < 0 || fseeko64(stream_.get(), 0, SEEK_END) != 0) return -1;
    const int64_t size = Position();
    return Seek(position) ? size : -1;
}

bool File::Failed() const {
    return !stream_ || refused_ || std::ferror(stream_.get()) != 0;
}

bool File::Close() {
    // Must be asked before the stream is released. Closing comes before `sound` in the condition
    // below, so a stream with an earlier error is closed as well.
    const bool sound = !Failed();
    return stream_ && std::fclose(stream_.release()) == 0 && sound;
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
    File file(path, File::Mode::kRead);
    std::string content;
    std::array<char, 4096> block{};
    while (const size_t count = file.Read({block.data(), block.size()})) content.append(block.data(), count);
    // Reading gives 0 both at the end and on an error; only this check tells them apart.
    if (file.Failed()) return std::nullopt;
    return content;
}

bool WriteWholeFile(std::string_view path, std::string_view content) {
    File file(path, File::Mode::kWrite);
    return file.Write(content) && file.Close();
}

// The target keeps its old content until the new one is completely written and closed beside it.
// If a step fails, the file beside it is removed.
bool ReplaceWholeFile(std::string_view path, std::string_view content) {
    const std::string beside = std::string(path) + ".new";
    if (WriteWholeFile(beside, content) && RenameFile(beside, path)) return true;
    RemoveFile(beside);
    return false;
}

ScopedFileFaults::ScopedFileFaults(const FileFaults& in_force) {
    const std::scoped_lock lock(faults_lock);
    faults = in_force;
}

ScopedFileFaults::~ScopedFileFaults() {
    const std::scoped_lock lock(faults_lock);
    faults.reset();
}

bool MayRenameOnto(std::string_view to) {
    {
        const std::scoped_lock lock(faults_lock);
        if (faults && faults->renames_fail) return false;
    }
    // The lock is already released here, so the disk is not queried while holding it. A target
    // that does not exist may be renamed onto.
    const std::optional<FileFacts> facts = ReadFileFacts(to);
    return !facts || (facts->attributes & kReadOnly) == 0;
}

}  // namespace orvandel::platform
