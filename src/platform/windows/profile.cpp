#include "platform/profile.h"

#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace orvandel::platform {
namespace {

/// Sections and keys are the game's texts, which the narrow profile functions read in the ANSI code page.
std::wstring Name(const char* text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring name(static_cast<size_t>(std::max(size, 1)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, name.data(), size);
    name.resize(name.size() - 1);
    return name;
}

}  // namespace

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(
        GetPrivateProfileIntW(Name(section).c_str(), Name(key).c_str(), fallback, WidePath(path).c_str()));
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    // The system rewrites the file in place, so it writes a copy, which then replaces the file whole.
    const std::string beside = path + ".new";
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content && PathExists(path)) return false;
    const bool copied = content ? WriteWholeFile(beside, *content) : !PathExists(beside) || RemoveFile(beside);
    if (copied &&
        WritePrivateProfileStringW(Name(section).c_str(), Name(key).c_str(), std::to_wstring(value).c_str(),
                                   WidePath(beside).c_str()) != 0 &&
        RenameFile(beside, path))
        return true;
    RemoveFile(beside);
    return false;
}

}  // namespace orvandel::platform
