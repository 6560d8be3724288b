/*
 * Pairs a list of items with a map of their positions, so that joining twice changes nothing and
 * leaving needs no search. Leaving blanks the slot and moves no other item; `Tick` closes the
 * gaps.
 */
#include "inventory/tracking/timed_items.h"

#include <utility>

#include "sdk/modules/item.h"

namespace orvandel::inventory {

void TimedItemList::RegisterTimedItem(IItem* item) {
    if (item && positions_.try_emplace(item, items_.size()).second) items_.push_back(item);
}

void TimedItemList::UnregisterTimedItem(const IItem* item) {
    const auto found = positions_.find(item);
    if (found == positions_.end()) return;
    items_[found->second] = nullptr;
    positions_.erase(found);
}

void TimedItemList::Clear() {
    items_.clear();
    positions_.clear();
}

void TimedItemList::Tick(int32_t elapsed_ms) {
    size_t kept = 0;
    // By index, and with the list in order before each call: a tick may change it.
    for (size_t i = 0; i < items_.size(); ++i) {
        IItem* item = items_[i];
        if (!item) continue;
        // Turns [null, A, B] into [A, B, null]. The map must follow, or leaving would blank
        // another slot.
        if (kept != i) {
            std::swap(items_[kept], items_[i]);
            positions_[item] = kept;
        }
        ++kept;
        item->Tick(elapsed_ms);
    }
    items_.resize(kept);
}

}  // namespace orvandel::inventory
