#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/client/environment.h"

namespace orvandel::platform {

/// The operating system's own answers.
IEnvironment& SystemEnvironment();

/// The environment in force: the system's, unless a `ScopedEnvironment` has replaced it.
IEnvironment& Environment();

/// The folder of the client's program, without a separator at its end, as the environment in force says.
inline std::string ExecutableFolder() {
    return Environment().ProgramFolder();
}

/// A variable of the process's environment, in UTF-8; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

/// Puts `replacement` in force until the last such scope has ended. Null replaces nothing.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(IEnvironment* replacement);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};

}  // namespace orvandel::platform
