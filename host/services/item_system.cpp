/*
 * Stores items in cells and finds them again by container id, owner and slot. The system turns an
 * id into a list of containers, one for each owner, and the container then checks the slot, so a
 * bad id, owner or slot ends in null or false. A container takes over an item with `SetCell` and
 * lets it go when the cell is cleared or refilled. Items report back to the system when they are
 * made, changed or destroyed, so it has to outlive them.
 */
#include "host/services/item_system.h"

#include <algorithm>
#include <utility>

#include "framework/numbers.h"
#include "host/client.h"
#include "host/services/drawing.h"
#include "sdk/modules/item.h"

namespace orvandel::host {
namespace {

// `Resize` holds any request between 0 and this: -5 becomes 0 and 5000 becomes 4096.
constexpr int32_t kMaxCells = 4096;
// Both ends belong to the range of control ids, whose containers are made on demand.
constexpr int32_t kFirstControlId = 1000;
constexpr int32_t kLastControlId = 9999;

}  // namespace

HostItem::HostItem(ItemSystem& system, ItemKind kind, int32_t id) : system_(system), kind_(kind), id_(id) {
    ++system_.live_items;
}

HostItem::~HostItem() {
    // The item releases the object it holds at its end. State images are only pointed to and are
    // left alone.
    if (object_) object_->Release();
    --system_.live_items;
}

// The row is kept as a view, so its memory must outlast the item. The nominal size is stored
// beside it and does not alter the view.
void HostItem::SetDefinition(WritableBytes row, int32_t nominal_size) {
    definition_ = row;
    nominal_definition_size = nominal_size;
}

void HostItem::SetInstanceRecord(ByteView record) {
    if (!record) return;
    // Runs before the copy below, while the buffer still holds the old bytes, so the callback can
    // compare old with new. The first record has no predecessor and causes no call.
    if (system_.record_callback && !record_.empty()) system_.record_callback(GetInstanceRecord(), record);
    // The first record grows the buffer from nothing to full size, filled with zeros. Later calls
    // keep the size, so views handed out earlier still point at the live bytes.
    record_.resize(kInstanceRecordSize);
    GetInstanceRecord().SetBytes(0, record);
}

void HostItem::SetAttribute(ItemAttribute attribute, int32_t value) {
    // A number outside the array is ignored here and reads as 0 in `GetAttribute`.
    if (IsIndexOf(ToNumber(attribute), attributes_)) attributes_[ToNumber(attribute)] = value;
}

int32_t HostItem::GetAttribute(ItemAttribute attribute) {
    return IsIndexOf(ToNumber(attribute), attributes_) ? attributes_[ToNumber(attribute)] : 0;
}

void HostItem::SetStateImage(ItemImageState state, IItemImage* image) {
    if (IsIndexOf(ToNumber(state), images_)) images_[ToNumber(state)] = image;
}

IItemImage* HostItem::GetStateImage(ItemImageState state) {
    return IsIndexOf(ToNumber(state), images_) ? images_[ToNumber(state)] : nullptr;
}

void ItemContainer::Resize(int32_t count) {
    count = std::clamp(count, 0, kMaxCells);
    // An item that goes may look into this container, so the cells are emptied while they still exist.
    for (int32_t slot = count; slot < GetCount(); ++slot) ClearCell(slot);
    // Cells below the new count keep their items, and added cells start empty. Going from 10 cells
    // to 4 has already cleared slots 4 to 9 above.
    cells_.resize(count);
}

int32_t ItemContainer::GetFreeCount() {
    return static_cast<int32_t>(std::ranges::count_if(cells_, [](const auto& item) { return !item; }));
}

// Takes ownership of the item in every case, even when it fails: with a bad slot the item is
// released, and the caller must not touch it again. A null item empties the cell.
bool ItemContainer::SetCell(int32_t slot, IHostItem* item, int32_t count) {
    if (!IsIndexOf(slot, cells_)) {
        if (item) item->Release();
        return false;
    }
    // Putting an item into the cell it is already in must not reset the pointer, as that would
    // release the very item being stored. Only its count is then updated.
    if (cells_[slot].get() != item) cells_[slot].reset(item);
    if (item) item->SetAttribute(ItemAttribute::kStackCount, count);
    return true;
}

IHostItem* ItemContainer::GetItem(int32_t slot) {
    // The cast turns a negative slot into a huge number, so one comparison rejects both ends.
    return static_cast<size_t>(slot) < cells_.size() ? cells_[slot].get() : nullptr;
}

void ItemContainer::ClearAll() {
    for (int32_t slot = 0; slot < GetCount(); ++slot) ClearCell(slot);
}

void ItemContainer::MarkCell(int32_t slot, int32_t count) {
    if (IHostItem* item = GetItem(slot)) item->SetAttribute(ItemAttribute::kReservedCount, count);
}

// A negative `last` means no upper limit, otherwise `last` itself is still searched. With four
// cells of which 0 and 1 are taken, (0, -1) finds slot 2 and (0, 1) finds none.
int32_t ItemContainer::FindFreeCell(int32_t first, int32_t last) {
    for (int32_t slot = std::max(first, 0); slot < GetCount() && (last < 0 || slot <= last); ++slot) {
        if (!IsOccupied(slot)) return slot;
    }
    return kNoSlot;
}

// Matches by id alone, so a reference item is found here although `UnitsAt` counts it as 0.
int32_t ItemContainer::FindSlotById(ItemKind /*kind*/, int32_t id, int32_t first) {
    for (int32_t slot = std::max(first, 0); slot < GetCount(); ++slot) {
        if (cells_[slot] && cells_[slot]->GetId() == id) return slot;
    }
    return kNoSlot;
}

int32_t ItemContainer::UnitsAt(int32_t slot, int32_t id) {
    IHostItem* item = GetItem(slot);
    const bool is_it = item && item->GetId() == id && item->GetKind() != ItemKind::kReference;
    return is_it ? item->GetAttribute(ItemAttribute::kStackCount) : 0;
}

int32_t ItemContainer::CountItems(ItemKind /*kind*/, int32_t id) {
    // Summed in 64 bits and cut at the end: two stacks of 2,000,000,000 give 2,147,483,647 instead
    // of a wrapped negative number.
    int64_t units = 0;
    for (int32_t slot = 0; slot < GetCount(); ++slot) units += UnitsAt(slot, id);
    return Saturate<int32_t>(units);
}

// Lists each matching cell once. With 2 units in slot 3 and 1 in slot 5 it writes 3, 5, where
// `FindItemCells` writes 3, 3, 5. Without an array both find nothing.
int32_t ItemContainer::CollectCells(int32_t id, int32_t /*option*/, int32_t* slots, int32_t capacity) {
    int32_t found = 0;
    for (int32_t slot = 0; slots && slot < GetCount() && found < capacity; ++slot) {
        if (UnitsAt(slot, id) > 0) slots[found++] = slot;
    }
    return found;
}

int32_t ItemContainer::FindItemCells(ItemKind /*kind*/, int32_t id, int32_t* slots, int32_t capacity) {
    int32_t found = 0;
    for (int32_t slot = 0; slots && slot < GetCount(); ++slot) {
        // Writes the slot once per unit, until the stack is used up or the array is full.
        for (int32_t units = UnitsAt(slot, id); units > 0 && found < capacity; --units) slots[found++] = slot;
    }
    return found;
}

ItemSystem::ItemSystem(Client& client) : Service(client) {
    // Every fixed id starts with a container for owner 0, so `GetContainer` works before any size
    // is set.
    for (Owners& owners : containers_) owners.push_back(std::make_unique<ItemContainer>());
}

ItemSystem::Owners* ItemSystem::ContainersOf(ContainerId id) {
    const int32_t number = ToNumber(id);
    if (IsIndexOf(number, containers_)) return &containers_[number];
    return number >= kFirstControlId && number <= kLastControlId ? &ControlContainersOf(id) : nullptr;
}

ItemSystem::Owners& ItemSystem::ControlContainersOf(ContainerId id) {
    Owners& owners = control_containers_[id];
    // An empty list means that the id was just inserted by the lookup above, so the cells are set
    // up only once.
    if (owners.empty()) owners.emplace_back(std::make_unique<ItemContainer>())->Resize(kControlCells);
    return owners;
}

IItemContainer* ItemSystem::GetContainer(ContainerId id, int32_t owner) {
    const Owners* owners = ContainersOf(id);
    return owners && IsIndexOf(owner, *owners) ? (*owners)[owner].get() : nullptr;
}

IHostItem* ItemSystem::GetCell(Cell cell, int32_t owner) {
    // While `cursor_cell` is unset, the cursor's address is looked up like any other cell.
    if (cell == kCursorCell && cursor_cell) cell = *cursor_cell;
    IItemContainer* container = GetContainer(cell.container, owner);
    return container ? container->GetItem(cell.slot) : nullptr;
}

IItem* ItemSystem::GetItemObject(Cell cell, int32_t owner) {
    IHostItem* item = GetCell(cell, owner);
    return item ? item->GetItemObject() : nullptr;
}

bool ItemSystem::GetHoveredCell(Cell* cell) {
    if (hovered_cell) *cell = *hovered_cell;
    return hovered_cell.has_value();
}

// Searches the container of owner 0. Two matches with stacks of 5 and 7 give a total of 12, or 5
// with `first_only`. The lists and the total may each be null, and the total is written as 0 if
// nothing matches.
bool ItemSystem::FindItems(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container,
                           bool first_only, IListOut<IHostItem*>* items, IListOut<int32_t>* slots, int32_t* total) {
    IItemContainer* cells = GetContainer(container);
    bool found = false;
    int64_t units = 0;
    for (int32_t slot = 0; cells && predicate && slot < cells->GetCount() && !(found && first_only); ++slot) {
        IHostItem* item = cells->GetItem(slot);
        if (!item || !predicate(item, key1, key2)) continue;
        found = true;
        units += item->GetAttribute(ItemAttribute::kStackCount);
        if (items) items->Add(item);
        if (slots) slots->Add(slot);
    }
    if (total) *total = Saturate<int32_t>(units);
    return found;
}

void ItemSystem::SetContainerSize(ContainerId id, int32_t count) {
    Record("SetContainerSize", id, count);
    if (IItemContainer* container = GetContainer(id)) container->Resize(count);
}

// Adds owners but never removes any: asking for 3 and then 2 leaves three containers, all resized
// to the latest count. An unknown id is traced and otherwise ignored.
void ItemSystem::SetContainerGrid(ContainerId id, int32_t count, int32_t owners) {
    Record("SetContainerGrid", id, count, owners);
    Owners* containers = ContainersOf(id);
    if (!containers) return;
    while (std::cmp_less(containers->size(), owners)) containers->push_back(std::make_unique<ItemContainer>());
    for (const auto& container : *containers) container->Resize(count);
}

int32_t ItemSystem::GetContainerCount(ContainerId id) {
    const Owners* owners = ContainersOf(id);
    return owners ? static_cast<int32_t>(owners->size()) : 0;
}

// May run twice, since the destructor calls it too; a second pass meets only empty cells. The
// containers themselves stay, so an item on its way out can still look one up.
void ItemSystem::OnShutdown() {
    const auto clear = [](const Owners& owners) {
        for (const auto& container : owners) container->ClearAll();
    };
    for (const auto& [id, owners] : control_containers_) clear(owners);
    std::ranges::for_each(containers_, clear);
    icons_.clear();
}

IImage* ItemSystem::Icon(const std::string& name) {
    if (missing_icons.contains(name)) return nullptr;
    Owned<IImage>& icon = icons_[name];
    // An image that could not be opened leaves an empty entry, so the next request tries again.
    // One that was opened is shared by all later requests and belongs to `icons_`.
    if (!icon) icon.reset(client_.Get<Display>().OpenImage(name.c_str(), false, 0));
    return icon.get();
}

IImage* ItemSystem::GetIconImage(int32_t kind, int32_t id, int32_t flag) {
    return Icon("icon" + std::to_string(kind) + "-" + std::to_string(id) + (flag != 0 ? "g" : ""));
}

IImage* ItemSystem::GetIconImageAlt(int32_t kind, int32_t id, int32_t /*flag*/) {
    return Icon("alt" + std::to_string(kind) + "-" + std::to_string(id));
}

bool ItemSystem::GetSetEntries(int32_t set_id, IListOut<int32_t>& pieces, IListOut<int32_t>& thresholds,
                               IListOut<int32_t>& /*texts*/, IListOut<uint32_t>& bonuses, int32_t /*flags*/) {
    const auto found = item_sets.find(set_id);
    if (found == item_sets.end()) return false;
    // Only the number of pieces and thresholds is modelled, so zeros are added: a set with 3
    // pieces and 2 thresholds yields three and two of them. Bonuses are passed on with their real
    // values, and the text list is left untouched.
    for (int32_t i = 0; i < found->second.pieces; ++i) pieces.Add(0);
    for (int32_t i = 0; i < found->second.thresholds; ++i) thresholds.Add(0);
    for (const uint32_t bonus : found->second.bonuses) bonuses.Add(bonus);
    return true;
}

}  // namespace orvandel::host
