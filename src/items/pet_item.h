#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A pet carried as an item. The tag, the mode and the sub-mode are kept for whoever owns the object.
class CPetItem final : public ItemObject<IPetItem> {
public:
    /// Stays unattached without the table of pets.
    CPetItem(ItemHub& hub, int32_t item_id);

    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;

    int32_t GetTag() override { return tag_; }
    void SetTag(int32_t tag) override { tag_ = tag; }
    void SetMode(int32_t mode) override;
    int32_t GetMode() override { return mode_; }
    void SetSubMode(int32_t mode) override;
    int32_t GetSubMode() override { return sub_mode_; }
    bool IsBound() override { return ItemCore::IsBound(); }
    int GetInstanceShort92() override;

private:
    int32_t tag_ = 0;
    int32_t mode_ = 1;
    int32_t sub_mode_ = 0;
};

}  // namespace orvandel::items
