/*
 * Keeps a panel's own items by cell, and times the effect and the delayed result of a cast.
 * HeldItems holds two parallel arrays, the owned item and the bag slot that it refers to, which
 * change together. CastEffect is started once, then moved from the draw hook and polled through
 * TakeResult. Both keep a reference to the panel's services, which must outlive them.
 */
#include "equipment/shared/held_items.h"

#include "equipment/shared/panel_cells.h"
#include "framework/hidden_text.h"
#include "platform/clock.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr HiddenText kCastEffect = "TX60_31103.eff"_hidden;
constexpr int32_t kEffectPriority = 80;

}  // namespace

IHostItem* HeldItems::At(int32_t cell) const {
    return IsCell(cell) ? items_[static_cast<size_t>(cell)].get() : nullptr;
}

int32_t HeldItems::SlotOf(int32_t cell) const {
    return IsCell(cell) ? slots_[static_cast<size_t>(cell)] : kNoSlot;
}

// Follows the chain from cell to reference to target to host item, and gives null as soon as one
// link is missing.
IHostItem* HeldItems::TargetOf(int32_t cell) const {
    IRefItem* reference = ObjectOf<IRefItem>(At(cell));
    IItem* target = reference ? reference->GetTargetItem() : nullptr;
    return target ? target->GetHostItem() : nullptr;
}

bool HeldItems::PutReference(int32_t cell, int32_t bag_slot) {
    IHostItem* item = services_.ItemAt(BagCell(bag_slot));
    if (!IsCell(cell) || !item || !services_.hub) return false;
    // Comes after the checks, so a bad cell, an empty bag slot or a missing hub leaves the old
    // item in place. If CreateItem then fails, the cell stays empty.
    Release(cell);
    IHostItem* reference = services_.hub->CreateItem(ItemKind::kReference, item->GetId());
    if (!reference) return false;
    items_[static_cast<size_t>(cell)].reset(reference);
    slots_[static_cast<size_t>(cell)] = bag_slot;
    if (IRefItem* object = ObjectOf<IRefItem>(reference)) object->SetTarget(BagCell(bag_slot));
    return true;
}

void HeldItems::Put(int32_t cell, IHostItem* item) {
    if (!IsCell(cell)) {
        // Ownership passes in on every path, so an item for a cell outside the panel is released
        // here rather than leaked.
        if (item) item->Release();
        return;
    }
    items_[static_cast<size_t>(cell)].reset(item);
    // An item of the panel's own has no bag cell behind it, so a slot left from an earlier
    // reference must go.
    slots_[static_cast<size_t>(cell)] = kNoSlot;
}

void HeldItems::Release(int32_t cell) {
    if (!IsCell(cell)) return;
    items_[static_cast<size_t>(cell)].reset();
    slots_[static_cast<size_t>(cell)] = kNoSlot;
}

void HeldItems::ReleaseAll() {
    for (size_t cell = 0; cell < items_.size(); ++cell) Release(static_cast<int32_t>(cell));
}

void HeldItems::Draw(const CellDrawRecord& record) const {
    IHostItem* item = At(record.cell.slot);
    DrawCellIcon(item ? item->GetItemObject() : nullptr, record);
}

void HeldItems::CopyTooltip(TipRequest& record, size_t max_bytes) const {
    IHostItem* item = At(record.cell.slot);
    equipment::CopyTooltip(item ? item->GetItemObject() : nullptr, record, max_bytes);
}

void CastEffect::Start() {
    started_ = platform::TickCount();
    // Set before the effect is tried: the result still comes when the effect service is missing or
    // the effect cannot be created.
    pending_ = true;
    IEffectMgr* effects = services_.effects;
    IEffect* effect = effects ? effects->CreateEffect(kCastEffect, EffectPlay::kOnce, kEffectPriority) : nullptr;
    if (!effect) return;
    if (IEffectFunction* function = effect->GetFunction()) function->Rewind();
    // The old effect has to stop before `handle_` is overwritten, as its handle is the only way to
    // reach it.
    Stop();
    handle_ = effects->StartEffect(effect, {0, 0}, false);
}

void CastEffect::Stop() {
    if (services_.effects && handle_ != kNoEffect) services_.effects->StopEffect(handle_);
    handle_ = kNoEffect;
}

void CastEffect::MoveTo(const CellDrawRecord& record) const {
    if (!services_.effects || handle_ == kNoEffect) return;
    services_.effects->MoveEffect(handle_, record.rect.Center());
}

bool CastEffect::TakeResult() {
    // The delay must be exceeded: at 1000 ticks it is still false, at 1001 true. Clearing
    // `pending_` makes later calls false until the next Start.
    if (!pending_ || platform::TickCount() - started_ <= kResultDelay) return false;
    pending_ = false;
    return true;
}

}  // namespace orvandel::equipment
