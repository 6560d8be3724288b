/*
 * Chooses the class for an item kind, lets its constructor create and attach the host item, and
 * hands out that host item instead of the object. Whether the object ended up with a host item is
 * the only sign of success, so a constructor that fails just stays unattached.
 */
#include "items/item_factory.h"

#include "items/base_item.h"
#include "items/card_item.h"
#include "items/equip_item.h"
#include "items/expend_item.h"
#include "items/flying_mount_item.h"
#include "items/pet_item.h"
#include "items/ref_item.h"
#include "items/ride_item.h"
#include "items/skill_item.h"

namespace orvandel::items {
namespace {

IItem* NewObject(ItemHub& hub, ItemKind kind, int32_t item_id) {
    switch (kind) {
        case ItemKind::kReference: return new CRefItem(hub, item_id);
        case ItemKind::kConsumable: return new CExpendItem(hub, item_id);
        case ItemKind::kEquipment: return new CEquipItem(hub, item_id);
        case ItemKind::kPet: return new CPetItem(hub, item_id);
        case ItemKind::kCard: return new CCardItem(hub, item_id);
        // The linked skill id is needed before the object can be built, so the definition is
        // looked up first and no object is made without it.
        case ItemKind::kSkillItem: {
            const ConsumableDefinition definition(hub.Haversack().GetItemDefinition(item_id));
            return definition ? new CSkillItem(hub, definition.LinkedSkillId(), item_id) : nullptr;
        }
        case ItemKind::kMount: return new CRideItem(hub, item_id);
        case ItemKind::kSkill: return nullptr;
        case ItemKind::kFlyingMount: return new CBatRideItem(hub, item_id);
        // A kind that has no case above lands here, and the kind is passed on because CBaseItem
        // serves several.
        default: return new CBaseItem(hub, kind, item_id);
    }
}

}  // namespace

IHostItem* CreateItemWithObject(ItemHub& hub, ItemKind kind, int32_t item_id) {
    IItem* object = NewObject(hub, kind, item_id);
    IHostItem* item = object ? object->GetHostItem() : nullptr;
    // An object that found nothing to attach to goes at once.
    if (object && !item) object->Release();
    return item;
}

}  // namespace orvandel::items
