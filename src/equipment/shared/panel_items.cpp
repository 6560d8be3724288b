#include "equipment/shared/panel_items.h"

#include "framework/tables.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {

bool ExchangeRecipe::HasTarget(int32_t item_id) const {
    for (int index = 0; index < kTargets; ++index) {
        if (Target(index) == item_id) return true;
    }
    return false;
}

ExchangeRecipe::Extra ExchangeRecipe::ExtraFor(int quality_level) const {
    if (quality_level != 1 && quality_level != 2) return {};
    const size_t at = quality_level == 1 ? 134 : 140;
    return {row_.I32(at), row_.I16(at + 4)};
}

ExchangeRecipe FindExchangeRecipe(const Table& recipes, int32_t item_id) {
    for (int32_t index = 0; index < recipes.GetRowCount(); ++index) {
        const ExchangeRecipe recipe(recipes.GetRow(index));
        if (!recipe) break;
        if (recipe.Id() == item_id) return recipe;
    }
    return ExchangeRecipe(ByteView());
}

int EquipQualityLevel(IHostItem* reference, const Table& recipes) {
    IRefItem* ref = ObjectOf<IRefItem>(reference);
    IItem* target = ref ? ref->GetTargetItem() : nullptr;
    IHostItem* equipment = target ? target->GetHostItem() : nullptr;
    IEquipItem* object = ObjectOf<IEquipItem>(equipment);
    if (!object) return 0;
    const int own = object->GetInstanceData().QualityLevel();
    if (own != 0) return own;
    return FindExchangeRecipe(recipes, equipment->GetId()).DefaultQualityLevel();
}

ItemCellRef MakeItemCellRef(IHostItem* reference) {
    IRefItem* ref = ObjectOf<IRefItem>(reference);
    if (!ref) return {};
    return {static_cast<uint8_t>(ref->GetTargetContainer()), 255, static_cast<uint8_t>(ref->GetTargetSlot()),
            static_cast<uint8_t>(reference->GetAttribute(ItemAttribute::kStackCount))};
}

}  // namespace orvandel::equipment
