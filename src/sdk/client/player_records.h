#pragma once

#include "sdk/bytes.h"

namespace orvandel {

/// Gives the main player record that a message (2700, 3) announces.
class IPlayerRecordService {
public:
    /// A missing view when there is none.
    ByteView GetRecord(const void* announcement) {
        ByteView result;
        GetRecordInto(announcement, result);
        return result;
    }
    virtual void GetRecordInto(const void* announcement, ByteView& result) = 0;

protected:
    ~IPlayerRecordService() = default;
};

}  // namespace orvandel
