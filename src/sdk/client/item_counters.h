#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// What the player has gathered of four things that the counter items show.
struct ItemCounterRecord {
    int32_t values[4] = {};
};

class IItemCounters {
public:
    virtual void GetCounters(ItemCounterRecord* record) = 0;

protected:
    ~IItemCounters() = default;
};

}  // namespace orvandel
