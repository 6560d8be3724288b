#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The player's talk with an NPC.
class INPCSystem {
public:
    virtual int32_t GetCurrentNpcId() = 0;
    virtual bool IsBusy() = 0;

protected:
    ~INPCSystem() = default;
};

}  // namespace orvandel
