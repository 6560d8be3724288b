/*
 * Declares an item store built in three layers: a system that maps ids to containers, containers
 * made of cells, and items that sit in the cells. An item from `CreateHostItem` belongs to the
 * caller until a cell takes it, and it ends through `Release`. The public fields of the system are
 * the way in for a test, which sets the cursor, the mouse cell, the icons and the sets there.
 * Others, such as `live_items` and `updated_ms`, are there to be read afterwards.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/owned.h"
#include "host/service.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/image.h"
#include "sdk/client/item_system.h"

namespace orvandel::host {

// `HostItem` keeps a reference to the system, which is defined further down.
class ItemSystem;

class HostItem final : public IHostItem {
public:
    // The instance record has this size once it is set, and is empty before that.
    static constexpr size_t kInstanceRecordSize = 299;

    HostItem(ItemSystem& system, ItemKind kind, int32_t id);
    ~HostItem();
    // A copy would release the same object a second time and throw off the count of live items.
    HostItem(const HostItem&) = delete;
    HostItem& operator=(const HostItem&) = delete;

    int32_t GetId() override { return id_; }
    ItemKind GetKind() override { return kind_; }
    void SetDefinition(WritableBytes row, int32_t nominal_size) override;
    void GetDefinitionInto(WritableBytes& result) override { result = GetDefinition(); }
    WritableBytes GetDefinition() { return definition_; }
    void SetInstanceRecord(ByteView record) override;
    void GetInstanceRecordInto(WritableBytes& result) override { result = GetInstanceRecord(); }
    // A view into the item's own bytes: writing through it changes the item, and no callback runs.
    WritableBytes GetInstanceRecord() { return {record_.data(), record_.size()}; }
    void GetExtraRecordInto(ByteView& result) override { result = GetExtraRecord(); }
    ByteView GetExtraRecord() { return {extra_record.data(), extra_record.size()}; }
    // Only the pointer is stored. The object held last is released together with the item.
    void SetItemObject(IItem* object) override { object_ = object; }
    IItem* GetItemObject() override { return object_; }
    void SetAttribute(ItemAttribute attribute, int32_t value) override;
    int32_t GetAttribute(ItemAttribute attribute) override;
    void SetStateImage(ItemImageState state, IItemImage* image) override;
    IItemImage* GetStateImage(ItemImageState state) override;
    void SetGuid(uint64_t guid) override { guid_ = guid; }
    uint64_t GetGuid() override { return guid_; }
    void SetCellEffect(int32_t handle) override { cell_effect_ = handle; }
    int32_t GetCellEffect() override { return cell_effect_; }
    // Items must therefore come from `new`, and nobody may use one after this call.
    void Release() override { delete this; }

    int32_t nominal_definition_size = 0;
    // Filled directly from outside. Resizing it can invalidate views that `GetExtraRecord`
    // returned.
    std::vector<uint8_t> extra_record;

private:
    ItemSystem& system_;
    ItemKind kind_;
    int32_t id_;
    // A view of memory that the item does not own.
    WritableBytes definition_;
    std::vector<uint8_t> record_;
    IItem* object_ = nullptr;
    // All start at 0, which is also the answer for a number out of range, so a caller cannot tell
    // the two apart.
    std::array<int32_t, 16> attributes_{};
    std::array<IItemImage*, 3> images_{};
    uint64_t guid_ = 0;
    // Reads as -1 until an effect is set.
    int32_t cell_effect_ = -1;
};

class ItemContainer final : public IItemContainer {
public:
    void Resize(int32_t count) override;
    int32_t GetCount() override { return static_cast<int32_t>(cells_.size()); }
    int32_t GetFreeCount() override;
    // Only remembered: neither `Resize` nor `SetCell` looks at the limit.
    void SetCellLimit(int32_t limit) override { cell_limit = limit; }
    // Refuses null, which `SetCell` would take as an order to empty the cell. If a real item is
    // refused because of its slot, `SetCell` has already released it.
    bool PutItem(int32_t slot, IHostItem* item, int32_t count) override { return item && SetCell(slot, item, count); }
    bool SetCell(int32_t slot, IHostItem* item, int32_t count) override;
    IHostItem* GetItem(int32_t slot) override;
    bool IsOccupied(int32_t slot) override { return GetItem(slot) != nullptr; }
    void ClearCell(int32_t slot) override { SetCell(slot, nullptr, 0); }
    void ClearAll() override;
    void MarkCell(int32_t slot, int32_t count) override;
    // Counts the requests and leaves the item as it is.
    void RefreshItem(IHostItem* /*item*/, int32_t /*flags*/) override { ++refreshes; }
    int32_t FindFreeCell(int32_t first, int32_t last) override;
    int32_t FindSlotById(ItemKind kind, int32_t id, int32_t first) override;
    int32_t CountItems(ItemKind kind, int32_t id) override;
    int32_t CollectCells(int32_t id, int32_t option, int32_t* slots, int32_t capacity) override;
    int32_t FindItemCells(ItemKind kind, int32_t id, int32_t* slots, int32_t capacity) override;
    // Notes the two numbers and moves nothing; `cursor_cell` and the cells stay as they were.
    int32_t PlaceCursorItem(int32_t first, int32_t second) override {
        cursor_placements.emplace_back(first, second);
        return 0;
    }

    int32_t cell_limit = 0;
    int refreshes = 0;
    std::vector<std::pair<int32_t, int32_t>> cursor_placements;

private:
    /// The units of an item in a cell. An id names one item whatever kind is asked for, but a reference is not it.
    int32_t UnitsAt(int32_t slot, int32_t id);

    // An empty pointer is a free cell. The position in the vector is the slot, so cells are
    // emptied in place and never erased from the middle.
    std::vector<Owned<IHostItem>> cells_;
};

/// Containers that own their items. Every id has a container, without cells until it is sized; those of the UI's
/// controls come with `kControlCells`.
/// The bonus entries of an item set, each {kind, mode, value} in four bytes.
struct ItemSet {
    // A number of pieces, not their ids.
    int32_t pieces = 0;
    int32_t thresholds = 0;
    std::vector<uint32_t> bonuses;
};

/// An item's icon traces its drawing as `Image.Draw("icon7-5", …)`; a grey one is named "icon7-5g", and one of the
/// other sort "alt6-3".
class ItemSystem final : public Service, public IContainerManager, public IItemIcons {
public:
    static constexpr int32_t kControlCells = 32;

    explicit ItemSystem(Client& client);
    // Clears the cells before any member is destroyed, because dying items still count down
    // `live_items`. The call names its class, as a destructor would not reach a further override
    // anyway.
    ~ItemSystem() override { ItemSystem::OnShutdown(); }

    IItemContainer* GetContainer(ContainerId id, int32_t owner = 0) override;
    IHostItem* GetCell(Cell cell, int32_t owner = 0) override;
    IItem* GetItemObject(Cell cell, int32_t owner = 0) override;
    bool GetHoveredCell(Cell* cell) override;
    // The caller has to put the item into a cell or release it, or it stays in `live_items`.
    IHostItem* CreateHostItem(ItemKind kind, int32_t id) override { return new HostItem(*this, kind, id); }
    bool FindItems(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container, bool first_only,
                   IListOut<IHostItem*>* items, IListOut<int32_t>* slots, int32_t* total) override;
    void SetContainerSize(ContainerId id, int32_t count) override;
    void SetContainerGrid(ContainerId id, int32_t count, int32_t owners) override;
    // Replaces the previous callback; null turns the reports off.
    void SetRecordCallback(RecordCallback callback) override { record_callback = callback; }
    void Update(int32_t elapsed_ms) override { updated_ms += elapsed_ms; }
    int32_t GetContainerCount(ContainerId id) override;
    void EndEnumeration() override { Record("EndEnumeration"); }
    // The system serves the icons itself, so this pointer is good for as long as the system is.
    IItemIcons* GetItemIcons() override { return this; }

    IImage* GetIconImage(int32_t kind, int32_t id, int32_t flag) override;
    IImage* GetIconImageAlt(int32_t kind, int32_t id, int32_t flag) override;
    bool GetSetEntries(int32_t set_id, IListOut<int32_t>& pieces, IListOut<int32_t>& thresholds,
                       IListOut<int32_t>& texts, IListOut<uint32_t>& bonuses, int32_t flags) override;

    void OnShutdown() override;

    /// The cell whose item is on the cursor, and the one under the mouse.
    std::optional<Cell> cursor_cell;
    std::optional<Cell> hovered_cell;
    RecordCallback record_callback = nullptr;
    int64_t updated_ms = 0;
    // Goes up with each item made and down with each destroyed. A rest after everything was
    // cleared means that someone still holds items.
    int live_items = 0;
    /// The icons that do not exist, by their names.
    std::set<std::string, std::less<>> missing_icons;
    std::map<int32_t, ItemSet> item_sets;

private:
    using Owners = std::vector<std::unique_ptr<ItemContainer>>;

    /// Null for an id that is no container's.
    Owners* ContainersOf(ContainerId id);
    /// Made on first use.
    Owners& ControlContainersOf(ContainerId id);

    // Indexed first by the container's number, then by the owner.
    std::array<Owners, kContainerCount> containers_;
    // A map keeps its entries in place as others are added, so a list returned by `ContainersOf`
    // stays valid when a new control appears.
    std::map<ContainerId, Owners> control_containers_;
    // Owns the images that `Icon` lends out, until `OnShutdown` drops them.
    std::map<std::string, Owned<IImage>, std::less<>> icons_;

    IImage* Icon(const std::string& name);
};

}  // namespace orvandel::host
