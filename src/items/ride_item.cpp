#include "items/ride_item.h"

#include "items/descriptions/rich_text.h"
#include "items/expend_item.h"
#include "sdk/ids/events.h"

namespace orvandel::items {

CRideItem::CRideItem(ItemHub& hub, int32_t item_id) {
    if (AttachNew(*this, hub, ItemKind::kMount, item_id)) JoinTimedListIfLimited(*this, hub);
}

void CRideItem::Release() {
    if (ItemHub* hub = Hub()) hub->Haversack().SendToManager(events::kItemTimerEnded, static_cast<IItem*>(this));
    ItemObject::Release();
}

void CRideItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    Attach(*this, host_item, definition, count, ConsumableDefinition::kSize);
}

void CRideItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                         ContainerId /*container*/, bool /*quick_draw*/, Color /*tint*/) {
    DrawPlainIcon(*this, cell, draw_flags, {.counts_without_image = true, .greys_expired = true});
}

bool CRideItem::IsTimeLeft() {
    return HasTimeLeft(Record());
}

const char* CRideItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    static TipBuffer buffer;
    return DescribeInto(buffer);
}

}  // namespace orvandel::items
