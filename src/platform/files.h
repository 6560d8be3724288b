#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/bytes.h"

// Paths are written as the Windows client writes them: either slash separates, and case does not matter.
namespace orvandel::platform {

/// An open file, read and written without text translation.
class File {
public:
    enum class Mode { kRead, kWrite, kAppend, kUpdate };

    File() = default;
    /// `kWrite` creates or empties the file; `kUpdate` needs it to exist.
    File(std::string_view path, Mode mode);

    explicit operator bool() const { return stream_ != nullptr; }

    /// Gives the number of bytes read, which is short at the end of the file and on an error.
    size_t Read(WritableBytes buffer);
    bool Write(ByteView bytes);
    bool Write(std::string_view text) { return Write(ByteView(text.data(), text.size())); }
    bool Seek(int64_t position);
    /// Both give -1 on failure.
    int64_t Position() const;
    int64_t Size();
    /// Whether a read or a write has failed, or the file never opened.
    bool Failed() const;
    /// False when something written did not reach the file.
    bool Close();

private:
    /// The system's own opening, which differs in how it takes the path.
    static std::FILE* OpenStream(std::string_view path, const char* mode);

    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    std::unique_ptr<std::FILE, Closer> stream_;
    /// A write that the disk had no room for.
    bool refused_ = false;
};

/// Nothing when the file is missing or cannot be read to its end.
std::optional<std::string> ReadWholeFile(std::string_view path);
bool WriteWholeFile(std::string_view path, std::string_view content);

/// Writes the content beside the file, as `path` + ".new", and renames it over the file: a write that fails or is cut
/// short leaves the file as it was, and takes away what it wrote beside it.
bool ReplaceWholeFile(std::string_view path, std::string_view content);

/// True for a file and for a folder.
bool PathExists(std::string_view path);
bool RemoveFile(std::string_view path);
/// Replaces a file that is already at `to`, in one step, unless that file is read-only.
bool RenameFile(std::string_view from, std::string_view to);
bool MakeFolder(std::string_view path);

/// The working folder, without a final separator; nothing when the system cannot tell it.
std::optional<std::string> WorkingFolder();

/// The path as the system's own functions take it.
std::string NativePath(std::string_view path);

/// What a test makes the files of this copy of the platform layer do: a disk that fills up, renames that fail. Files
/// that a loaded library writes through its own copy are not touched.
struct FileFaults {
    /// The bytes that still fit on the disk. A write beyond them puts what fits and fails; nothing is freed again.
    std::optional<uint64_t> room;
    bool renames_fail = false;
};

/// Puts `faults` in force for the whole process until the scope ends. Scopes do not nest.
class ScopedFileFaults {
public:
    explicit ScopedFileFaults(const FileFaults& faults);
    ~ScopedFileFaults();
    ScopedFileFaults(const ScopedFileFaults&) = delete;
    ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;
};

/// Whether a rename may replace what stands at `to`: not while the faults in force refuse renames, nor over a
/// read-only file, which Windows keeps. The system's side asks before it renames.
bool MayRenameOnto(std::string_view to);

}  // namespace orvandel::platform
