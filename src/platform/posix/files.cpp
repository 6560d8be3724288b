/*
 * Carries out file operations given with Windows paths on a file system where case matters.
 * `NativePath` turns the separators and looks up each name on disk, and the calls that take a path
 * pass it through there first.
 */
#include "platform/files.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/gbk.h"

namespace orvandel::platform {
namespace {

namespace fs = std::filesystem;

std::string WithForwardSlashes(std::string_view path) {
    std::string result(path);
    for (size_t i = 0; i < result.size(); ++i) {
        // The second byte of a GBK character may have the backslash's value.
        if (IsGbkLeadByte(result[i]) && i + 1 < result.size() && result[i + 1] != '/') {
            ++i;
        } else if (result[i] == '\\') {
            result[i] = '/';
        }
    }
    return result;
}

/// The entry of `folder` that is `name` in any case; `name` as it stands when there is none.
fs::path MatchingEntry(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    // The exact spelling wins where names differ only in case, and spares reading the folder.
    if (fs::exists(folder / name, error)) return name;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (strcasecmp(entry->path().filename().c_str(), name.c_str()) == 0) return entry->path().filename();
    }
    return name;
}

}  // namespace

// Works from the left, since each name is looked up in the folder already found. With `data` on
// disk, `Data\New.txt` becomes `data/New.txt`: a missing name stays as written, so that new files
// can be created.
std::string NativePath(std::string_view path) {
    fs::path resolved;
    for (const fs::path& name : fs::path(WithForwardSlashes(path))) resolved /= MatchingEntry(resolved, name);
    return resolved.string();
}

std::FILE* File::OpenStream(std::string_view path, const char* mode) {
    return std::fopen(NativePath(path).c_str(), mode);
}

bool PathExists(std::string_view path) {
    return access(NativePath(path).c_str(), F_OK) == 0;
}

bool RemoveFile(std::string_view path) {
    return unlink(NativePath(path).c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    return MayRenameOnto(to) && std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool MakeFolder(std::string_view path) {
    return mkdir(NativePath(path).c_str(), 0777) == 0;
}

}  // namespace orvandel::platform

namespace orvandel::platform {

std::optional<std::string> WorkingFolder() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    if (error) return std::nullopt;
    return folder.string();
}

}  // namespace orvandel::platform
