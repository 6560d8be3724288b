#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The clock of the client's frames.
class ITimeSource {
public:
    /// Milliseconds, wrapping.
    virtual uint32_t GetTimeMs() = 0;

protected:
    ~ITimeSource() = default;
};

}  // namespace orvandel
