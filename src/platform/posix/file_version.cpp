/*
 * Reports no version for any file, whatever the path.
 */
#include "platform/file_version.h"

namespace orvandel::platform {

std::optional<std::array<uint16_t, 4>> ReadFileVersion(const std::string& /*path*/) {
    return std::nullopt;
}

}  // namespace orvandel::platform
