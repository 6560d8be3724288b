#pragma once

#include <cstdint>

#include "sdk/client/environment.h"

namespace orvandel::platform {

/// The operating system's own answers.
IEnvironment& SystemEnvironment();

/// The environment in force: the system's, unless a `ScopedEnvironment` has replaced it.
IEnvironment& Environment();

/// Puts `replacement` in force until the last such scope has ended. Null replaces nothing.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(IEnvironment* replacement);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};

}  // namespace orvandel::platform
