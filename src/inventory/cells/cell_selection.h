#pragma once

#include <array>
#include <cstdint>

#include "framework/owned.h"
#include "sdk/modules/haversack.h"

namespace orvandel::inventory {

/// The bag cells that the player has picked into a panel. The panel shows references, and the bag cells are marked.
class CellSelection {
public:
    static constexpr int32_t kMaxEntries = 10;

    explicit CellSelection(IHaversack& hub) : hub_(hub) { slots_.fill(kNoSlot); }

    void Init(int32_t count, ContainerId panel);
    /// Empties the entries, and keeps their number and the object.
    void Clear();
    int32_t Add(int32_t bag_slot, int32_t index);
    int32_t SlotAt(int32_t index) const { return IsEntry(index) ? slots_[index] : kNoSlot; }
    /// Frees an entry and its bag cell. The panel keeps its reference.
    void ReleaseSelectedCell(int32_t index);
    /// Null when it is missing.
    IItemContainer* Panel() const;

    void SetObject(IHostItem* object);
    IHostItem* Object() const { return object_.get(); }

private:
    bool IsEntry(int32_t index) const { return index >= 0 && index < count_; }
    int32_t FirstFreeEntry() const;
    void PutSelectionCopy(IHostItem& item, int32_t bag_slot, int32_t index) const;

    IHaversack& hub_;
    ContainerId panel_ = ContainerId::kNone;
    int32_t count_ = 0;
    std::array<int32_t, kMaxEntries> slots_;
    Owned<IHostItem> object_;
};

}  // namespace orvandel::inventory
