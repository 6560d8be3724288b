#include "items/ref_item.h"

namespace orvandel::items {
namespace {

IContainerManager* ItemSystem() {
    ItemHub* hub = ItemCore::Hub();
    return hub ? hub->GetItemServices().item_system : nullptr;
}

/// Asks the target while the flag is set, so that references that point at each other stop.
class AskingTarget {
public:
    explicit AskingTarget(bool& flag) : flag_(flag) { flag_ = true; }
    ~AskingTarget() { flag_ = false; }
    AskingTarget(const AskingTarget&) = delete;
    AskingTarget& operator=(const AskingTarget&) = delete;

private:
    bool& flag_;
};

}  // namespace

CRefItem::CRefItem(ItemHub& hub, int32_t item_id) : target_kind_(hub.Haversack().GetItemKind(item_id)) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    const Table table = hub.GetDefinitionTable(target_kind_);
    if (!item_system || !table) return;
    AttachHostItem(item_system->CreateHostItem(ItemKind::kReference, item_id), table.FindRow(item_id), 1);
}

void CRefItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    ItemHub* hub = Hub();
    Attach(*this, host_item, definition, count, hub ? hub->Haversack().GetDefinitionRecordSize(target_kind_) : 0);
}

IHostItem* CRefItem::TargetInCell() const {
    IContainerManager* item_system = ItemSystem();
    return item_system && target_cell_ ? item_system->GetCell(*target_cell_) : nullptr;
}

void CRefItem::Release() {
    if (IHostItem* target = TargetInCell()) {
        const int32_t links = target->GetAttribute(ItemAttribute::kLinkCount);
        const int32_t stack = target->GetAttribute(ItemAttribute::kStackCount);
        if (links > 0)
            target->SetAttribute(ItemAttribute::kLinkCount, stack > 0 && links > stack ? stack - 1 : links - 1);
    }
    ItemObject::Release();
}

void CRefItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                        ContainerId /*container*/, bool /*quick_draw*/, Color /*tint*/) {
    DrawPlainIcon(*this, cell, draw_flags, {.counts_without_image = true, .greys_linked = false});
}

IItemImage* CRefItem::MakeStateImage(ItemImageState state) {
    return MakeImage(Facts(target_kind_), state, state != ItemImageState::kSmall);
}

void CRefItem::SetTarget(Cell cell) {
    target_cell_ = cell;
    target_ = TargetInCell();
    if (!target_ || !host_) return;
    target_->SetAttribute(ItemAttribute::kLinkCount, target_->GetAttribute(ItemAttribute::kLinkCount) + 1);
    if (const WritableBytes record = target_->GetInstanceRecord()) host_->SetInstanceRecord(record);
    host_->SetGuid(target_->GetGuid());
}

void CRefItem::SetTargetInfo(ItemKind kind, IHostItem* target) {
    target_kind_ = kind;
    target_ = target;
}

IItem* CRefItem::GetTargetItem() {
    IHostItem* current = TargetInCell();
    if (current && current->GetItemObject() == this) return nullptr;
    target_ = current;
    return current ? current->GetItemObject() : nullptr;
}

ItemKind CRefItem::GetTargetKind() {
    IHostItem* current = TargetInCell();
    return current ? current->GetKind() : ItemKind::kReference;
}

IItem* CRefItem::ForwardTarget() {
    return asking_target_ ? nullptr : GetTargetItem();
}

const char* CRefItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    IItem* target = ForwardTarget();
    if (!target) return "";
    const AskingTarget asking(asking_target_);
    return target->GetTipText(nullptr, false, 0);
}

void CRefItem::GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) {
    IItem* target = ForwardTarget();
    if (!target) return;
    const AskingTarget asking(asking_target_);
    target->GetNameAndColor(name, name_size, color, color_size);
}

}  // namespace orvandel::items
