#pragma once

#include <array>
#include <cstdint>

#include "framework/tables.h"

namespace orvandel {
class IRecordLoader;
}

namespace orvandel::character {

/// The tables that give the fighting capability its weights. Each may be missing, and then adds nothing.
struct ScoreTables {
    void Load(IRecordLoader* loader);

    LoadedTable grades;
    LoadedTable item_levels;
    LoadedTable refine_levels;
    LoadedTable cards;
    LoadedTable category2;
    LoadedTable pet_brackets;
    LoadedTable pet_growth;
    LoadedTable pet_skills;
    LoadedTable pet_tiers;
    LoadedTable category3;
    LoadedTable gems;
};

/// The value of a row found by its index, in the tables whose rows hold it at byte 1; 0 without the row.
int32_t IndexedValue(const Table& table, int32_t index);

/// What an item's quality, a gem's level, a pet's talents and a level byte of a kind-20 item are worth.
inline constexpr std::array<int32_t, 5> kQualityBase = {0, 0, 2, 4, 6};
inline constexpr std::array<int32_t, 5> kGemLevelWeight = {0, 1, 3, 5, 7};
inline constexpr std::array<int32_t, 3> kPetTalentWeight = {0, 2, 4};
inline constexpr std::array<int32_t, 9> kKind20LevelBase = {0, 1, 2, 3, 4, 6, 8, 10, 12};

/// The level that an item id carries in its last digits, and the rest of the id.
struct IdLevel {
    int32_t level;
    int32_t key;

    static IdLevel Of(int32_t item_id);
};

}  // namespace orvandel::character
