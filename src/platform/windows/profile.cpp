#include "platform/profile.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace orvandel::platform {

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(
        GetPrivateProfileIntW(Wide(section).c_str(), Wide(key).c_str(), fallback, WidePath(path).c_str()));
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), std::to_wstring(value).c_str(),
                                      WidePath(path).c_str()) != 0;
}

}  // namespace orvandel::platform
