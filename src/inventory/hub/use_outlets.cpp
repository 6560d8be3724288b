// What the other parts of the hub ask of the use of items.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

bool CHaversack::IsSmallPanelDoing() const {
    return false;
}

void CHaversack::SetSmallPanelDoing(bool /*doing*/) {}

void CHaversack::OpenSmallPanel(int32_t /*service*/) {}

void CHaversack::ShowSmallPanel(bool /*show*/) {}

void CHaversack::PutBagItemIntoSmallPanel(int32_t /*slot*/) {}

void CHaversack::UnmarkSmallPanelItem() {}

void CHaversack::RunSmallPanel() {}

Point CHaversack::FindDropPosition() {
    return ItemRequests::kAnyPlace;
}

void CHaversack::UseCell(Cell /*cell*/, int32_t /*first*/, int32_t /*second*/, int32_t /*third*/) {}

Cell CHaversack::UseContextCell() const {
    return kNoCell;
}

Cell CHaversack::ReservedCell() const {
    return kNoCell;
}

void CHaversack::BuyBagSlots() {}

int32_t CHaversack::LinkedUseSlot() const {
    return kNoSlot;
}

Cell CHaversack::LevelBoundCell() const {
    return kNoCell;
}

}  // namespace orvandel::inventory
