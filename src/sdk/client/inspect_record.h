#pragma once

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
    static constexpr int32_t kCategories = 17;

    /// One of the player's entries in a category of the fighting capability.
    struct CategoryEntry {
        int32_t key = 0;
        int32_t value = 0;
        int32_t extra = 0;
    };

    /// The player's fighting capability.
    int32_t total = 0;
    /// The entries of one category.
    struct CategoryList {
        const CategoryEntry* entries = nullptr;
        int32_t count = 0;
    };

    /// The parts of that total, as the server sends them.
    uint8_t summary[kSummarySize] = {};
    /// Null for an empty cell.
    IHostItem* equipped[kEquippedCells] = {};
    /// False when the server sent no categories at all.
    bool has_categories = false;
    /// By category.
    CategoryList categories[kCategories] = {};
    /// The names of the items that count as ornaments, in the order of the summary.
    char ornament_names[kOrnaments][kNameSize] = {};

    ByteView Summary() const { return {summary, kSummarySize}; }
};

}  // namespace orvandel
