#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A mount carried as an item.
class CRideItem final : public ItemObject<IRideItem> {
public:
    /// Stays unattached without the table of consumables.
    CRideItem(ItemHub& hub, int32_t item_id);

    /// Tells the hub first that the item's timer has ended.
    void Release() override;
    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t elapsed_ms) override { RunCountdown(*this, elapsed_ms, Countdown::kCommon); }
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;

    bool IsTimeLeft() override;
    bool IsBound() override { return ItemCore::IsBound(); }
};

}  // namespace orvandel::items
