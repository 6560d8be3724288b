#include "platform/files.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace orvandel::platform {

std::string NativePath(std::string_view path) {
    return std::string(path);
}

std::FILE* File::OpenStream(std::string_view path, const char* mode) {
    return _wfopen(WidePath(path).c_str(), Wide(mode).c_str());
}

bool PathExists(std::string_view path) {
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(std::string_view path) {
    return DeleteFileW(WidePath(path).c_str()) != 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    return MayRenameOnto(to) &&
           MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool MakeFolder(std::string_view path) {
    return CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0;
}

}  // namespace orvandel::platform

namespace orvandel::platform {

std::optional<std::string> WorkingFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH - 1, folder);
    if (length == 0 || length >= MAX_PATH - 1) return std::nullopt;
    return Utf8(std::wstring_view(folder, length));
}

}  // namespace orvandel::platform
