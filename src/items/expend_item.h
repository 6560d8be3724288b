#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A consumable.
class CExpendItem final : public ItemObject<IExpendItem> {
public:
    /// Stays unattached without the table of consumables.
    CExpendItem(ItemHub& hub, int32_t item_id);

    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t elapsed_ms) override { RunCountdown(*this, elapsed_ms, Countdown::kCommon); }
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;
    void GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) override;

    bool IsTimeLeft() override;
    bool IsBound() override { return ItemCore::IsBound(); }

private:
    /// Whether the player cannot use it now. `container` is the one of the cell that is drawn.
    bool IsUnusable(ContainerId container) const;
};

/// The consumables and the mounts both have this rule.
bool HasTimeLeft(ItemInstanceRecord record);

}  // namespace orvandel::items
