/*
 * Fills the score tables from the client's record files and takes values out of them: a row's
 * number by its index, and the level that an item id carries in its last digits.
 */
#include "character/capability/score_tables.h"

#include "framework/hidden_text.h"

namespace orvandel::character {

void ScoreTables::Load(IRecordLoader* loader) {
    if (!loader) return;
    grades = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_grade.bin"_hidden);
    item_levels = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_itemlevel.bin"_hidden);
    refine_levels = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_refine.bin"_hidden);
    cards = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_card.bin"_hidden);
    category2 = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_achieve.bin"_hidden);
    pet_brackets = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_petattr.bin"_hidden);
    pet_growth = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_petgrowth.bin"_hidden);
    pet_skills = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_petskill.bin"_hidden);
    pet_tiers = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_pettier.bin"_hidden);
    category3 = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_title.bin"_hidden);
    gems = LoadedTable(loader, "ResBin\\Vorn\\drav_fc_gem.bin"_hidden);
}

// A negative index gives 0 before the table is asked for a row.
int32_t IndexedValue(const Table& table, int32_t index) {
    return index < 0 ? 0 : ByteView(table.GetRow(index)).I32(1);
}

// Families 349, 388 and 389 keep three digits for the level, others two: 34912345 splits into
// level 345 and key 34912000, 2010307 into level 7 and key 2010300.
IdLevel IdLevel::Of(int32_t item_id) {
    const int32_t family = item_id / 100000;
    const int32_t modulus = family == 349 || family == 388 || family == 389 ? 1000 : 100;
    const int32_t level = item_id % modulus;
    return {level, item_id - level};
}

}  // namespace orvandel::character
