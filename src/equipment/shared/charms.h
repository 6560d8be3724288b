#pragma once

#include <cstdint>

namespace orvandel {
class IHaversack;
}

namespace orvandel::equipment {

/// The bag slot of a charm of that subtype and sub-key: a bound one if there is any, else an unbound one. -1 for none.
int32_t FindCharm(IHaversack* hub, int32_t subtype, int32_t sub_key);

}  // namespace orvandel::equipment
