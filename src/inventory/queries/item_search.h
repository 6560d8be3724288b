#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

namespace orvandel::inventory {

struct Services;

/// The predicates of the container manager's search.
bool MatchItemId(IHostItem* item, int32_t item_id, int32_t unused);
bool MatchItemSubType(IHostItem* item, int32_t unused, int32_t subtype);
bool MatchItemGuid(IHostItem* item, int32_t high_half, int32_t low_half);

/// What a search adds to. Any of it may be null.
struct SearchResults {
    IHaversack::ItemList* items = nullptr;
    IHaversack::IntList* slots = nullptr;
    int32_t* total = nullptr;
};

/// Finds containers, and items through the container manager.
class ItemSearch {
public:
    explicit ItemSearch(const Services& services) : services_(services) {}

    IItemContainer* GetContainer(ContainerId id) const;
    IHostItem* GetItemInCell(Cell cell) const;
    /// `kNoCell` when the item lies in none of the player's containers.
    Cell FindCellOf(const IHostItem* item) const;
    /// The slot that the reference in a cell points at, and the object there; -1 and null for anything else.
    int32_t FollowReference(Cell cell, IItem*& target) const;

    bool Find(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container, bool first_only,
              const SearchResults& results) const;
    bool FindFirst(int32_t item_id, ContainerId container, IHostItem** item, int32_t* slot);
    bool Contains(ContainerId container, int32_t item_id) const;
    bool IsCarried(int32_t item_id) const;
    int32_t CountInBag(int32_t item_id) const;

private:
    const Services& services_;
    /// Kept so that a search while drawing allocates nothing.
    IHaversack::ItemList found_items_;
    IHaversack::IntList found_slots_;
};

}  // namespace orvandel::inventory
