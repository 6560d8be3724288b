#pragma once

#include <array>
#include <cstdint>

#include "character/capability/item_scores.h"
#include "sdk/client/capability_sources.h"
#include "sdk/ids/containers.h"

namespace orvandel::character {

/// The list controls of the breakdown: the local player's, the inspected player's, and a header that the hook
/// answers without drawing.
inline constexpr ContainerId kOwnList{1031};
inline constexpr ContainerId kInspectedList{1054};
inline constexpr ContainerId kListHeader{1230};

inline constexpr int kEquipCells = 19;
inline constexpr int kOwnPetCount = 5;
inline constexpr int kOrnamentCells = 5;
inline constexpr int kMaxDigits = 10;

/// The parts of the base score.
enum class BasePart : int { kTotal = 0, kLevel = 1, kMeridians = 2, kTitles = 3, kEnclave = 4, kPulses = 5 };

/// The rows that a category's entries are listed in.
template <size_t kRows>
struct CategoryRows {
    static constexpr int32_t kLimit = kRows;

    std::array<uint8_t, kRows * ICapabilityCategorySource::kRowSize> rows{};
    /// The source's own, never read here.
    int32_t extra = 0;

    WritableBytes Bytes() { return {rows.data(), rows.size()}; }
};

/// What the last calculation found, part by part, for the breakdown to show.
struct CapabilityState {
    int32_t total = 0;
    std::array<int32_t, kMaxDigits> digits{};
    int digit_count = 1;
    std::array<int32_t, 6> base_parts{};
    std::array<int32_t, kEquipCells> equip_cell_scores{};
    std::array<OrnamentParts, kOrnamentCells> ornaments{};
    std::array<PetScoreSummary, kOwnPetCount> pets{};

    CategoryRows<18> category0;
    CategoryRows<8> category1;
    CategoryRows<19> category2;
    CategoryRows<9> category3;
    CategoryRows<80> category6;
    /// Categories 10, 11 and 12 take turns in one buffer.
    CategoryRows<128> categories10to12;

    void SetTotal(int32_t value);
};

}  // namespace orvandel::character
