#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "equipment/shared/services.h"
#include "sdk/cell.h"
#include "sdk/ids/item_kinds.h"

namespace orvandel {
class IItem;
class IRefItem;
struct CellDrawRecord;
struct TipRequest;
}  // namespace orvandel

namespace orvandel::equipment {

/// The cells of a panel's container. A cell holds either a reference to a bag item, which raises that item's link
/// count, or an item of its own made by id for show.
class PanelCells {
public:
    PanelCells(const PanelServices& services, ContainerId container) : services_(services), container_(container) {}

    ContainerId Id() const { return container_; }
    IItemContainer* Container() const { return services_.Container(container_); }
    IHostItem* ItemAt(int32_t slot) const;
    IItem* ObjectAt(int32_t slot) const;
    /// The reference in the cell, or null when it holds none.
    IRefItem* ReferenceAt(int32_t slot) const;
    /// The item that the cell's reference points at, or null.
    IHostItem* TargetAt(int32_t slot) const;
    bool IsFilled(int32_t slot) const { return ItemAt(slot) != nullptr; }

    /// Empties the cell and puts a reference to the item at `target` into it. False when none could be made.
    bool PutReference(int32_t slot, Cell target) const;
    /// Empties the cell and puts a new item of that id into it, of the id's own kind or of `kind`.
    bool PutNew(int32_t slot, int32_t item_id) const;
    bool PutNew(int32_t slot, ItemKind kind, int32_t item_id) const;
    /// A new item of that id shown with `count` units.
    bool PutNew(int32_t slot, int32_t item_id, int32_t count) const;
    void Clear(int32_t slot) const;
    void ClearAll() const;

private:
    bool Put(int32_t slot, IHostItem* item, int32_t count = 1) const;

    const PanelServices& services_;
    ContainerId container_;
};

/// A bag cell whose units a panel holds, so that they are not used meanwhile.
class BagMark {
public:
    explicit BagMark(const PanelServices& services) : services_(services) {}
    BagMark(const BagMark&) = delete;
    BagMark& operator=(const BagMark&) = delete;

    int32_t Slot() const { return slot_; }
    bool IsSet() const { return slot_ != kNoSlot; }
    /// Releases the cell marked before, then marks this one with the item's count.
    void Mark(int32_t slot);
    /// Frees the marked cell. With `kind` it does so only while the cell still holds an item of that kind, and else
    /// keeps it remembered.
    void Release();
    void Release(ItemKind kind);
    /// Forgets the marked cell and leaves its mark as it is.
    void Forget() { slot_ = kNoSlot; }

private:
    const PanelServices& services_;
    int32_t slot_ = kNoSlot;
};

/// Bag cells whose units a panel holds, each marked once with its whole stack. At most `kMaxCells` of them.
class BagMarks {
public:
    static constexpr size_t kMaxCells = 120;

    explicit BagMarks(const PanelServices& services) : services_(services) {}
    BagMarks(const BagMarks&) = delete;
    BagMarks& operator=(const BagMarks&) = delete;

    /// A cell that is marked already, or one past the limit, changes nothing.
    void Mark(int32_t slot);
    void ReleaseAll();
    const std::vector<int32_t>& Slots() const { return slots_; }

private:
    const PanelServices& services_;
    std::vector<int32_t> slots_;
};

/// The usual draw hook of a panel: the cell's item draws its icon. Gives whether there was an item to draw.
bool DrawCellIcon(IItem* item, const CellDrawRecord& record);

/// Copies an item's tooltip into the record, at most `max_bytes`. Nothing for a missing item or tooltip.
void CopyTooltip(IItem* item, TipRequest& record, size_t max_bytes);
void CopyTooltip(const char* text, TipRequest& record, size_t max_bytes);

/// The cell-state answer of a usable cell, or of one that is not.
void SetCellUsable(TipRequest& record, bool usable);

/// Whether every unit of the item is already held by a reference in some panel.
bool IsFullyReferenced(IHostItem* item);

}  // namespace orvandel::equipment
