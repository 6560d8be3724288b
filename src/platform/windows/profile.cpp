#include "platform/profile.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace orvandel::platform {

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(
        GetPrivateProfileIntW(Wide(section).c_str(), Wide(key).c_str(), fallback, WidePath(path).c_str()));
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    // The system rewrites the file in place, so it writes a copy, which then replaces the file whole.
    const std::string beside = path + ".new";
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content && PathExists(path)) return false;
    const bool copied = content ? WriteWholeFile(beside, *content) : !PathExists(beside) || RemoveFile(beside);
    if (copied &&
        WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), std::to_wstring(value).c_str(),
                                   WidePath(beside).c_str()) != 0 &&
        RenameFile(beside, path))
        return true;
    RemoveFile(beside);
    return false;
}

}  // namespace orvandel::platform
