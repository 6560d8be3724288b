// What the other parts of the hub ask of the use of items.

#include "inventory/hub/haversack.h"

namespace orvandel::inventory {

bool CHaversack::IsSmallPanelDoing() const {
    return service_panel_.IsDoing();
}

void CHaversack::SetSmallPanelDoing(bool doing) {
    service_panel_.SetDoing(doing);
}

void CHaversack::OpenSmallPanel(int32_t service) {
    service_panel_.Open(service);
}

void CHaversack::ShowSmallPanel(bool show) {
    service_panel_.Show(show);
}

void CHaversack::PutBagItemIntoSmallPanel(int32_t slot) {
    service_panel_.PutBagItem(slot);
}

void CHaversack::UnmarkSmallPanelItem() {
    service_panel_.Unmark();
}

void CHaversack::ClearSmallPanel() {
    service_panel_.Clear();
}

void CHaversack::RunSmallPanel() {
    service_panel_.Run();
}

Point CHaversack::FindDropPosition() {
    return inventory::FindDropPosition(services_, state_.drop_cursor);
}

void CHaversack::UseCell(Cell cell, int32_t /*first*/, int32_t /*second*/, int32_t /*third*/) {
    use_dispatch_.OnCellUse(CellRecord{cell});
}

Cell CHaversack::UseContextCell() const {
    return use_dispatch_.UseContext().cell;
}

Cell CHaversack::ReservedCell() const {
    return use_checks_.Reserved().cell;
}

void CHaversack::BuyBagSlots() {
    use_flows_.BuyBagSlots();
}

int32_t CHaversack::LinkedUseSlot() const {
    return teleport_.Pending().cell.slot;
}

int CHaversack::EquipByUse(Cell source, int32_t position) {
    return moves_.MoveItemBetweenCells(ContainerId::kEquipped, source.container, source.slot, position, DropPosition{},
                                       1);
}

Cell CHaversack::LevelBoundCell() const {
    return state_.questions.level_bound;
}

int32_t CHaversack::RenameSlot() const {
    return use_dispatch_.DialogSlot();
}

}  // namespace orvandel::inventory
