/*
 * Chooses how an item's icon looks and draws it. Draw is the full path: it tests for red first,
 * then draws the normal icon with either the item's looping effect or a grey cover. DrawPlain is
 * the shared last step, which CellPainter also calls directly when no state is wanted. The checks
 * behind red ask other modules and the item's definition, and a module that is absent raises no
 * objection.
 */
#include "inventory/drawing/icon_painter.h"

#include "framework/player.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/drawing/cell_art.h"
#include "inventory/drawing/cell_effects.h"
#include "inventory/hub/services.h"
#include "items/item_facts.h"
#include "sdk/client/input_state.h"
#include "sdk/client/trade.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

/// The skill that is cast on the player's companion, by its key and by its id.
constexpr int32_t kCompanionSkillKey = 371012;
constexpr int32_t kCompanionSkillId = 37101201;
constexpr Color kUnavailableTint = 1;

// A limit of zero or less is no limit. With a minimum of 60 and a maximum of 0, level 59 is out of
// range while 60 and 200 are within it.
bool IsLevelOutOfRange(const EquipDefinition& def, int32_t level) {
    return (def.MinLevel() > 0 && level < def.MinLevel()) || (def.MaxLevel() > 0 && level > def.MaxLevel());
}

}  // namespace

bool IconPainter::Draw(CellDrawRecord& record, IHostItem& item) const {
    IActor* player = LocalPlayer(services_.actors);
    // Without a player only a plain icon can be drawn, and not for equipment. Past the plain
    // branch the player is therefore never null, which IsRed relies on.
    if (!player && (item.GetKind() == ItemKind::kEquipment || !record.WantsPlainIcon())) return false;
    if (record.WantsPlainIcon()) {
        DrawPlain(record, &item, TintOf(item));
        return true;
    }
    if (record.IsDragImage() && services_.input && services_.input->IsButtonDown()) {
        // The change is made to the caller's record, so whatever is drawn after the icon follows
        // the shift.
        record.rect.x += 1;
        record.rect.y += 2;
    }

    const ContainerId container = record.cell.container;
    const bool reserved = item.GetAttribute(ItemAttribute::kReservedCount) > 0;
    // A reserved item skips the red test, so it turns grey even where the player could not use it.
    if (!reserved && IsRed(container, item, *player)) {
        DrawPlain(record, &item, colors::kRed);
        art_.CenterStateTextOverRect(record.rect, ShowsWornEquipment(container));
        return true;
    }
    DrawPlain(record, &item, TintOf(item));
    // The effect and the grey cover exclude each other. A drag image that would be grey gets
    // neither.
    if (!reserved && items::GetItemExpiry(&item) != items::kLockedByOwner) {
        effects_.ShowItemEffect(item, record.rect);
    } else if (!record.IsDragImage()) {
        art_.DrawGreyOverlay(record.rect);
    }
    return true;
}

void IconPainter::DrawPlain(const CellDrawRecord& record, IHostItem* item, Color tint) const {
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (!object) return;
    art_.CenterPanelOverRect(record.rect);
    object->DrawIcon(record, 0, record.flags, record.cell.container, true, tint);
}

Color IconPainter::TintOf(IHostItem& item) const {
    // Only the companion's skill is tested; for every other item the id comparison fails first and
    // no requirement is checked.
    const bool unavailable =
        item.GetId() == kCompanionSkillKey && !hub_.CheckUseRequirement(kCompanionSkillId, false, nullptr, 0);
    return unavailable ? kUnavailableTint : 0;
}

bool IconPainter::IsRed(ContainerId container, IHostItem& item, IActor& player) const {
    // The cheaper answers depend on the container: worn equipment is judged by whether it can be
    // worn, goods for sale by the trader. Usability then counts everywhere, and the level only for
    // equipment in a trade window.
    if (ShowsWornEquipment(container) && CannotBeWorn(item)) return true;
    if (container == containers::kSale && services_.npc_trade && !services_.npc_trade->CanTrade(&item)) return true;
    if (!IsUsable(item)) return true;
    const bool in_trade = container == containers::kSale || container == containers::kShop;
    return in_trade && item.GetKind() == ItemKind::kEquipment &&
           IsLevelOutOfRange(DefinitionOf<EquipDefinition>(&item), player.GetAttribute(ActorAttribute::kLevel));
}

bool IconPainter::CannotBeWorn(IHostItem& item) const {
    // An item that is in none of the places the preset module knows is red before its own state is
    // looked at.
    if (services_.presets && !services_.presets->HasItemById(item.GetGuid())) return true;
    auto* equipment = ObjectOf<IEquipItem>(&item);
    return equipment && (!equipment->CanEquip(true, false) || !equipment->TestBindFlag90());
}

bool IconPainter::IsUsable(IHostItem& item) const {
    switch (item.GetKind()) {
        case ItemKind::kEquipment: {
            auto* equipment = ObjectOf<IEquipItem>(&item);
            // Zero durability means broken only for equipment that has durability at all.
            const bool broken = equipment && equipment->HasDurability() && equipment->GetDurability() == 0;
            return !broken && hub_.MatchesPlayerClass(DefinitionOf<EquipDefinition>(&item).ClassCode());
        }
        case ItemKind::kConsumable:
        case ItemKind::kTaskItem:
        case ItemKind::kMaterial:
        case ItemKind::kSkillItem:
        case ItemKind::kMount: {
            // These kinds are all read through the consumable layout. Their class limit is not
            // their own but that of the skill they are linked to.
            const int32_t skill_id = DefinitionOf<ConsumableDefinition>(&item).LinkedSkillId();
            return hub_.MatchesPlayerClass(SkillRecord(definitions_.Tables().skills.FindRow(skill_id)).ClassCode());
        }
        default: return true;
    }
}

}  // namespace orvandel::inventory
