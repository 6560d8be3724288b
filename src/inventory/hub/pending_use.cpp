#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

int CHaversack::UseItem(int32_t, int32_t, ContainerId, int32_t, int32_t, int32_t, int32_t) {
    return {};
}

int CHaversack::SendUseItem(ContainerId container, int32_t slot, int32_t page, int32_t mode) {
    return requests_.SendPlainUse({container, slot}, page, mode) ? 1 : 0;
}

bool CHaversack::CanUseItem(IItem*, bool) {
    return {};
}

bool CHaversack::CheckUseRequirement(int32_t, bool, int32_t*, int32_t) {
    return {};
}

bool CHaversack::CheckStateRestriction(IItem*) {
    return {};
}

bool CHaversack::CheckItemExpired(IHostItem*, bool) {
    return {};
}

bool CHaversack::MarkExpiredItemCell(ContainerId, int32_t, bool) {
    return {};
}

bool CHaversack::CanOperateItems() {
    return {};
}

bool CHaversack::ReserveCellCount(ContainerId, int32_t, int32_t) {
    return {};
}

int CHaversack::ReleaseReservedCell() {
    return {};
}

bool CHaversack::ClearContainerLinks(ContainerId, int32_t) {
    return {};
}

void CHaversack::EndItemDrag() {}

}  // namespace orvandel::inventory
