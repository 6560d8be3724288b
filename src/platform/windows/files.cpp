#include "platform/files.h"

#include <windows.h>

namespace orvandel::platform {

std::string NativePath(std::string_view path) {
    return std::string(path);
}

bool PathExists(std::string_view path) {
    return GetFileAttributesA(NativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(std::string_view path) {
    return DeleteFileA(NativePath(path).c_str()) != 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    return !RenameRefused() &&
           MoveFileExA(NativePath(from).c_str(), NativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool MakeFolder(std::string_view path) {
    return CreateDirectoryA(NativePath(path).c_str(), nullptr) != 0;
}

}  // namespace orvandel::platform

namespace orvandel::platform {

std::optional<std::string> WorkingFolder() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryA(MAX_PATH - 1, folder);
    if (length == 0 || length >= MAX_PATH - 1) return std::nullopt;
    return std::string(folder, length);
}

}  // namespace orvandel::platform
