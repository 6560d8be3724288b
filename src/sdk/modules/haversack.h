#pragma once

#include <cstdint>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/client/item_system.h"
#include "sdk/geometry.h"
#include "sdk/module.h"

namespace orvandel {

class ICoolDownMgr2;
class IImage;
class IShortCutMgr;
struct CellRecord;

/// Which items a search accepts. Any other value accepts none.
enum class BindFilter : int32_t { kBound = 0, kUnbound = 1, kAny = 2 };

/// The state of an item's lock.
enum class TimeLimitState : int32_t { kNone = 0, kLocked = 1, kUnlocking = 2 };

/// What `IHaversack::GetItemValueByKind` reads.
enum class ItemValue : int32_t { kSubtype = 0, kLockable = 1, kShowExpired = 2, kTimeLimitType = 3, kSecondsLeft = 4 };

/// What the key of `IHaversack::FindValidItemSlot` is compared with.
enum class ItemKeyKind : int32_t { kSubtype = 0, kGroupKey = 1 };

/// The page of a container that has none; it travels as 255.
inline constexpr int32_t kNoPage = -1;

/// A cell as the server knows it, and a number of its units.
struct ItemCellRef {
    uint8_t container = 0;
    uint8_t page = 0;
    uint8_t slot = 0;
    uint8_t count = 0;

    constexpr bool operator==(const ItemCellRef&) const = default;
};

/// The options of a suit query, which may be combined.
namespace suit_options {
inline constexpr int32_t kIntactOnly = 1;
inline constexpr int32_t kViewedPlayer = 2;
}  // namespace suit_options

/// The item hub, through which everything else reaches items. A text that it composes is valid until the next call of
/// the same operation. What needs a missing service, table or container gives null, 0, -1 or false.
class IHaversack : public IModule, public IUpdateAble, public IEventListener {
public:
    using ItemList = std::vector<IHostItem*>;
    using IntList = std::vector<int32_t>;

    /// Null until the modules have been started.
    virtual IContainerManager* GetItemSystem() = 0;
    virtual ICoolDownMgr2* GetCoolDownMgr() = 0;
    virtual IShortCutMgr* GetShortcutMgr() = 0;

    /// A new host item with its item object, or null. The caller releases it or puts it into a container.
    virtual IHostItem* CreateItem(ItemKind kind, int32_t item_id) = 0;
    virtual IHostItem* CreateItemById(int32_t item_id) = 0;
    virtual bool PutNewItemInCell(int32_t item_id, int32_t count, ContainerId container, int32_t slot) = 0;
    /// Puts a reference to the item of the source cell into the target cell.
    virtual bool PutItemReference(ContainerId source, int32_t source_owner, int32_t source_slot, ContainerId target,
                                  int32_t target_owner, int32_t target_slot) = 0;

    /// An unknown id counts as a consumable.
    virtual ItemKind GetItemKind(int32_t item_id) = 0;
    /// Both leave their outputs alone unless the id has a consumable's definition.
    virtual void GetExpendDefFields(int32_t item_id, int32_t* icon_id, int32_t* second_resource) = 0;
    virtual void GetItemResourceIds(int32_t item_id, int32_t* first, int32_t* second) = 0;
    virtual IHostItem* GetItemInCell(ContainerId container, int32_t slot) = 0;
    /// The id's row in the table of its kind.
    virtual WritableBytes GetItemDefinition(int32_t item_id) = 0;
    virtual ByteView GetAuxItemRecord(int32_t id) = 0;
    /// These three never give null.
    virtual const char* GetItemTypeText(int32_t subtype) = 0;
    virtual const char* GetAttributeName(int32_t attribute_id) = 0;
    virtual const char* GetRecordText(int32_t id) = 0;
    /// The player's own container of that id, whoever owns it.
    virtual IItemContainer* GetContainer(ContainerId container) = 0;
    virtual int32_t GetItemSubType(int32_t item_id) = 0;
    /// Replaces every occurrence. With a null or empty argument it gives `text` back.
    virtual const char* ReplaceText(const char* text, const char* needle, const char* replacement) = 0;
    /// The server's code of a container.
    virtual int32_t MapContainerCode(ContainerId container) = 0;

    /// Marks units of one cell as taken, -1 all that are free. Only one cell can be reserved at a time.
    virtual bool ReserveCellCount(ContainerId container, int32_t slot, int32_t count) = 0;
    virtual int ReleaseReservedCell() = 0;
    /// Empties one cell of references, or with `kNoSlot` all of them, and frees the items that they point at.
    virtual bool ClearContainerLinks(ContainerId container, int32_t slot) = 0;
    /// The page of the bag that the scripts show, and whether they show the bag at all.
    virtual int32_t GetScriptSetValue() = 0;
    virtual bool GetScriptBusyFlag() = 0;
    /// 0 for a value that the item's kind does not have.
    virtual int32_t GetItemValueByKind(IHostItem* item, ItemValue which) = 0;

    /// The colour code of a grade from 0 to 4; any other counts as 0.
    virtual const char* GetQualityColorCode(int32_t grade) = 0;
    virtual const char* GetItemColorCode(int32_t item_id) = 0;
    virtual const char* GetItemName(int32_t item_id) = 0;
    virtual const char* GetColoredItemNameText(int32_t item_id) = 0;
    /// -1 when it is unknown.
    virtual int32_t GetItemQuality(int32_t item_id) = 0;
    /// The colour of a grade as a number of the palette.
    virtual int32_t GetItemColorIndex(int32_t item_id) = 0;
    virtual int32_t GetQualityColorIndex(int32_t grade) = 0;
    /// As `GetItemQuality`, but equipment has a grade of its own.
    virtual int32_t GetCellItemQuality(IHostItem* item) = 0;
    /// Null when the id is unknown, or when `*length` is too small; it then becomes the length that is needed.
    virtual char* GetColoredItemName(int32_t item_id, char* buffer, uint32_t* length) = 0;
    virtual const char* GetBracketedItemName(int32_t item_id) = 0;

    /// Rewrites a container id to the server's code. Only the mount's container sets the page.
    virtual void MapContainerCodeInPlace(int32_t* container, int32_t* slot, int32_t* page) = 0;
    /// Between the item record of the server's messages and the instance record. Both give `out`.
    virtual WritableBytes ConvertServerItemRecord(WritableBytes out, ByteView server_record) = 0;
    virtual WritableBytes ConvertToServerItemRecord(WritableBytes out, ByteView instance_record) = 0;
    /// The server's code of the bag or of the worn equipment.
    virtual int32_t MapContainerType(ContainerId container) = 0;

    /// Uses a skill, or with an `item_id` the item in that cell. A `target_id` of 0 is the player's target. Gives 0
    /// when the use was refused.
    virtual int UseItem(int32_t skill_id, int32_t item_id = 0, ContainerId container = ContainerId::kNone,
                        int32_t slot = 0, int32_t page = 0, int32_t value = 0, int32_t target_id = 0) = 0;
    /// Asks the server to use an item, unless it has expired.
    virtual int UseItemInCell(ContainerId container, int32_t slot, int32_t page) = 0;
    virtual int SendItemRequestZero(int32_t value) = 0;
    /// Uses the first item in the bag that casts that skill, or a skill of that family.
    virtual bool UseFirstItemOfGroup(int32_t key) = 0;
    /// Warns of what a change of the tracked item's record has cost. Gives the old record, or a missing view once the
    /// tracking has ended.
    virtual ByteView CheckTrackedItemValues(ByteView old_record, ByteView new_record) = 0;
    /// True while a cell with equipment is held pressed.
    virtual bool GetPendingCell(ContainerId* container, int32_t* slot) = 0;
    /// Both 0 when they are unknown.
    virtual void GetItemCategory(int32_t item_id, int32_t* category, int32_t* subtype) = 0;
    /// Whether a skill may be cast now. `refusal` may be null, and `item_id` 0.
    virtual bool CheckUseRequirement(int32_t skill_id, bool show, int32_t* refusal, int32_t item_id) = 0;
    virtual bool CanUseItem(IItem* item, bool show) = 0;
    /// False, with a message, when what the player is doing forbids the item.
    virtual bool CheckStateRestriction(IItem* item) = 0;
    /// Flag A blocks the use of items, flag B that of most skills.
    virtual void SetUseFlagA(bool set) = 0;
    virtual void SetUseFlagB(bool set) = 0;

    /// Searches by the container manager. Every output may be null; "Default" means the bag.
    virtual bool FindFirstItemDefault(int32_t item_id, IHostItem** item, int32_t* slot) = 0;
    virtual bool FindItemsDefault(int32_t item_id, bool first_only, ItemList* items, IntList* slots,
                                  int32_t* total) = 0;
    virtual bool FindFirstItemById(int32_t item_id, ContainerId container, IHostItem** item, int32_t* slot) = 0;
    virtual bool FindItemsByPredicate(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container,
                                      bool first_only, ItemList* items, IntList* slots, int32_t* total) = 0;
    virtual bool FindItemsBySubType(int32_t key1, int32_t subtype, ContainerId container, bool first_only,
                                    ItemList* items, IntList* slots, int32_t* total) = 0;
    virtual bool FindItemsById(int32_t item_id, ContainerId container, bool first_only, ItemList* items, IntList* slots,
                               int32_t* total) = 0;
    virtual bool FindItemsByGuid(uint64_t guid, ContainerId container, bool first_only, ItemList* items, IntList* slots,
                                 int32_t* total) = 0;

    /// The bag slots that cover `need` units, bound ones first, and the units to take from each. Gives 0, or -1 when
    /// there are none or, with `require_all`, too few.
    virtual int CollectItemPositions(int32_t category, int32_t subtype, IntList* slots, IntList* takes, int32_t need,
                                     BindFilter bind, bool require_all) = 0;
    /// The bag's consumables of exactly that type that have not expired.
    virtual void CollectItemPositionsCounted(int32_t category, int32_t subtype, ItemList* bound, ItemList* unbound,
                                             int32_t* bound_total, int32_t* unbound_total) = 0;
    /// The bag cells that cover `need` units: time-limited ones first, and among equals the bound ones. On success
    /// `*capacity` becomes the number of records written.
    virtual bool CollectBagItemsBySubType(ItemCellRef* records, int32_t* capacity, int32_t need, int32_t subtype,
                                          bool include_bound) = 0;
    /// The first item that has not expired, a bound one before an unbound one.
    virtual int32_t FindValidItemSlot(ContainerId container, ItemKeyKind key_kind, int32_t key, bool include_bound) = 0;
    /// Sends the plain use request as it is given.
    virtual int SendUseItem(ContainerId container, int32_t slot, int32_t page, int32_t mode) = 0;

    /// Starts a selection of up to ten bag cells, which `panel` shows as references.
    virtual void InitCellSelection(int32_t count, ContainerId panel) = 0;
    virtual void ClearCellSelection() = 0;
    /// An `index` of -1 is the first free entry. Gives the entry, -1 when there is none, or the reserved count of an
    /// item that is already taken.
    virtual int32_t AddCellToSelection(int32_t bag_slot, int32_t index) = 0;
    virtual int32_t GetSelectedCell(int32_t index) = 0;
    /// Takes over an item that no container holds, and releases the one before it.
    virtual void SetSelectionObject(IHostItem* object) = 0;
    virtual IHostItem* GetSelectionObject() = 0;

    /// Scans for consumables. A category, subtype or sub-key of 0 matches any.
    virtual int32_t FindItemSlotByType(ContainerId container, int32_t category, int32_t subtype, BindFilter bind,
                                       int32_t sub_key) = 0;
    /// Prefers an item whose time is running, and never gives an expired one.
    virtual int32_t FindItemSlotByTypePreferred(ContainerId container, int32_t category, int32_t subtype,
                                                BindFilter bind, int32_t sub_key) = 0;
    virtual int32_t CountItemsByType(ContainerId container, int32_t category, int32_t subtype, BindFilter bind,
                                     int32_t sub_key) = 0;
    virtual int32_t FindItemSlotById(ContainerId container, int32_t definition_id, BindFilter bind,
                                     int32_t sub_key) = 0;
    virtual int32_t CountItemsByGroupKey(ContainerId container, int32_t group_key) = 0;
    /// Whether the player carries or wears that item anywhere.
    virtual bool HasItemInKnownContainers(int32_t item_id) = 0;
    /// All three outputs are -1 when no cell holds the item. The pointer is only compared.
    virtual void FindCellOfItemHandle(const IHostItem* item, ContainerId* container, int32_t* slot, int32_t* page) = 0;
    /// The units of that item in the bag.
    virtual int32_t FindItemAnywhere(int32_t item_id) = 0;
    /// The first cell that matches the id, the name or the subtype. -1 and null match nothing.
    virtual int32_t FindItemByName(ContainerId container, int32_t item_id, const char* name, int32_t subtype) = 0;

    /// Draws a count in the cell's lower right corner. The short form abbreviates 100 and more.
    virtual void DrawCountNumber(const Rect& rect, int32_t number, Color color, bool short_form) = 0;
    /// These four draw a highlight, a frame, an icon's backing and a locked cell's label.
    virtual void PlaceOverlayImage(Point position) = 0;
    virtual void PlaceFrameImage(Point position, int32_t ignored) = 0;
    virtual void CenterPanelOverRect(const Rect& rect) = 0;
    virtual void CenterLabelOverRect(const Rect& rect) = 0;

    /// 0 for a kind that is given no size.
    virtual int32_t GetDefinitionRecordSize(ItemKind kind) = 0;
    /// False during a trade, and while the portable storage is busy.
    virtual bool CanOperateItems() = 0;
    virtual bool IsMainBag(ContainerId container) = 0;
    /// The skill whose cooldown the item shares, or 0.
    virtual int32_t GetItemCooldownId(int32_t item_id) = 0;
    /// Appends the items that cast a skill, or a skill of a family, the preferred ones first. Gives the size of `out`.
    virtual int32_t GetGroupItemIds(int32_t key, IntList* out) = 0;
    /// The pieces of a suit, those that are worn, and its bonus steps: of each step the attribute, the first skill, or
    /// both skills.
    virtual bool QueryGroupItems(int32_t suit_id, IntList* members, IntList* worn, IntList* step_first_all,
                                 IntList* step_first_worn, IntList* step_second_all, IntList* step_pairs_worn,
                                 int32_t options) = 0;
    virtual bool QueryGroupItemsSimple(int32_t suit_id, IntList* members, IntList* worn, IntList* step_first_all,
                                       IntList* step_first_worn, int32_t options) = 0;
    /// Small pictures by type and key. They belong to the hub until it shuts down.
    virtual IImage* LookupTypeRow(int32_t type, int32_t key, bool grey) = 0;
    virtual IImage* GetTypeRowValue(int32_t type, int32_t key, bool grey) = 0;
    virtual bool MatchesPlayerClass(int32_t class_code) = 0;

    /// The player's four kinds of money.
    virtual int32_t GetCurrencyC() = 0;
    virtual int32_t GetCurrencyA() = 0;
    virtual int32_t GetCurrencyB() = 0;
    virtual int32_t GetCurrencyD() = 0;
    /// Their sum, which may wrap.
    virtual int32_t GetCurrencyBD() = 0;
    virtual void SetCurrencyA(int32_t value) = 0;
    virtual void SetCurrencyB(int32_t value) = 0;
    virtual void SetCurrencyD(int32_t value) = 0;
    virtual void SetCurrencyC(int32_t value) = 0;

    /// True for an expired item. With `show`, both offer to destroy it.
    virtual bool CheckItemExpired(IHostItem* item, bool show) = 0;
    virtual bool MarkExpiredItemCell(ContainerId container, int32_t slot, bool show) = 0;
    /// Takes the item off the cursor that waits there for its target.
    virtual void EndItemDrag() = 0;
    /// That item's id, or 0, and the cell that it came from.
    virtual int32_t QueryDragState() = 0;
    virtual const CellRecord* QueryDragInfo() = 0;
    /// Asks the server for the moves that merge and sort the cells from `start` to `end`; -1 is either end.
    virtual void ArrangeContainer(ContainerId container, int32_t start, int32_t end) = 0;

    /// An item's name with the prefixes that tell where it came from. The second gives null unless it is equipment.
    virtual const char* FormatItemSourceText(int32_t item_id, int32_t index, int32_t source_key, bool suffix) = 0;
    virtual const char* FormatItemSourceTextOf(ByteView instance_record) = 0;
    /// A skill's name, or the empty text when it does not fit. Gives `buffer`.
    virtual char* GetDataTableText(char* buffer, int32_t size, int32_t id) = 0;
    /// The cell that an item is to be used on.
    virtual void SetUseTarget(ContainerId container, int32_t slot) = 0;
    virtual void GetUseTarget(ContainerId* container, int32_t* slot) = 0;
    virtual TimeLimitState GetTimeLimitState(IHostItem* item) = 0;
    /// Both give the slot that the reference in a cell points at and the item there, or -1 and null.
    virtual int32_t GetCellItemInfo(ContainerId container, int32_t slot, IItem** target) = 0;
    virtual int32_t GetCellItemExtra(ContainerId container, int32_t slot, IHostItem** target) = 0;
    /// Whether a fashion item has a hole with an attribute in it.
    virtual bool HasHoleState2(IHostItem* item) = 0;
    virtual int32_t GetFashionAttrMaxValue(int32_t key) = 0;
    /// The highlight of a small cell (0) or of a large one (1).
    virtual IImage* GetOverlayImage(uint32_t index) = 0;
    /// Has an icon downloaded.
    virtual void RequestItemIconImage(int32_t icon_id) = 0;

    /// Destroys the hub, and frees its memory too when bit 0 of `flags` is set. Gives the hub's address. Four more
    /// operations follow it.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

    /// `SetUseTarget`, and tells the scripts.
    virtual void SetUseTargetAndNotify(ContainerId container, int32_t slot) = 0;
    /// Plays an effect when a change of the tracked item's record has raised its count.
    virtual void PlayTrackedItemEffect(ByteView old_record, ByteView new_record) = 0;
    virtual bool FindEquippedItemById(int32_t item_id) = 0;
    /// 0 ends every cooldown and keeps new ones from counting, until it is called with another value.
    virtual void ResetCooldowns(int32_t flag) = 0;

protected:
    ~IHaversack() = default;
};

}  // namespace orvandel
