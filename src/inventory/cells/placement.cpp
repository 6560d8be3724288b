/*
 * Checks that a cell exists before anything is made or cleared, then fills it with a new item or
 * with a reference. PutItemReference looks up both cells and leaves the rest to PutReference,
 * which does not check the slot itself.
 */
#include "inventory/cells/placement.h"

#include "framework/owned.h"
#include "inventory/cells/containers.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

/// Null unless the container has that cell.
IItemContainer* ContainerWithCell(IHaversack& hub, OwnedCell place) {
    IItemContainer* container = ContainerOf(hub.GetItemSystem(), place.cell.container, place.owner);
    return container && place.cell.slot >= 0 && place.cell.slot < container->GetCount() ? container : nullptr;
}

}  // namespace

bool PutNewItemInCell(IHaversack& hub, int32_t item_id, int32_t count, Cell cell) {
    IItemContainer* container = ContainerWithCell(hub, {cell});
    // The item is made last, so a missing cell or a count below 1 leaves none behind.
    IHostItem* item = container && count > 0 ? hub.CreateItemById(item_id) : nullptr;
    if (!item) return false;

    container->ClearCell(cell.slot);
    if (!container->PutItem(cell.slot, item, 1)) return false;
    item->SetAttribute(ItemAttribute::kStackCount, count);
    return true;
}

bool PutItemReference(IHaversack& hub, OwnedCell source, OwnedCell target) {
    IItemContainer* from = ContainerWithCell(hub, source);
    IItemContainer* to = ContainerWithCell(hub, target);
    IHostItem* item = from ? from->GetItem(source.cell.slot) : nullptr;
    // Source and target must differ: PutReference clears the target first, which would remove the
    // very item to refer to.
    if (!to || !item || item->GetId() == 0 || source == target) return false;
    return PutReference(hub, item->GetId(), source.cell, *to, target.cell.slot);
}

bool PutReference(IHaversack& hub, int32_t item_id, Cell source, IItemContainer& panel, int32_t slot) {
    // Owned gets rid of the item if it turns out to be no IRefItem; release hands it on to the
    // panel.
    Owned<IHostItem> item(hub.CreateItem(ItemKind::kReference, item_id));
    auto* reference = ObjectOf<IRefItem>(item.get());
    if (!reference) return false;

    // The old reference goes first: its release would else take back the link that the new one has made.
    panel.ClearCell(slot);
    reference->SetTarget(source);
    return panel.PutItem(slot, item.release(), 1);
}

}  // namespace orvandel::inventory
