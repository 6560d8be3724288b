/*
 * Implements the hub operations that take more than one step, mostly by turning results held in
 * small structs into the plain out-pointers of `IHaversack`. A call asks a part such as `search_`
 * or `definitions_`, or reads `state_`, and then writes the answer through `Store`.
 */
#include "inventory/hub/haversack.h"

#include "inventory/hub/outputs.h"
#include "inventory/requests/container_codes.h"
#include "items/item_texts.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/item.h"

namespace orvandel::inventory {
namespace {

constexpr HiddenText kUnknownAttributeText = "未知属性"_hidden;

// Splits a cell into the interface's two out-values for item lookups, the use target and the
// pressed cell.
void StoreCell(Cell cell, ContainerId* container, int32_t* slot) {
    Store(container, cell.container);
    Store(slot, cell.slot);
}

}  // namespace

int CHaversack::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        frame_update_.Run(elapsed_ms);
        return 0;
    });
}

void CHaversack::ResetCooldowns(int32_t flag) {
    // The manager is fetched anew on each call and may be null, in which case nothing happens.
    if (ICoolDownMgr2* cooldowns = GetCoolDownMgr()) cooldowns->SetEnabled(flag != 0);
}

void CHaversack::GetItemCategory(int32_t item_id, int32_t* category, int32_t* subtype) {
    const ItemCategory found = definitions_.CategoryOf(item_id);
    Store(category, found.category);
    Store(subtype, found.subtype);
}

const char* CHaversack::GetItemTypeText(int32_t subtype) {
    return items::ItemTypeText(subtype);
}

const char* CHaversack::GetAttributeName(int32_t attribute_id) {
    const char* name = items::FindAttributeName(attribute_id);
    // A null name and an empty one both give the placeholder, so callers need no test of their
    // own.
    return TextOrEmpty(name).empty() ? kUnknownAttributeText.c_str() : name;
}

int32_t CHaversack::MapContainerCode(ContainerId container) {
    return ServerCodeOf(container);
}

void CHaversack::MapContainerCodeInPlace(int32_t* container, int32_t* /*slot*/, int32_t* page) {
    if (!container) return;
    // `page` is input and output, so it is read before it is overwritten; a null page counts as 0.
    const ServerCell mapped = ByServerCodeRule({ContainerId{*container}}, page ? *page : 0);
    *container = mapped.code;
    Store(page, mapped.page);
}

int32_t CHaversack::MapContainerType(ContainerId container) {
    // Equipped cells get the server's code, while other containers keep their own number, unlike
    // in `MapContainerCode`.
    return container == ContainerId::kEquipped ? ServerCodeOf(container) : ToNumber(container);
}

void CHaversack::FindCellOfItemHandle(const IHostItem* item, ContainerId* container, int32_t* slot, int32_t* page) {
    StoreCell(search_.FindCellOf(item), container, slot);
    Store(page, kNoPage);
}

int32_t CHaversack::GetCellItemInfo(ContainerId container, int32_t slot, IItem** target) {
    // Gives the search a place to write when the caller passes no `target`.
    IItem* spare = nullptr;
    return search_.FollowReference({container, slot}, OrSpare(target, spare));
}

int32_t CHaversack::GetCellItemExtra(ContainerId container, int32_t slot, IHostItem** target) {
    // Starts as null so that a reference leading nowhere stores null in `target`.
    IItem* object = nullptr;
    const int32_t target_slot = GetCellItemInfo(container, slot, &object);
    Store(target, object ? object->GetHostItem() : nullptr);
    return target_slot;
}

void CHaversack::CollectItemPositionsCounted(int32_t category, int32_t subtype, ItemList* bound, ItemList* unbound,
                                             int32_t* bound_total, int32_t* unbound_total) {
    const scans::Materials found = scans::CollectMaterials(Bag(), category, subtype);
    Store(bound, found.bound.items);
    Store(unbound, found.unbound.items);
    Store(bound_total, found.bound.total);
    Store(unbound_total, found.unbound.total);
}

int CHaversack::SendItemRequestZero(int32_t value) {
    requests_.SendZero(value);
    return 1;
}

void CHaversack::SetUseTargetAndNotify(ContainerId container, int32_t slot) {
    // Stored before the callback, so a handler that calls `GetUseTarget` gets the new cell.
    SetUseTarget(container, slot);
    services_.ui.Call(UiCallback::kOnUseItem, "%d, %d, %d", ToNumber(container), 0, slot);
}

void CHaversack::GetUseTarget(ContainerId* container, int32_t* slot) {
    StoreCell(state_.use_target, container, slot);
}

bool CHaversack::GetPendingCell(ContainerId* container, int32_t* slot) {
    const Cell pressed = state_.pressed.cell;
    // The out-values are written even when the result is false.
    StoreCell(pressed, container, slot);
    return pressed.container != kNoCell.container && pressed.slot != kNoSlot;
}

IImage* CHaversack::GetOverlayImage(uint32_t index) {
    // The order is the index callers use: 0 is small, 1 is large, and 2 or more gives null.
    constexpr CellImage kOverlays[] = {CellImage::kSmallHighlight, CellImage::kLargeHighlight};
    return IsIndexOf(index, kOverlays) ? art_.Get(kOverlays[index]) : nullptr;
}

}  // namespace orvandel::inventory
