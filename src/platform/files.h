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
};

/// Nothing when the file is missing or cannot be read to its end.
std::optional<std::string> ReadWholeFile(std::string_view path);
bool WriteWholeFile(std::string_view path, std::string_view content);

/// True for a file and for a folder.
bool PathExists(std::string_view path);
bool RemoveFile(std::string_view path);
/// Replaces a file that is already at `to`, in one step.
bool RenameFile(std::string_view from, std::string_view to);
bool MakeFolder(std::string_view path);

/// The working folder, without a final separator; nothing when the system cannot tell it.
std::optional<std::string> WorkingFolder();

/// The path as the system's own functions take it.
std::string NativePath(std::string_view path);

}  // namespace orvandel::platform
