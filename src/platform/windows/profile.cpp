#include "platform/profile.h"

#include <windows.h>

#include "platform/files.h"

namespace orvandel::platform {

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    // The system rewrites the file in place, so it writes a copy, which then replaces the file whole.
    const std::string beside = path + ".new";
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content && PathExists(path)) return false;
    const bool copied = content ? WriteWholeFile(beside, *content) : !PathExists(beside) || RemoveFile(beside);
    if (copied && WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), beside.c_str()) != 0 &&
        RenameFile(beside, path))
        return true;
    RemoveFile(beside);
    return false;
}

}  // namespace orvandel::platform
