#pragma once

#include <cstdint>
#include <optional>

#include "framework/tables.h"

// What a refine needs, by the table of refine entries and the equipment's item level.
namespace orvandel::equipment {

inline constexpr int kMaxRefineLevel = 16;
/// From this item level on, equipment takes the high stone, of which there is no bound kind.
inline constexpr int kHighItemLevel = 13;
inline constexpr int32_t kLowStone = 20346030;
inline constexpr int32_t kBoundLowStone = 20346031;
inline constexpr int32_t kHighStone = 20346040;

/// A row of the refine table.
class RefineEntry {
public:
    explicit RefineEntry(ByteView row) : row_(row) {}

    int32_t Level() const { return row_.I32(0); }
    int EntryValue() const { return row_.I16(6); }
    int StonesNeeded() const { return row_.I16(8); }
    int32_t NextLevelValue() const { return row_.I32(10); }
    int CostRate() const { return row_.I16(27); }
    int ItemLevelClass() const { return row_.I16(29); }

private:
    ByteView row_;
};

/// The first row for that refine level whose class fits the item level: below the high item level any class below it
/// fits, from it on only the same class.
std::optional<RefineEntry> FindRefineEntry(const Table& table, int level, int item_level);

/// The stones of the next refine.
struct RefineStones {
    int32_t base = 0;
    /// 0 for none.
    int32_t bound = 0;
    int needed = 0;
    bool low_level = false;
};

/// Nothing outside levels 1 to 16, or without an entry.
std::optional<RefineStones> RefineStonesFor(const Table& table, int next_level, int item_level, bool bound_first);

/// The money of a refine, rounded up: the price times the entry's rate in percent.
int64_t RefineCost(int32_t price, int cost_rate);

/// The sub-key of the luck charm for a working level.
int LuckCharmGrade(int working_level);

}  // namespace orvandel::equipment
