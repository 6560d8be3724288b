/*
 * Fills and reads a panel's cells through its item container, marks the bag cells that a panel
 * uses, and serves the icon and tooltip hooks. The ways of placing an item all end in Put, which
 * takes the item over. BagMark keeps at most one bag cell marked and BagMarks a limited list; both
 * remember slots, not items, and look the bag up again at each use.
 */
#include "equipment/shared/panel_cells.h"

#include <algorithm>
#include <string_view>

#include "framework/text.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {

IHostItem* PanelCells::ItemAt(int32_t slot) const {
    IItemContainer* container = Container();
    return container ? container->GetItem(slot) : nullptr;
}

IItem* PanelCells::ObjectAt(int32_t slot) const {
    IHostItem* item = ItemAt(slot);
    return item ? item->GetItemObject() : nullptr;
}

IRefItem* PanelCells::ReferenceAt(int32_t slot) const {
    return ObjectOf<IRefItem>(ItemAt(slot));
}

IHostItem* PanelCells::TargetAt(int32_t slot) const {
    IRefItem* reference = ReferenceAt(slot);
    IItem* target = reference ? reference->GetTargetItem() : nullptr;
    return target ? target->GetHostItem() : nullptr;
}

bool PanelCells::PutReference(int32_t slot, Cell target) const {
    IHostItem* item = services_.ItemAt(target);
    if (!services_.hub || !item) return false;
    IHostItem* reference = services_.hub->CreateItem(ItemKind::kReference, item->GetId());
    // The target is set only after Put succeeds, since a failed Put may already have released the
    // reference.
    if (!reference || !Put(slot, reference)) return false;
    if (IRefItem* object = ObjectOf<IRefItem>(reference)) object->SetTarget(target);
    return true;
}

bool PanelCells::PutNew(int32_t slot, int32_t item_id) const {
    // Creation may give null; Put rejects that before it touches the cell, so the old content
    // stays.
    return services_.hub && Put(slot, services_.hub->CreateItemById(item_id));
}

bool PanelCells::PutNew(int32_t slot, ItemKind kind, int32_t item_id) const {
    return services_.hub && Put(slot, services_.hub->CreateItem(kind, item_id));
}

bool PanelCells::PutNew(int32_t slot, int32_t item_id, int32_t count) const {
    return services_.hub && Put(slot, services_.hub->CreateItemById(item_id), count);
}

bool PanelCells::Put(int32_t slot, IHostItem* item, int32_t count) const {
    IItemContainer* container = Container();
    if (!item) return false;
    if (!container) {
        // Without a container nobody else would own the item, so it is released here; the caller
        // must not use it after a false.
        item->Release();
        return false;
    }
    // The old content is cleared first and is not restored if PutItem fails.
    container->ClearCell(slot);
    return container->PutItem(slot, item, count);
}

void PanelCells::Clear(int32_t slot) const {
    if (IItemContainer* container = Container()) container->ClearCell(slot);
}

void PanelCells::ClearAll() const {
    if (IItemContainer* container = Container()) container->ClearAll();
}

void BagMark::Mark(int32_t slot) {
    // The former mark goes first, even when the new slot turns out to be empty; then nothing is
    // marked.
    Release();
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    IHostItem* item = bag ? bag->GetItem(slot) : nullptr;
    if (!item) return;
    // The mark covers the whole stack: a stack of 20 is marked with 20, and Release writes 0 to
    // lift it.
    bag->MarkCell(slot, item->GetAttribute(ItemAttribute::kStackCount));
    slot_ = slot;
}

void BagMark::Release() {
    if (!IsSet()) return;
    if (IItemContainer* bag = services_.Container(ContainerId::kBag)) bag->MarkCell(slot_, 0);
    slot_ = kNoSlot;
}

void BagMark::Release(ItemKind kind) {
    // The kind is read from what lies in the cell now, so the mark stays when that cell has been
    // emptied.
    IHostItem* item = IsSet() ? services_.ItemAt(BagCell(slot_)) : nullptr;
    if (item && item->GetKind() == kind) Release();
}

void BagMarks::Mark(int32_t slot) {
    // A slot already listed, or one past the limit, is ignored without a report to the caller.
    if (slots_.size() >= kMaxCells || std::ranges::count(slots_, slot) > 0) return;
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    IHostItem* item = bag ? bag->GetItem(slot) : nullptr;
    if (!item) return;
    bag->MarkCell(slot, item->GetAttribute(ItemAttribute::kStackCount));
    slots_.push_back(slot);
}

void BagMarks::ReleaseAll() {
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    for (const int32_t slot : slots_) {
        if (bag) bag->MarkCell(slot, 0);
    }
    // The list is emptied even when the bag is gone, so no stale slot blocks a later Mark.
    slots_.clear();
}

bool DrawCellIcon(IItem* item, const CellDrawRecord& record) {
    if (!item) return false;
    item->DrawIcon(record);
    return true;
}

void CopyTooltip(IItem* item, TipRequest& record, size_t max_bytes) {
    if (item) CopyTooltip(item->GetTipText(&record, false), record, max_bytes);
}

void CopyTooltip(const char* text, TipRequest& record, size_t max_bytes) {
    if (!text) return;
    // The smaller limit wins, so a caller's larger `max_bytes` cannot write past the record's own
    // text field.
    const size_t limit = std::min(max_bytes, sizeof record.text);
    CopyText(record.text, static_cast<int>(limit), text);
}

void SetCellUsable(TipRequest& record, bool usable) {
    record.flag_a = usable ? 1 : 0;
    record.flag_b = 0;
    record.draggable = usable ? 1 : 0;
}

bool IsFullyReferenced(IHostItem* item) {
    // A stack of 5 with a link count of 5 is fully referenced, with 3 it is not; null gives false.
    return item && item->GetAttribute(ItemAttribute::kLinkCount) == item->GetAttribute(ItemAttribute::kStackCount);
}

}  // namespace orvandel::equipment
