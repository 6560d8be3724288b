#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// What the libraries take from the operating system and cannot predict. A game client has nothing to do here. A client
/// whose kernel also implements this interface replaces the system's answers, which is how tests hold the clock still.
/// Worker threads call it too.
class IEnvironment {
public:
    /// Milliseconds, wrapping.
    virtual uint32_t TickCount() = 0;
    /// Seconds since 1970.
    virtual int64_t UnixTime() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    /// From 0 to 32767.
    virtual int Random() = 0;
    /// The folder of the running program, without a separator at its end. Valid until the library unloads.
    virtual const char* ProgramFolder() = 0;

protected:
    ~IEnvironment() = default;
};

}  // namespace orvandel
