// The use of items, as the hub's interface offers it.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

int CHaversack::UseItem(int32_t skill_id, int32_t item_id, ContainerId container, int32_t slot, int32_t page,
                        int32_t value, int32_t target_id) {
    return use_flows_.UseItem(skill_id, item_id, {container, slot}, page, value, target_id);
}

int CHaversack::SendUseItem(ContainerId container, int32_t slot, int32_t page, int32_t mode) {
    return requests_.SendPlainUse({container, slot}, page, mode) ? 1 : 0;
}

bool CHaversack::CanUseItem(IItem* item, bool show) {
    return use_checks_.CanUseItem(item, show);
}

bool CHaversack::CheckUseRequirement(int32_t skill_id, bool show, int32_t* refusal, int32_t item_id) {
    return use_checks_.CheckUseRequirement(skill_id, show, refusal, item_id);
}

bool CHaversack::CheckStateRestriction(IItem* item) {
    return use_checks_.CheckStateRestriction(item);
}

bool CHaversack::CheckItemExpired(IHostItem* item, bool show) {
    return use_checks_.CheckItemExpired(item, show);
}

bool CHaversack::MarkExpiredItemCell(ContainerId container, int32_t slot, bool show) {
    return use_checks_.MarkExpiredItemCell({container, slot}, show);
}

bool CHaversack::CanOperateItems() {
    return inventory::CanOperateItems(services_);
}

bool CHaversack::ReserveCellCount(ContainerId container, int32_t slot, int32_t count) {
    return use_checks_.ReserveCellCount({container, slot}, count);
}

int CHaversack::ReleaseReservedCell() {
    return use_checks_.ReleaseReservedCell();
}

bool CHaversack::ClearContainerLinks(ContainerId container, int32_t slot) {
    return use_checks_.ClearContainerLinks(container, slot);
}

void CHaversack::EndItemDrag() {
    targeted_use_.EndItemDrag();
}

void CHaversack::OnUseOnTargetConfirmed(bool accepted, Cell source, Cell target) {
    CHaversack* hub = Instance();
    if (accepted && hub) hub->requests_.SendUseOnCell(source, target, ItemRequests::kNoPage);
}

int CHaversack::EquipScoreChange(LuaCall& call) {
    return inventory::EquipScoreChange(services_, call);
}

}  // namespace orvandel::inventory
