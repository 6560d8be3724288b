#pragma once

#include <string>

#include "items/item_object.h"

namespace orvandel::items {

/// The object of the kinds that have no class of their own. Only task items count their time down.
class CBaseItem final : public ItemObject<IBaseItem> {
public:
    /// Stays unattached without the table of its kind.
    CBaseItem(ItemHub& hub, ItemKind kind, int32_t item_id);

    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t elapsed_ms) override { RunCountdown(*this, elapsed_ms, Countdown::kCommon); }
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;

    bool IsBound() override { return ItemCore::IsBound(); }

private:
    void WriteSpiritTip(ItemHub& hub, TipRequest* request, std::string& text) const;
};

}  // namespace orvandel::items
