/*
 * Ties the entries of a panel to the bag cells picked into them, keeping three things in step:
 * `slots_`, the references in the panel and the marks in the bag. Init must come before Add, since
 * no index is an entry while `count_` is 0. It forgets the old slots without unmarking them, so
 * Clear comes first when entries are in use.
 */
#include "inventory/cells/cell_selection.h"

#include <algorithm>
#include <utility>

#include "inventory/cells/containers.h"
#include "inventory/cells/placement.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kNoEntry = -1;

}  // namespace

void CellSelection::Init(int32_t count, ContainerId panel) {
    count_ = std::clamp(count, 0, kMaxEntries);
    slots_.fill(kNoSlot);
    panel_ = panel;
    if (IItemContainer* cells = Panel()) {
        cells->ClearAll();
        cells->Resize(kMaxEntries);
    }
}

void CellSelection::Clear() {
    IItemContainer* panel = Panel();
    for (int32_t i = 0; i < count_; ++i) {
        if (panel) panel->ClearCell(i);
        ReleaseSelectedCell(i);
    }
}

// Returns the reserved count if the item has one, -1 if there is no such entry or none is free, 0
// for an empty bag cell, whose slot is still recorded, and otherwise the entry's index.
int32_t CellSelection::Add(int32_t bag_slot, int32_t index) {
    IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
    IHostItem* item = bag ? bag->GetItem(bag_slot) : nullptr;
    const int32_t reserved = item ? item->GetAttribute(ItemAttribute::kReservedCount) : 0;
    if (reserved > 0) return reserved;

    if (index == kNoEntry) index = FirstFreeEntry();
    // Also catches a full selection: with three entries, all taken, the search gives 3, which is
    // out of range.
    if (!IsEntry(index)) return kNoEntry;
    // The old bag cell would keep its mark if its slot were simply overwritten.
    ReleaseSelectedCell(index);
    slots_[index] = bag_slot;
    if (!item) return 0;

    PutSelectionCopy(*item, bag_slot, index);
    bag->MarkCell(bag_slot, item->GetAttribute(ItemAttribute::kStackCount));
    return index;
}

void CellSelection::ReleaseSelectedCell(int32_t index) {
    // SlotAt gives kNoSlot for a bad index too, so this also guards the array access.
    if (SlotAt(index) == kNoSlot) return;
    const int32_t bag_slot = std::exchange(slots_[index], kNoSlot);
    IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
    if (bag && bag->GetItem(bag_slot)) bag->MarkCell(bag_slot, 0);
}

IItemContainer* CellSelection::Panel() const {
    return ContainerOf(hub_.GetItemSystem(), panel_);
}

void CellSelection::SetObject(IHostItem* object) {
    if (object != object_.get()) object_.reset(object);
}

int32_t CellSelection::FirstFreeEntry() const {
    return static_cast<int32_t>(std::ranges::find(slots_, kNoSlot) - slots_.begin());
}

void CellSelection::PutSelectionCopy(IHostItem& item, int32_t bag_slot, int32_t index) const {
    if (IItemContainer* panel = Panel()) PutReference(hub_, item.GetId(), BagCell(bag_slot), *panel, index);
}

}  // namespace orvandel::inventory
