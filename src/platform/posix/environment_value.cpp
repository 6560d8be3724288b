/*
 * Copies a variable's value; an unset one gives nothing, an empty one an empty string.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace orvandel::platform {

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace orvandel::platform
