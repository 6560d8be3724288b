#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The client's automatic navigation, which goes only to maps that it has been told of.
class IAutoNavi {
public:
    virtual void AddAvailableMap(int32_t map_id) = 0;

protected:
    ~IAutoNavi() = default;
};

}  // namespace orvandel
