#include "items/flying_mount_item.h"

namespace orvandel::items {

CBatRideItem::CBatRideItem(ItemHub& hub, int32_t item_id) {
    AttachNew(*this, hub, ItemKind::kFlyingMount, item_id);
}

void CBatRideItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    Attach(*this, host_item, definition, count, FlyingMountDefinition::kSize);
}

const char* CBatRideItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    return nullptr;
}

}  // namespace orvandel::items
