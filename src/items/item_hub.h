#pragma once

#include "framework/kernel.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"

namespace orvandel::items {

/// The services that item objects and descriptions use. The hub binds them, and any may be null.
struct ItemServices {
    Ui ui;
    IImageCatalog* image_catalog = nullptr;
    IContainerManager* item_system = nullptr;
    IRecordLoader* record_loader = nullptr;
    IResourceMgr* resources = nullptr;
    IActorMgr* actors = nullptr;
    IBehaviorStateMgr* behavior_states = nullptr;
    ILoginMgr* sender = nullptr;
    ISync* sync = nullptr;
    ISkillService* skills = nullptr;
    IPetSystem* pets = nullptr;
    IPetRebirth* pet_rebirth = nullptr;
    IBattleRideSystem* battle_rides = nullptr;
    ITrumpSystem* trumps = nullptr;
    ITerritoryAnimal* territory_animals = nullptr;
    ITradeNPCSystem* npc_trade = nullptr;
    IAchieveSystem* achievements = nullptr;
    IMentorUILogic* mentor = nullptr;
    IRelatedEntryService* related_entries = nullptr;
    IItemCountService* item_counts = nullptr;
    IHpMpContainer* reserve = nullptr;
};

/// What items need of the hub. The client may keep an item longer than the hub lives, so `Instance` may be null.
class ItemHub : public CSingleton<ItemHub> {
public:
    virtual IHaversack& Haversack() = 0;
    virtual const ItemServices& GetItemServices() const = 0;

    virtual Table GetDefinitionTable(ItemKind kind) const = 0;
    /// The capacities of the HP/MP beads, the ranges of the essences' attributes, and the essences' preset attributes.
    virtual Table GetReserveTable() const = 0;
    virtual Table GetEssenceAttributeTable() const = 0;
    virtual Table GetEssencePresetTable() const = 0;
    virtual const char* FashionAttrColorCode(int32_t attribute, int32_t value) const = 0;

    virtual void RegisterTimedItem(IItem* item) = 0;
    virtual void UnregisterTimedItem(const IItem* item) = 0;

    virtual void CenterImageOverRect(IItemImage& image, const Rect& rect, bool pressed, Color tint) const = 0;
    /// The mark of an item that cannot be used.
    virtual void CenterTextOverRect(const Rect& rect) const = 0;
    virtual void DrawGreyOverlay(const Rect& rect) const = 0;

protected:
    ~ItemHub() = default;
};

}  // namespace orvandel::items
