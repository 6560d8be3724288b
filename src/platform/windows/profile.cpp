#include "platform/profile.h"

#include <windows.h>

namespace orvandel::platform {

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    return WritePrivateProfileStringA(section, key, std::to_string(value).c_str(), path.c_str()) != 0;
}

}  // namespace orvandel::platform
