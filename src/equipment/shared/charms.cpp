/*
 * Searches the bag for a charm in up to two passes, the unbound one only after the bound one
 * returns kNoSlot.
 */
#include "equipment/shared/charms.h"

#include "sdk/modules/haversack.h"

namespace orvandel::equipment {

int32_t FindCharm(IHaversack* hub, int32_t subtype, int32_t sub_key) {
    if (!hub) return kNoSlot;
    const int32_t bound = hub->FindItemSlotByType(ContainerId::kBag, 0, subtype, BindFilter::kBound, sub_key);
    if (bound != kNoSlot) return bound;
    return hub->FindItemSlotByType(ContainerId::kBag, 0, subtype, BindFilter::kUnbound, sub_key);
}

}  // namespace orvandel::equipment
