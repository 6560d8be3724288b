/*
 * Resolves an item id to its kind and definition row, and answers questions about category,
 * subtype, icon and resources from that row. Load has to run first, as the lookups read the tables
 * it fills. Find is the centre: it searches the tables in a fixed order, and CategoryOf and
 * SubtypeOf choose the record layout by the kind it returns. GetIconAndResource and GetResourceIds
 * skip it and look at consumables alone.
 */
#include "inventory/definitions/item_definitions.h"

#include "inventory/definitions/table_paths.h"
#include "inventory/hub/outputs.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kTitleTable{80};
constexpr TableId kItemUseTable{85};
constexpr TableId kRecordTextTable{106};
constexpr TableId kReserveTable{108};
constexpr TableId kFlyingMountTable{129};

constexpr int32_t kSpiritSubtype = 221;
/// Has a linked skill, but does not cast it.
constexpr int32_t kSkillTokenSubtype = 223;
// Categories are character codes, so this is 57 and not 9. Pets and cards get theirs from here,
// while consumables and equipment carry one in their rows.
constexpr int32_t kPetCategory = '9';
constexpr int32_t kCardCategory = '<';

ItemKind KindOfConsumable(const ConsumableDefinition& def) {
    // The linked skill is tested before the category and wins over it: a row of category '6' with
    // a linked skill that it does not teach is a kSkillItem, not a kMount. A teaching item or a
    // skill token falls through to the switch.
    if (def.LinkedSkillId() > 0 && !def.TeachesSkill() && def.Subtype() != kSkillTokenSubtype) {
        return ItemKind::kSkillItem;
    }
    switch (def.Category()) {
        case '4': return ItemKind::kTaskItem;
        case '6': return ItemKind::kMount;
        case '7': return ItemKind::kMaterial;
        case 'F': return ItemKind::kTrump;
        // Only this category needs the subtype as well: 221 makes a spirit, and any other value
        // stays an ordinary consumable.
        case 'G': return def.Subtype() == kSpiritSubtype ? ItemKind::kSpirit : ItemKind::kConsumable;
        case 'J': return ItemKind::kTerritoryAnimal;
        default: return ItemKind::kConsumable;
    }
}

}  // namespace

void ItemDefinitions::Load(IRecordLoader* loader, IResourceMgr* resources) {
    if (!loader || !resources) return;
    // The whole set is replaced in one assignment. The first twelve tables come from files through
    // the loader, the last five by number from the resource manager. The pets' file is given to
    // two members, pets and pet_pictures.
    tables_ = {
        .consumables = {loader, table_paths::kConsumables},
        .equipment = {loader, table_paths::kEquipment},
        .cards = {loader, table_paths::kCards},
        .pets = {loader, table_paths::kPets},
        .skills = {loader, table_paths::kSkills},
        .pet_levels = {loader, table_paths::kPetLevels},
        .pet_pictures = {loader, table_paths::kPets},
        .attributes = {loader, table_paths::kAttributes},
        .attribute_presets = {loader, table_paths::kAttributePresets},
        .auxiliary_items = {loader, table_paths::kAuxiliaryItems},
        .item_sets = {loader, table_paths::kItemSets},
        .item_sounds = {loader, table_paths::kItemSounds},
        .titles = {resources, kTitleTable},
        .flying_mounts = {resources, kFlyingMountTable},
        .item_uses = {resources, kItemUseTable},
        .record_texts = {resources, kRecordTextTable},
        .reserves = {resources, kReserveTable},
    };
}

Table ItemDefinitions::GetDefinitionTable(ItemKind kind) const {
    switch (LayoutOf(kind)) {
        case DefinitionLayout::kConsumable: return tables_.consumables.Get();
        case DefinitionLayout::kEquipment: return tables_.equipment.Get();
        case DefinitionLayout::kPet: return tables_.pets.Get();
        case DefinitionLayout::kCard: return tables_.cards.Get();
        case DefinitionLayout::kTrump: return tables_.skills.Get();
        case DefinitionLayout::kFlyingMount: return tables_.flying_mounts;
        case DefinitionLayout::kNone: break;
    }
    // Titles have a table but no layout case above, so they are picked out by kind. For other
    // kinds that get here the result is an empty Table.
    return kind == ItemKind::kTitle ? tables_.titles : Table();
}

int32_t ItemDefinitions::RecordSize(ItemKind kind) {
    // This test must come before the one on the layout: kTrump is a plain kind, so its record is a
    // consumable's, whereas the kinds of the kTrump layout have a skill's record.
    if (IsPlainItemKind(kind) || kind == ItemKind::kSpirit) return ConsumableDefinition::kSize;
    if (LayoutOf(kind) == DefinitionLayout::kTrump) return SkillRecord::kSize;
    switch (kind) {
        case ItemKind::kEquipment: return EquipDefinition::kSize;
        case ItemKind::kPet: return PetDefinition::kSize;
        case ItemKind::kCard: return CardDefinition::kSize;
        default: return 0;
    }
}

Definition ItemDefinitions::Find(int32_t item_id) const {
    // The order of the lookups decides when an id occurs in more than one table: the first hit
    // wins, so a consumable hides a piece of equipment with the same id.
    if (const auto row = tables_.consumables.FindRow(item_id))
        return {KindOfConsumable(ConsumableDefinition(row)), row};
    if (const auto row = tables_.equipment.FindRow(item_id)) return {ItemKind::kEquipment, row};
    if (const auto row = tables_.cards.FindRow(item_id)) return {ItemKind::kCard, row};
    if (const auto row = tables_.pets.FindRow(item_id)) return {ItemKind::kPet, row};
    if (const auto row = tables_.skills.FindRow(item_id)) {
        // Skills of both sorts share one table, and the row's category tells them apart.
        const bool of_trump = SkillRecord(row).Category() == SkillRecord::kLevelledTrumpCategory;
        return {of_trump ? ItemKind::kTrumpSkill : ItemKind::kSkill, row};
    }
    if (const auto row = tables_.flying_mounts.FindRow(item_id)) return {ItemKind::kFlyingMount, row};
    // An unknown id gives the defaults, kConsumable with an empty row. Callers that must tell it
    // from a real consumable have to test the row, as the kind alone does not show it.
    return {};
}

ItemCategory ItemDefinitions::CategoryOf(int32_t item_id) const {
    const auto [kind, row] = Find(item_id);
    if (IsPlainItemKind(kind)) return {ConsumableDefinition(row).Category(), ConsumableDefinition(row).Subtype()};
    switch (kind) {
        case ItemKind::kEquipment: return {EquipDefinition(row).Type(), EquipDefinition(row).Subtype()};
        // A pet's subtype is given as 0 here, although SubtypeOf reads the one in its row.
        case ItemKind::kPet: return {kPetCategory, 0};
        case ItemKind::kCard: return {kCardCategory, CardDefinition(row).Type()};
        default: return {};
    }
}

int32_t ItemDefinitions::SubtypeOf(int32_t item_id) const {
    const auto [kind, row] = Find(item_id);
    // SubtypeByLayout reads every kind it does not name as a consumable, so skills, spirits and
    // flying mounts are kept out here and give 0.
    const bool has_subtype =
        IsPlainItemKind(kind) || kind == ItemKind::kEquipment || kind == ItemKind::kPet || kind == ItemKind::kCard;
    return has_subtype ? SubtypeByLayout(kind, row) : 0;
}

void ItemDefinitions::GetIconAndResource(int32_t item_id, int32_t* icon_id, int32_t* second_resource) const {
    if (const ConsumableDefinition def{tables_.consumables.FindRow(item_id)}) {
        Store(icon_id, def.IconId());
        // The same field that GetResourceIds gives as its second value.
        Store(second_resource, def.ValueB());
    }
}

void ItemDefinitions::GetResourceIds(int32_t item_id, int32_t* first, int32_t* second) const {
    if (const ConsumableDefinition def{tables_.consumables.FindRow(item_id)}) {
        Store(first, def.ValueA());
        Store(second, def.ValueB());
    }
}

int32_t SubtypeByLayout(ItemKind kind, ByteView definition) {
    switch (kind) {
        case ItemKind::kEquipment: return EquipDefinition(definition).Subtype();
        case ItemKind::kPet: return PetDefinition(definition).Subtype();
        case ItemKind::kCard: return CardDefinition(definition).Type();
        default: return ConsumableDefinition(definition).Subtype();
    }
}

}  // namespace orvandel::inventory
