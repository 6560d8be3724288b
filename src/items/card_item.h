#pragma once

#include "items/descriptions/rich_text.h"
#include "items/item_object.h"

namespace orvandel::items {

/// A card, gem or stone, which is inlaid into equipment.
class CCardItem final : public ItemObject<ICardItem> {
public:
    /// Stays unattached without its definition.
    CCardItem(ItemHub& hub, int32_t item_id);

    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;

    /// 2 for the cards of the second series, else 1.
    int GetCardGrade() override;
    bool IsBound() override { return ItemCore::IsBound(); }
    CardDefinition GetDefinition() override { return CardDefinition(Definition()); }
    CardData GetInstanceData() override;

private:
    void WriteAttributes(ItemHub& hub, RichText& out);
    void WritePartList(RichText& out);
    void WritePrice(ItemHub& hub, RichText& out);
};

}  // namespace orvandel::items
