#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A flying mount.
class CBatRideItem final : public ItemObject<IBatRide> {
public:
    /// Stays unattached without the table of flying mounts, and is attached without a definition when the table lacks
    /// the id.
    CBatRideItem(ItemHub& hub, int32_t item_id);

    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;

    bool IsBound() override { return ItemCore::IsBound(); }
};

}  // namespace orvandel::items
