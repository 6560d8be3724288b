#include "items/card_item.h"

namespace orvandel::items {

CCardItem::CCardItem(ItemHub& hub, int32_t item_id) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    const WritableBytes definition = hub.GetDefinitionTable(ItemKind::kCard).FindRow(item_id);
    if (item_system && definition) AttachHostItem(item_system->CreateHostItem(ItemKind::kCard, item_id), definition, 1);
}

void CCardItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    if (host_item && definition) Attach(*this, host_item, definition, count, CardDefinition::kSize);
}

int CCardItem::GetCardGrade() {
    const uint32_t digit = static_cast<uint32_t>(host_ ? host_->GetId() : 0) / 10'000 % 10;
    return digit == 2 ? 2 : 1;
}

CardData CCardItem::GetInstanceData() {
    const ItemInstanceRecord record = Record();
    return record ? record.Card() : CardData();
}

const char* CCardItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    return nullptr;
}

}  // namespace orvandel::items
