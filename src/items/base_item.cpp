#include "items/base_item.h"

namespace orvandel::items {

CBaseItem::CBaseItem(ItemHub& hub, ItemKind kind, int32_t item_id) {
    // Only task items count their time limit down.
    if (AttachNew(*this, hub, kind, item_id) && kind == ItemKind::kTaskItem) JoinTimedListIfLimited(*this, hub);
}

void CBaseItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    ItemHub* hub = Hub();
    if (!host_item || !hub) return;
    const ItemKind kind = host_item->GetKind();
    if (!definition) definition = hub->GetDefinitionTable(kind).FindRow(kFallbackItemId);
    Attach(*this, host_item, definition, count, hub->Haversack().GetDefinitionRecordSize(kind));
}

void CBaseItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                         ContainerId /*container*/, bool /*quick_draw*/, Color /*tint*/) {
    DrawPlainIcon(*this, cell, draw_flags, {.hides_count_in_trade_cells = true, .greys_expired = true});
}

const char* CBaseItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    return nullptr;
}

}  // namespace orvandel::items
