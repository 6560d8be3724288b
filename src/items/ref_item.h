#pragma once

#include <optional>

#include "items/item_object.h"

namespace orvandel::items {

/// Stands in one cell for the item of another. Its host item carries a copy of the target's record and guid, and the
/// target counts it among its links while it exists. Name and tooltip are the target's.
class CRefItem final : public ItemObject<IRefItem> {
public:
    /// Stays unattached when the hub has no table for the kind of the id.
    CRefItem(ItemHub& hub, int32_t item_id);

    /// Gives the target's link back.
    void Release() override;
    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;
    /// The icons are those of the target's kind; the small picture is left empty.
    IItemImage* MakeStateImage(ItemImageState state) override;
    bool BindsOnUse() override { return false; }
    void GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) override;

    void SetTarget(Cell cell) override;
    void SetTargetInfo(ItemKind kind, IHostItem* target) override;
    IItem* GetTargetItem() override;
    ItemKind GetTargetKind() override;
    bool IsTarget(Cell cell) override { return target_cell_ == cell; }
    ContainerId GetTargetContainer() override { return target_cell_ ? target_cell_->container : ContainerId::kNone; }
    int32_t GetTargetSlot() override { return target_cell_ ? target_cell_->slot : kNoSlot; }

private:
    /// The item in the target cell now; null without a target.
    IHostItem* TargetInCell() const;
    /// The target's object, unless it is this one, or a reference that is asking this one already.
    IItem* ForwardTarget();

    std::optional<Cell> target_cell_;
    ItemKind target_kind_ = ItemKind::kConsumable;
    /// Only compared; the cell is looked up again before anything is read from its item.
    IHostItem* target_ = nullptr;
    /// True while the target is being asked for its name or tooltip.
    bool asking_target_ = false;
};

}  // namespace orvandel::items
