#pragma once

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/client/outputs.h"
#include "sdk/ids/item_kinds.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IItem;
class IItemIcons;
class IItemImage;

/// The numbers that the client keeps with an item.
enum class ItemAttribute : int32_t {
    kUsesLeft = 1,
    kStackCount = 2,
    /// The units that a panel or a question has marked as taken.
    kReservedCount = 3,
    /// How many reference items point at this one.
    kLinkCount = 4,
    /// For a shortcut, the container in which its units are counted.
    kCountedIn = 14,
};

/// The three pictures of an item.
enum class ItemImageState : int32_t { kNormal = 0, kLarge = 1, kSmall = 2 };

/// The client's own object for an item. Its container owns it; until it is put into one, whoever created it does.
class IHostItem {
public:
    virtual int32_t GetId() = 0;
    virtual ItemKind GetKind() = 0;

    /// Keeps the table row itself, not a copy. `nominal_size` is for the client: it is no bound on reading the row.
    virtual void SetDefinition(WritableBytes row, int32_t nominal_size) = 0;
    WritableBytes GetDefinition() {
        WritableBytes result;
        GetDefinitionInto(result);
        return result;
    }
    virtual void GetDefinitionInto(WritableBytes& result) = 0;
    /// Keeps a copy. A missing view changes nothing.
    virtual void SetInstanceRecord(ByteView record) = 0;
    /// A missing view until a record has been set.
    WritableBytes GetInstanceRecord() {
        WritableBytes result;
        GetInstanceRecordInto(result);
        return result;
    }
    virtual void GetInstanceRecordInto(WritableBytes& result) = 0;
    ByteView GetExtraRecord() {
        ByteView result;
        GetExtraRecordInto(result);
        return result;
    }
    virtual void GetExtraRecordInto(ByteView& result) = 0;

    /// The host item releases its object when it goes itself.
    virtual void SetItemObject(IItem* object) = 0;
    virtual IItem* GetItemObject() = 0;
    virtual void SetAttribute(ItemAttribute attribute, int32_t value) = 0;
    virtual int32_t GetAttribute(ItemAttribute attribute) = 0;
    virtual void SetStateImage(ItemImageState state, IItemImage* image) = 0;
    virtual IItemImage* GetStateImage(ItemImageState state) = 0;
    virtual void SetGuid(uint64_t guid) = 0;
    virtual uint64_t GetGuid() = 0;
    /// The handle of the effect that plays over the item's cell; -1 until one is set.
    virtual void SetCellEffect(int32_t handle) = 0;
    virtual int32_t GetCellEffect() = 0;

    /// Destroys an item that no container holds.
    virtual void Release() = 0;

protected:
    ~IHostItem() = default;
};

/// A row of cells. A slot outside it holds nothing and takes nothing.
class IItemContainer {
public:
    /// Items in the cells that go are released.
    virtual void Resize(int32_t count) = 0;
    virtual int32_t GetCount() = 0;
    virtual int32_t GetFreeCount() = 0;
    virtual void SetCellLimit(int32_t limit) = 0;

    /// Takes the item over, releases the occupant and sets the stack count. An item that it cannot take is released.
    virtual bool PutItem(int32_t slot, IHostItem* item, int32_t count) = 0;
    /// As `PutItem`, but null empties the cell.
    virtual bool SetCell(int32_t slot, IHostItem* item, int32_t count) = 0;
    virtual IHostItem* GetItem(int32_t slot) = 0;
    virtual bool IsOccupied(int32_t slot) = 0;
    virtual void ClearCell(int32_t slot) = 0;
    virtual void ClearAll() = 0;
    /// Sets the reserved count of the cell's item; 0 frees it.
    virtual void MarkCell(int32_t slot, int32_t count) = 0;
    virtual void RefreshItem(IHostItem* item, int32_t flags = 0) = 0;

    /// Both give `kNoSlot` when there is none. A `last` of -1 is the container's end.
    virtual int32_t FindFreeCell(int32_t first = 0, int32_t last = -1) = 0;
    virtual int32_t FindSlotById(ItemKind kind, int32_t id, int32_t first = 0) = 0;
    /// The units of that item.
    virtual int32_t CountItems(ItemKind kind, int32_t id) = 0;
    /// Both fill up to `capacity` of `slots` and give how many they wrote: the first one for each cell, the second one
    /// for each unit.
    virtual int32_t CollectCells(int32_t id, int32_t option, int32_t* slots, int32_t capacity) = 0;
    virtual int32_t FindItemCells(ItemKind kind, int32_t id, int32_t* slots, int32_t capacity) = 0;
    /// Puts the item on the cursor into the container, as the client's own drop would.
    virtual int32_t PlaceCursorItem(int32_t first, int32_t second) = 0;

protected:
    ~IItemContainer() = default;
};

using ItemSearchPredicate = bool (*)(IHostItem* item, int32_t key1, int32_t key2);

/// Sees the old and the new instance record whenever an item's record is replaced.
using RecordCallback = bool (*)(ByteView old_record, ByteView new_record);

/// All of the client's containers. An `owner` tells several containers of one id apart; the player's own is 0.
class IContainerManager {
public:
    virtual IItemContainer* GetContainer(ContainerId id, int32_t owner = 0) = 0;
    virtual IHostItem* GetCell(Cell cell, int32_t owner = 0) = 0;
    virtual IItem* GetItemObject(Cell cell, int32_t owner = 0) = 0;
    /// True, and the cell, while the mouse is over one.
    virtual bool GetHoveredCell(Cell* cell) = 0;
    virtual IHostItem* CreateHostItem(ItemKind kind, int32_t id) = 0;

    /// True on a match. Appends the matches to `items` and `slots`, and sets `total` to their units; each may be null.
    virtual bool FindItems(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container,
                           bool first_only, IListOut<IHostItem*>* items, IListOut<int32_t>* slots, int32_t* total) = 0;

    virtual void SetContainerSize(ContainerId id, int32_t count) = 0;
    /// Makes `owners` containers of that id, each of `count` cells.
    virtual void SetContainerGrid(ContainerId id, int32_t count, int32_t owners) = 0;
    virtual void SetRecordCallback(RecordCallback callback) = 0;
    virtual void Update(int32_t elapsed_ms) = 0;

    /// How many containers of that id there are, for a walk that `EndEnumeration` ends.
    virtual int32_t GetContainerCount(ContainerId id) = 0;
    virtual void EndEnumeration() = 0;

    /// The item system's images and item sets, or null when it has none.
    virtual IItemIcons* GetItemIcons() = 0;

protected:
    ~IContainerManager() = default;
};

}  // namespace orvandel
