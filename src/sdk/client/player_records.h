#pragma once

#include "sdk/bytes.h"

namespace orvandel {

/// Gives the main player record that a message (2700, 3) announces.
class IPlayerRecordService {
public:
    /// A missing view when there is none.
    virtual ByteView GetRecord(const void* announcement) = 0;

protected:
    ~IPlayerRecordService() = default;
};

}  // namespace orvandel
