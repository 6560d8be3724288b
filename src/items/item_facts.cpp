/*
 * Reduces the different definition layouts to one set of facts, and finds the time at which an
 * item's lock opens. FactsOf picks the layout by kind and hands the row to one of two templates,
 * which differ in whether the quality is read directly or derived from a grade. The name in the
 * result is a view, so it must not outlive the definition.
 */
#include "items/item_facts.h"

#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::items {
namespace {

/// Whoever has a quality instead of a grade.
template <class Definition>
DefinitionFacts CompanionFacts(Definition row, bool shows_expired) {
    return {row.Name(), row.Quality(), row.IconId(), row.SmallIconId(), row.BindsOnUse(), shows_expired};
}

template <class Definition>
DefinitionFacts GradedFacts(Definition row) {
    return {row.Name(),       QualityOfGrade(row.Grade()), row.IconId(), row.SmallIconId(),
            row.BindsOnUse(), row.ShowsExpired()};
}

}  // namespace

DefinitionFacts FactsOf(ItemKind kind, ByteView definition) {
    const ConsumableDefinition common(definition);
    switch (LayoutOf(kind)) {
        case DefinitionLayout::kEquipment: return GradedFacts(EquipDefinition(definition));
        case DefinitionLayout::kCard: return GradedFacts(CardDefinition(definition));
        case DefinitionLayout::kPet:
            return CompanionFacts(PetDefinition(definition), PetDefinition(definition).ShowsExpired());
        case DefinitionLayout::kFlyingMount:
            // The expiry flag is read through the consumable layout here, while the pets above
            // have their own place for it.
            return CompanionFacts(FlyingMountDefinition(definition), common.ShowsExpired());
        case DefinitionLayout::kTrump: {
            // The grade and flags come from the consumable layout, the name and icon from the
            // skill layout. The small icon is cleared so that the small image falls back to the
            // normal icon.
            DefinitionFacts facts = GradedFacts(common);
            facts.name = SkillRecord(definition).Name();
            facts.icon_id = SkillRecord(definition).IconId();
            facts.small_icon_id.reset();
            return facts;
        }
        default: return GradedFacts(common);
    }
}

int32_t GetItemExpiry(IHostItem* item) {
    const ItemInstanceRecord record = RecordOf(item);
    if (!record) return 0;
    const ItemKind kind = item->GetKind();
    // Territory animals keep their lock time in the extra record; for the others the place in the
    // record depends on the kind.
    return kind == ItemKind::kTerritoryAnimal ? AnimalExtraRecord(item->GetExtraRecord()).LockTime()
                                              : record.LockTime(kind);
}

}  // namespace orvandel::items
