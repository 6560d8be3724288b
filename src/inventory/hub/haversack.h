/*
 * Gathers the parts of the inventory into one object and maps the wide `IHaversack` interface onto
 * them, mostly through inline forwards. Flat arguments such as a container and a slot are packed
 * into small aggregates and go on to a part or to a free function of the library. The parts are
 * members built from one another, and many work on the same `HubState`, so what one call stores
 * there is what a later call or another part reads. The order of the data members is therefore
 * part of the design, since it decides which parts exist when the next one is built.
 */
#pragma once

#include "framework/module.h"
#include "framework/numbers.h"
#include "inventory/cells/arrangement.h"
#include "inventory/cells/cell_selection.h"
#include "inventory/cells/cell_use.h"
#include "inventory/cells/containers.h"
#include "inventory/cells/item_factory.h"
#include "inventory/cells/placement.h"
#include "inventory/definitions/icon_cache.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/definitions/server_item_record.h"
#include "inventory/definitions/skill_groups.h"
#include "inventory/definitions/suits.h"
#include "inventory/drawing/cell_art.h"
#include "inventory/drawing/cell_effects.h"
#include "inventory/drawing/cell_painter.h"
#include "inventory/events/actor_messages.h"
#include "inventory/events/hub_events.h"
#include "inventory/events/item_replies.h"
#include "inventory/events/player_data.h"
#include "inventory/fashion/expired_fashion.h"
#include "inventory/fashion/fashion_attributes.h"
#include "inventory/hooks/cell_hooks.h"
#include "inventory/hooks/move_hook.h"
#include "inventory/hub/hub_for_items.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/hub/use_outlets.h"
#include "inventory/loading/equipment_skills.h"
#include "inventory/loading/player_record.h"
#include "inventory/loading/section_loaders.h"
#include "inventory/moves/item_moves.h"
#include "inventory/queries/container_scans.h"
#include "inventory/queries/item_search.h"
#include "inventory/queries/item_values.h"
#include "inventory/requests/item_requests.h"
#include "inventory/scripts/item_scripts.h"
#include "inventory/texts/composed_texts.h"
#include "inventory/texts/item_names.h"
#include "inventory/tracking/frame_update.h"
#include "inventory/tracking/timed_items.h"
#include "inventory/tracking/tracked_items.h"
#include "inventory/use/cell_clicks.h"
#include "inventory/use/targeted_use.h"
#include "inventory/use/use_checks.h"
#include "inventory/use/use_conditions.h"
#include "inventory/use/use_dispatch.h"
#include "inventory/use/use_flows.h"

namespace orvandel::inventory {

/// The item hub. It is a facade: it owns the parts that do the work, and hands each operation, event, hook and Lua
/// function to the one whose subject it is.
class CHaversack final : public TModule<CHaversack, IHaversack>, private UseOutlets {
public:
    static EventMapDesc EventMap();

    int Update(int32_t elapsed_ms) override;

    // For the library's other modules.
    const Services& GetServices() const { return services_; }
    // A reference to a member, as with the services and the requests, so another module must not
    // use it after the hub is gone.
    const CellArt& GetCellArt() const { return art_; }
    const ItemRequests& GetRequests() const { return requests_; }

    // The partners.
    IContainerManager* GetItemSystem() override { return services_.item_system; }
    // Callers must allow for null, as `ResetCooldowns` does.
    ICoolDownMgr2* GetCoolDownMgr() override;
    IShortCutMgr* GetShortcutMgr() override;
    void ResetCooldowns(int32_t flag) override;

    // New items.
    IHostItem* CreateItem(ItemKind kind, int32_t item_id) override { return factory_.Create(kind, item_id); }
    // Takes the kind from the item's definition and then follows the same path as `CreateItem`,
    // for callers that know nothing but the ID.
    IHostItem* CreateItemById(int32_t item_id) override { return CreateItem(GetItemKind(item_id), item_id); }
    void RequestItemIconImage(int32_t icon_id) override { factory_.RequestIcon(icon_id); }
    bool PutNewItemInCell(int32_t item_id, int32_t count, ContainerId container, int32_t slot) override {
        // The `inventory::` qualifier is needed here and in the similar forwards below: inside the
        // class the plain name finds the member, which hides the free function of the same name.
        return inventory::PutNewItemInCell(*this, item_id, count, {container, slot});
    }
    bool PutItemReference(ContainerId source, int32_t source_owner, int32_t source_slot, ContainerId target,
                          int32_t target_owner, int32_t target_slot) override {
        // The owner and the slot change places here: the parameters run container, owner, slot,
        // but the aggregate wants the cell first and the owner after it. Owner 3 and slot 7 become
        // `{{source, 7}, 3}`. Both are `int32_t`, so the compiler would not notice a mix-up.
        return inventory::PutItemReference(*this, {{source, source_slot}, source_owner},
                                           {{target, target_slot}, target_owner});
    }

    // Definitions.
    ItemKind GetItemKind(int32_t item_id) override { return definitions_.KindOf(item_id); }
    WritableBytes GetItemDefinition(int32_t item_id) override { return definitions_.Find(item_id).row; }
    // The size depends on the kind alone, so this is a static call that uses no state of
    // `definitions_`.
    int32_t GetDefinitionRecordSize(ItemKind kind) override { return ItemDefinitions::RecordSize(kind); }
    void GetItemCategory(int32_t item_id, int32_t* category, int32_t* subtype) override;
    int32_t GetItemSubType(int32_t item_id) override { return definitions_.SubtypeOf(item_id); }
    void GetExpendDefFields(int32_t item_id, int32_t* icon_id, int32_t* second_resource) override {
        definitions_.GetIconAndResource(item_id, icon_id, second_resource);
    }
    void GetItemResourceIds(int32_t item_id, int32_t* first, int32_t* second) override {
        definitions_.GetResourceIds(item_id, first, second);
    }
    ByteView GetAuxItemRecord(int32_t id) override { return definitions_.Tables().auxiliary_items.FindRow(id); }
    int32_t GetItemCooldownId(int32_t item_id) override { return skill_groups_.GetItemCooldownId(item_id); }
    int32_t GetGroupItemIds(int32_t key, IntList* out) override {
        // A null list ends here with 0, because the part takes the list by reference and cannot be
        // given a missing one.
        return out ? skill_groups_.GetGroupItemIds(key, *out) : 0;
    }
    bool QueryGroupItems(int32_t suit_id, IntList* members, IntList* worn, IntList* step_first_all,
                         IntList* step_first_worn, IntList* step_second_all, IntList* step_pairs_worn,
                         int32_t options) override {
        // The lists are passed by position and share one type, so a changed order would still
        // compile and fill the wrong lists.
        return suits_.Query(suit_id, {members, worn, step_first_all, step_first_worn, step_second_all, step_pairs_worn},
                            options);
    }
    bool QueryGroupItemsSimple(int32_t suit_id, IntList* members, IntList* worn, IntList* step_first_all,
                               IntList* step_first_worn, int32_t options) override {
        // The same query as `QueryGroupItems`, with the two lists of the second step left out of
        // the braces and so at their defaults.
        return suits_.Query(suit_id, {members, worn, step_first_all, step_first_worn}, options);
    }
    int32_t GetFashionAttrMaxValue(int32_t key) override { return inventory::GetFashionAttrMaxValue(key); }
    IImage* LookupTypeRow(int32_t type, int32_t key, bool grey) override { return icons_.ByRowKey(type, key, grey); }
    // Takes the same arguments as `LookupTypeRow`, but the key is looked up by number and not by
    // row key, so a key meant for one must not be passed to the other.
    IImage* GetTypeRowValue(int32_t type, int32_t key, bool grey) override { return icons_.ByNumber(type, key, grey); }

    // Names, colours and texts.
    const char* GetItemName(int32_t item_id) override { return names_.Name(item_id); }
    const char* GetColoredItemNameText(int32_t item_id) override { return names_.Colored(item_id); }
    const char* GetBracketedItemName(int32_t item_id) override { return names_.Bracketed(item_id); }
    char* GetColoredItemName(int32_t item_id, char* buffer, uint32_t* length) override {
        return names_.WriteColored(item_id, buffer, length);
    }
    int32_t GetItemQuality(int32_t item_id) override { return names_.Quality(item_id); }
    int32_t GetCellItemQuality(IHostItem* item) override { return names_.QualityOf(item); }
    const char* GetQualityColorCode(int32_t grade) override { return GradeColorCode(grade); }
    int32_t GetQualityColorIndex(int32_t grade) override { return GradeColorValue(grade); }
    // Takes an item ID, where `GetQualityColorCode` takes a grade. The quality is looked up first
    // and then coloured, so a grade passed here would be read as an item ID.
    const char* GetItemColorCode(int32_t item_id) override { return GradeColorCode(names_.Quality(item_id)); }
    int32_t GetItemColorIndex(int32_t item_id) override { return GradeColorValue(names_.Quality(item_id)); }
    const char* GetItemTypeText(int32_t subtype) override;
    const char* GetAttributeName(int32_t attribute_id) override;
    const char* GetRecordText(int32_t id) override { return texts_.RecordText(id); }
    char* GetDataTableText(char* buffer, int32_t size, int32_t id) override {
        return texts_.WriteSkillName(buffer, size, id);
    }
    const char* FormatItemSourceText(int32_t item_id, int32_t index, int32_t source_key, bool suffix) override {
        return texts_.SourceText(item_id, index, source_key, suffix);
    }
    const char* FormatItemSourceTextOf(ByteView instance_record) override {
        return texts_.SourceTextOf(instance_record);
    }
    const char* ReplaceText(const char* text, const char* needle, const char* replacement) override {
        return texts_.Replace(text, needle, replacement);
    }

    // The server's records and codes.
    WritableBytes ConvertServerItemRecord(WritableBytes out, ByteView server_record) override {
        return inventory::ConvertServerItemRecord(out, server_record);
    }
    WritableBytes ConvertToServerItemRecord(WritableBytes out, ByteView instance_record) override {
        return inventory::ConvertToServerItemRecord(out, instance_record);
    }
    int32_t MapContainerCode(ContainerId container) override;
    void MapContainerCodeInPlace(int32_t* container, int32_t* slot, int32_t* page) override;
    int32_t MapContainerType(ContainerId container) override;

    // Cells and what they hold.
    IItemContainer* GetContainer(ContainerId container) override { return search_.GetContainer(container); }
    IHostItem* GetItemInCell(ContainerId container, int32_t slot) override {
        return search_.GetItemInCell({container, slot});
    }
    // True for `kBag` alone; any other container gives false, whatever it holds.
    bool IsMainBag(ContainerId container) override { return container == ContainerId::kBag; }
    void FindCellOfItemHandle(const IHostItem* item, ContainerId* container, int32_t* slot, int32_t* page) override;
    int32_t GetCellItemInfo(ContainerId container, int32_t slot, IItem** target) override;
    int32_t GetCellItemExtra(ContainerId container, int32_t slot, IHostItem** target) override;
    int32_t GetItemValueByKind(IHostItem* item, ItemValue which) override {
        return inventory::GetItemValueByKind(item, which);
    }
    TimeLimitState GetTimeLimitState(IHostItem* item) override {
        return inventory::GetTimeLimitState(item, services_.sync);
    }
    // The interface's name says little: what is tested is whether the item is embroidered fashion.
    bool HasHoleState2(IHostItem* item) override { return IsEmbroideredFashion(item); }
    bool MatchesPlayerClass(int32_t class_code) override {
        return inventory::MatchesPlayerClass(class_code, services_.actors);
    }
    void ArrangeContainer(ContainerId container, int32_t start, int32_t end) override {
        inventory::ArrangeContainer(*this, services_.ui, requests_, container, start, end);
    }

    // Searches.
    bool FindItemsByPredicate(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container,
                              bool first_only, ItemList* items, IntList* slots, int32_t* total) override {
        // The general form of the searches below. The predicate decides what the two keys mean,
        // and the three out-pointers travel together as one aggregate.
        return search_.Find(predicate, key1, key2, container, first_only, {items, slots, total});
    }
    bool FindItemsById(int32_t item_id, ContainerId container, bool first_only, ItemList* items, IntList* slots,
                       int32_t* total) override {
        // An ID needs one key, so the second is filled with 0.
        return search_.Find(MatchItemId, item_id, 0, container, first_only, {items, slots, total});
    }
    bool FindItemsBySubType(int32_t key1, int32_t subtype, ContainerId container, bool first_only, ItemList* items,
                            IntList* slots, int32_t* total) override {
        return search_.Find(MatchItemSubType, key1, subtype, container, first_only, {items, slots, total});
    }
    bool FindItemsByGuid(uint64_t guid, ContainerId container, bool first_only, ItemList* items, IntList* slots,
                         int32_t* total) override {
        // The predicate takes two 32-bit keys, so the GUID is split with the high half first.
        // 0x0000000100000002 gives the keys 1 and 2, and a half of 0xFFFFFFFF becomes -1 with its
        // bits unchanged. `MatchItemGuid` depends on this order.
        return search_.Find(MatchItemGuid, Wrap32(HighHalf(guid)), Wrap32(LowHalf(guid)), container, first_only,
                            {items, slots, total});
    }
    bool FindItemsDefault(int32_t item_id, bool first_only, ItemList* items, IntList* slots, int32_t* total) override {
        // Default here means the main bag: other containers are not searched.
        return FindItemsById(item_id, ContainerId::kBag, first_only, items, slots, total);
    }
    bool FindFirstItemById(int32_t item_id, ContainerId container, IHostItem** item, int32_t* slot) override {
        return search_.FindFirst(item_id, container, item, slot);
    }
    bool FindFirstItemDefault(int32_t item_id, IHostItem** item, int32_t* slot) override {
        return search_.FindFirst(item_id, ContainerId::kBag, item, slot);
    }
    bool FindEquippedItemById(int32_t item_id) override { return search_.Contains(ContainerId::kEquipped, item_id); }
    bool HasItemInKnownContainers(int32_t item_id) override { return search_.IsCarried(item_id); }
    // The result comes from `CountInBag`, so it is a count and not a slot.
    // `HasItemInKnownContainers` asks `IsCarried` instead, and the two need not agree for an item
    // held outside the bag.
    int32_t FindItemAnywhere(int32_t item_id) override { return search_.CountInBag(item_id); }
    int32_t FindItemSlotByType(ContainerId container, int32_t category, int32_t subtype, BindFilter bind,
                               int32_t sub_key) override {
        // The four criteria are packed by position, in the same order as for the preferred search
        // and the count below. The three must stay alike if a count is to describe the same items
        // as a search.
        return scans::FindByType(GetContainer(container), {category, subtype, bind, sub_key});
    }
    int32_t FindItemSlotByTypePreferred(ContainerId container, int32_t category, int32_t subtype, BindFilter bind,
                                        int32_t sub_key) override {
        return scans::FindByTypePreferred(GetContainer(container), {category, subtype, bind, sub_key});
    }
    int32_t CountItemsByType(ContainerId container, int32_t category, int32_t subtype, BindFilter bind,
                             int32_t sub_key) override {
        return scans::CountByType(GetContainer(container), {category, subtype, bind, sub_key});
    }
    int32_t FindItemSlotById(ContainerId container, int32_t definition_id, BindFilter bind, int32_t sub_key) override {
        return scans::FindById(GetContainer(container), definition_id, bind, sub_key);
    }
    int32_t CountItemsByGroupKey(ContainerId container, int32_t group_key) override {
        return scans::CountByGroupKey(GetContainer(container), group_key);
    }
    int32_t FindItemByName(ContainerId container, int32_t item_id, const char* name, int32_t subtype) override {
        return scans::FindByName(*this, GetContainer(container), item_id, name, subtype);
    }
    int32_t FindValidItemSlot(ContainerId container, ItemKeyKind key_kind, int32_t key, bool include_bound) override {
        // Reaches the container through `ContainerOf`, as `Bag()` does, while the slot searches
        // above go through `GetContainer`.
        return scans::FindValid(ContainerOf(services_.item_system, container), key_kind, key, include_bound);
    }
    int CollectItemPositions(int32_t category, int32_t subtype, IntList* slots, IntList* takes, int32_t need,
                             BindFilter bind, bool require_all) override {
        // Works in two steps: the bag is scanned into bound and unbound materials, and then `need`
        // is taken from them under the rule in `bind`. The scan is repeated on each call, so the
        // result reflects the bag at that moment. Note that `slots` and `takes` move to the end of
        // the argument list.
        return scans::TakeMaterials(scans::CollectMaterials(Bag(), category, subtype), need, bind, require_all, slots,
                                    takes);
    }
    void CollectItemPositionsCounted(int32_t category, int32_t subtype, ItemList* bound, ItemList* unbound,
                                     int32_t* bound_total, int32_t* unbound_total) override;
    bool CollectBagItemsBySubType(ItemCellRef* records, int32_t* capacity, int32_t need, int32_t subtype,
                                  bool include_bound) override {
        return scans::CollectBySubType(Bag(), records, capacity, need, subtype, include_bound);
    }

    // The selection.
    void InitCellSelection(int32_t count, ContainerId panel) override { selection_.Init(count, panel); }
    // The selection calls share the one `selection_` member, so panels do not have selections of
    // their own that could exist side by side.
    void ClearCellSelection() override { selection_.Clear(); }
    int32_t AddCellToSelection(int32_t bag_slot, int32_t index) override { return selection_.Add(bag_slot, index); }
    int32_t GetSelectedCell(int32_t index) override { return selection_.SlotAt(index); }
    void SetSelectionObject(IHostItem* object) override { selection_.SetObject(object); }
    IHostItem* GetSelectionObject() override { return selection_.Object(); }

    // The use of items.
    int UseItem(int32_t skill_id, int32_t item_id, ContainerId container, int32_t slot, int32_t page, int32_t value,
                int32_t target_id) override;
    int SendUseItem(ContainerId container, int32_t slot, int32_t page, int32_t mode) override;
    bool CanUseItem(IItem* item, bool show) override;
    bool CheckUseRequirement(int32_t skill_id, bool show, int32_t* refusal, int32_t item_id) override;
    bool CheckStateRestriction(IItem* item) override;
    bool CheckItemExpired(IHostItem* item, bool show) override;
    bool MarkExpiredItemCell(ContainerId container, int32_t slot, bool show) override;
    bool CanOperateItems() override;
    bool ReserveCellCount(ContainerId container, int32_t slot, int32_t count) override;
    int ReleaseReservedCell() override;
    bool ClearContainerLinks(ContainerId container, int32_t slot) override;
    void EndItemDrag() override;
    int UseItemInCell(ContainerId container, int32_t slot, int32_t page) override {
        return inventory::UseItemInCell(*this, {container, slot}, page);
    }
    bool UseFirstItemOfGroup(int32_t key) override {
        // The key is resolved in the consumables table, the same one that `skill_groups_` is built
        // on.
        return inventory::UseFirstItemOfGroup(*this, services_.ui, definitions_.Tables().consumables, key);
    }
    int SendItemRequestZero(int32_t value) override;
    // The old record comes first, here and in `PlayTrackedItemEffect`. Both are byte views, so
    // swapped arguments would compile and reverse the comparison.
    ByteView CheckTrackedItemValues(ByteView old_record, ByteView new_record) override {
        return tracked_items_.CheckTrackedItemValues(old_record, new_record);
    }
    void PlayTrackedItemEffect(ByteView old_record, ByteView new_record) override {
        tracked_items_.PlayTrackedItemEffect(old_record, new_record);
    }
    // Passing true blocks the use of items; skills have their own flag, set by `SetUseFlagB`, and
    // the two are independent.
    void SetUseFlagA(bool set) override { state_.items_blocked = set; }
    void SetUseFlagB(bool set) override { state_.skills_blocked = set; }
    // Stores the cell without telling the UI. `SetUseTargetAndNotify` builds on this and adds the
    // callback.
    void SetUseTarget(ContainerId container, int32_t slot) override { state_.use_target = {container, slot}; }
    void SetUseTargetAndNotify(ContainerId container, int32_t slot) override;
    void GetUseTarget(ContainerId* container, int32_t* slot) override;

    // What the player is doing.
    int32_t QueryDragState() override { return state_.drag.item_id; }
    // Points into the live state, so the address is never null, even when nothing is dragged, and
    // the contents change with the next drag. A caller that needs the values later must copy them.
    const CellRecord* QueryDragInfo() override { return &state_.drag.source; }
    bool GetPendingCell(ContainerId* container, int32_t* slot) override;
    // The value is the bag page held in the shared state, and the busy flag below is whether the
    // bag is shown.
    int32_t GetScriptSetValue() override { return state_.bag_page; }
    bool GetScriptBusyFlag() override { return state_.bag_shown; }

    // Money.
    int32_t GetCurrencyA() override { return state_.money.a; }
    int32_t GetCurrencyB() override { return state_.money.b; }
    int32_t GetCurrencyC() override { return state_.money.c; }
    int32_t GetCurrencyD() override { return state_.money.d; }
    // The sum is formed in 64 bits, because adding two `int32_t` values directly could overflow,
    // which is undefined. It is then brought back to 32 bits: 2147483647 and 1 give -2147483648.
    int32_t GetCurrencyBD() override { return Wrap32(int64_t{state_.money.b} + state_.money.d); }
    // The setters replace an amount and do not add to it, and they send no notice to the UI.
    void SetCurrencyA(int32_t value) override { state_.money.a = value; }
    void SetCurrencyB(int32_t value) override { state_.money.b = value; }
    void SetCurrencyC(int32_t value) override { state_.money.c = value; }
    // This amount outlives a restart of the state: `HubState::ResetForStart` carries it over while
    // the other three go back to their defaults.
    void SetCurrencyD(int32_t value) override { state_.money.d = value; }

    // Drawing.
    void DrawCountNumber(const Rect& rect, int32_t number, Color color, bool short_form) override {
        art_.DrawCountNumber(rect, number, color, short_form);
    }
    // The image is fixed to the large highlight, the same one that `GetOverlayImage` returns for
    // index 1.
    void PlaceOverlayImage(Point position) override { art_.Draw(CellImage::kLargeHighlight, position); }
    void PlaceFrameImage(Point position, int32_t /*ignored*/) override { art_.Draw(CellImage::kChosenFrame, position); }
    void CenterPanelOverRect(const Rect& rect) override { art_.CenterPanelOverRect(rect); }
    void CenterLabelOverRect(const Rect& rect) override { art_.CenterLabelOverRect(rect); }
    IImage* GetOverlayImage(uint32_t index) override;

private:
    // What the other parts ask of the use of items.
    bool IsSmallPanelDoing() const override;
    // The base is private, as are these overrides, so outside code cannot call them on the hub.
    // Parts such as `moves_` are handed the hub a second time, as the last `*this`, to reach them;
    // that conversion is possible only inside the class.
    void SetSmallPanelDoing(bool doing) override;
    void OpenSmallPanel(int32_t service) override;
    void ShowSmallPanel(bool show) override;
    void PutBagItemIntoSmallPanel(int32_t slot) override;
    void UnmarkSmallPanelItem() override;
    void ClearSmallPanel() override;
    void RunSmallPanel() override;
    Point FindDropPosition() override;
    void UseCell(Cell cell, int32_t first, int32_t second, int32_t third) override;
    Cell UseContextCell() const override;
    Cell ReservedCell() const override;
    void BuyBagSlots() override;
    int32_t LinkedUseSlot() const override;
    Cell LevelBoundCell() const override;
    int32_t RenameSlot() const override;

    // Static so that its address can be given to `equipment_skills_`, which can then ask for the
    // offers when it needs them and not when the hub is built.
    static NewArrivalOffers* NewArrivals();
    void OnAllModulesCreated();
    void OnModuleShutdown();
    // The event's first parameter has to be the `IItem` whose timer ended; it is the key by which
    // the item leaves the list.
    void OnItemTimerEnded(const HostEvent& event) { timed_items_.UnregisterTimedItem(event.p1.As<IItem>()); }
    void RegisterWithScriptHost();
    // Looks the bag up on each call and keeps no pointer, so a container replaced in the item
    // system is picked up by the next scan.
    IItemContainer* Bag() const { return ContainerOf(services_.item_system, ContainerId::kBag); }

    // A part may use those above it.
    Services services_;
    // Members are built in the order of declaration and destroyed in reverse, so the state and the
    // services outlive the parts that are given them. Moving either below one of its users would
    // hand out an object that is not built yet.
    HubState state_;
    // The hub passes itself on while it is still being built. A part may keep the reference, but
    // must not call the hub from its constructor, since the members below do not exist at that
    // point.
    ItemRequests requests_{*this, services_};

    ItemDefinitions definitions_;
    // Built on a table inside `definitions_`, so it has to stay below it.
    SkillGroups skill_groups_{services_, definitions_.Tables().consumables};
    Suits suits_{services_};
    IconCache icons_{services_, definitions_};
    ItemNames names_{definitions_};
    ComposedTexts texts_{services_, definitions_.Tables(), names_};

    CellArt art_{services_};
    CellEffects effects_{services_};
    // Shared between the item objects, which add and remove themselves through `for_items_`, and
    // `frame_update_`, which is given the same list.
    TimedItemList timed_items_;
    TrackedItems tracked_items_{services_, effects_};
    FrameUpdate frame_update_{services_, state_, effects_, timed_items_};

    HubForItems for_items_{*this, services_, definitions_, art_, timed_items_};
    // New items are given the narrow `for_items_` and not the whole hub, so it must exist before
    // the factory.
    ItemFactory factory_{for_items_, services_};
    ItemSearch search_{services_};
    CellSelection selection_{*this};
    CellPainter painter_{*this, services_, state_, definitions_, art_, effects_};

    EquipmentSkills equipment_skills_{*this, services_, &NewArrivals};
    // Start of a chain: the equipment skills go into these loaders, and the loaders into
    // `item_replies_`. In the same way `player_record_` goes into `player_data_`.
    SectionLoaders section_loaders_{*this, services_, state_, definitions_, equipment_skills_};
    PlayerRecordLoader player_record_{*this, services_, state_, requests_};
    ItemReplies item_replies_{*this, services_, state_, section_loaders_};
    PlayerData player_data_{*this, services_, state_, player_record_};
    ItemMoves moves_{*this, services_, state_, requests_, *this};
    CellHooks cell_hooks_{*this, services_, state_, definitions_, requests_, moves_, painter_};
    MoveHook move_hook_{*this, services_, state_, requests_, moves_};
    // The inner braces build one aggregate argument, so the order of the values must follow its
    // fields.
    ItemScripts scripts_{{*this, services_, state_, requests_, selection_, move_hook_, *this}};
    HubEvents hub_events_{{*this, services_, state_, requests_, moves_, equipment_skills_, *this}};

    // The use of items.
    static void OnUseOnTargetConfirmed(bool accepted, Cell source, Cell target);
    // Reaches the use dispatch through the lambda given to `use_dispatch_`, which lets that part
    // call a private method.
    int EquipByUse(Cell source, int32_t position);
    int EquipScoreChange(LuaCall& call);

    UseChecks use_checks_{*this, services_, state_};
    TeleportUse teleport_{*this, services_};
    // The innermost braces follow the fields of `HubParts`: hub, services, state, requests. The
    // parts of the use of items that follow are nested in the same way where they need all four.
    UseFlows use_flows_{
        {{*this, services_, state_, requests_}, definitions_.Tables(), use_checks_, teleport_, tracked_items_}};
    ServicePanel service_panel_{*this, services_, requests_};
    // The confirmation handler is a static function passed by address, so it carries no object
    // with it; both cells arrive as arguments along with the player's answer.
    TargetedUse targeted_use_{{{*this, services_, state_, requests_}, tracked_items_, &OnUseOnTargetConfirmed}};
    // Comes after the checks, the flows, the panel and the targeted use because it is given all
    // four. The lambda holds `this`, so it is valid just for this hub object and would point to
    // the old one if the hub were copied or moved.
    UseDispatch use_dispatch_{{{*this, services_, state_, requests_},
                               use_checks_,
                               use_flows_,
                               service_panel_,
                               targeted_use_,
                               [this](Cell source, int32_t position) { return EquipByUse(source, position); }}};
    // Clicks lead either to the targeted use or to the dispatch, so both have to be built first.
    CellClicks cell_clicks_{{{*this, services_, state_, requests_}, targeted_use_, use_dispatch_}};
    ActorMessages actor_messages_{*this, services_, requests_, *this};
};

}  // namespace orvandel::inventory
