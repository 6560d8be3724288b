#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// One of the client's systems whose standing counts toward the player's fighting capability.
class ICapabilitySource {
public:
    virtual int32_t GetCapabilityValue() = 0;

protected:
    ~ICapabilitySource() = default;
};

/// The player's entries in the categories of achievements, titles and the like that count toward the fighting
/// capability.
class ICapabilityCategorySource {
public:
    /// Each entry is a row of this size; its first int32 is the entry's value, and the rest the source's own.
    static constexpr size_t kRowSize = 40;

    /// Fills at most as many rows as `rows` has room for, and gives their number. `extra` is the source's to write.
    virtual int32_t ListEntries(int32_t category, WritableBytes rows, int32_t* extra) = 0;

protected:
    ~ICapabilityCategorySource() = default;
};

}  // namespace orvandel
