#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// Tells which page of the NPC trade window is showing.
class IExchangePageQuery {
public:
    /// The equipment exchange is page 4.
    virtual bool IsPageActive(int32_t page) = 0;

protected:
    ~IExchangePageQuery() = default;
};

}  // namespace orvandel
