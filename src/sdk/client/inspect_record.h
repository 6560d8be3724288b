#pragma once

#include <array>
#include <map>
#include <vector>

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IHostItem;

/// What the client knows of a player whom the local player has inspected. The info service owns it.
struct InspectRecord {
    static constexpr size_t kSummarySize = 350;
    static constexpr size_t kEquippedCells = 19;
    static constexpr size_t kOrnaments = 5;
    static constexpr size_t kNameSize = 32;

    /// One of the player's entries in a category of the fighting capability.
    struct CategoryEntry {
        int32_t key = 0;
        int32_t value = 0;
        int32_t extra = 0;
    };

    /// The player's fighting capability.
    int32_t total = 0;
    /// The parts of that total, as the server sends them.
    std::array<uint8_t, kSummarySize> summary{};
    /// Null for an empty cell.
    std::array<IHostItem*, kEquippedCells> equipped{};
    /// By category; no entry at all means that the server sent no categories.
    std::map<int32_t, std::vector<CategoryEntry>> categories;
    /// The names of the items that count as ornaments, in the order of the summary.
    std::array<std::array<char, kNameSize>, kOrnaments> ornament_names{};

    ByteView Summary() const { return {summary.data(), summary.size()}; }
};

}  // namespace orvandel
