#pragma once

#include <cstdint>

#include "sdk/bytes.h"

// What the card composition panel's special mode reads for its result table.
namespace orvandel {

/// One figure of the player's.
class IComposeScoreSource {
public:
    virtual int32_t GetScore() = 0;

protected:
    ~IComposeScoreSource() = default;
};

/// Two figures kept for an id.
class IComposeValueSource {
public:
    virtual int32_t GetFirstValue(int32_t id) = 0;
    virtual int32_t GetSecondValue(int32_t id) = 0;

protected:
    ~IComposeValueSource() = default;
};

/// Records by id; a missing view when there is none.
class IComposeRecordSource {
public:
    virtual ByteView FindRecord(int32_t id) = 0;

protected:
    ~IComposeRecordSource() = default;
};

}  // namespace orvandel
