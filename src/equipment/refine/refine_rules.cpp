/*
 * Finds the refine table row for a level and item level and derives the stones from it, while cost
 * and charm grade follow from their arguments alone.
 */
#include "equipment/refine/refine_rules.h"

namespace orvandel::equipment {

std::optional<RefineEntry> FindRefineEntry(const Table& table, int level, int item_level) {
    for (int32_t index = 0; index < table.GetRowCount(); ++index) {
        const RefineEntry entry(table.GetRow(index));
        if (entry.Level() != level) continue;
        // An item of level 9 takes a row of any class below 13, while one of level 14 needs a row
        // of class 14 exactly.
        const bool fits = item_level < kHighItemLevel ? entry.ItemLevelClass() < kHighItemLevel
                                                      : entry.ItemLevelClass() == item_level;
        if (fits) return entry;
    }
    return std::nullopt;
}

std::optional<RefineStones> RefineStonesFor(const Table& table, int next_level, int item_level, bool bound_first) {
    if (next_level < 1 || next_level > kMaxRefineLevel) return std::nullopt;
    const auto entry = FindRefineEntry(table, next_level, item_level);
    if (!entry) return std::nullopt;
    RefineStones stones;
    stones.needed = entry->StonesNeeded();
    stones.low_level = item_level < kHighItemLevel;
    // The high stone has no bound kind: it is counted once, as the base stone.
    stones.base = stones.low_level ? kLowStone : kHighStone;
    // Item level 12 with bound_first gives base 20346030 and bound 20346031; item level 13 gives
    // 20346040 and 0 whatever bound_first says.
    stones.bound = stones.low_level && bound_first ? kBoundLowStone : 0;
    return stones;
}

int64_t RefineCost(int32_t price, int cost_rate) {
    const int64_t hundredths = int64_t{price} * cost_rate;
    // Division truncates toward zero, so only non-negative values need the 99 to round up: price
    // 150 at rate 33 is 4950, and 5049 / 100 gives 50.
    return hundredths >= 0 ? (hundredths + 99) / 100 : hundredths / 100;
}

int LuckCharmGrade(int working_level) {
    if (working_level >= 3 && working_level <= 5) return 2;
    if (working_level >= 6 && working_level <= 8) return 3;
    return 1;
}

}  // namespace orvandel::equipment
