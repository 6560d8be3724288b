#include <cstdlib>

#include "platform/environment.h"
#include "platform/windows/wide.h"

namespace orvandel::platform {

std::optional<std::string> EnvironmentValue(const char* name) {
    const wchar_t* value = _wgetenv(Wide(name).c_str());
    return value ? std::optional(Utf8(value)) : std::nullopt;
}

}  // namespace orvandel::platform
