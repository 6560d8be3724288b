#pragma once

#include <cstdint>

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/modules/haversack.h"

namespace orvandel {
class IHostItem;
class Table;
}  // namespace orvandel

namespace orvandel::equipment {

/// A recipe of table 40: the equipment that may be exchanged, the four targets it may become and the extra material
/// that each quality level adds.
class ExchangeRecipe {
public:
    static constexpr int kTargets = 4;
    struct Extra {
        int32_t item_id = 0;
        int32_t count = 0;
    };

    explicit ExchangeRecipe(ByteView row) : row_(row) {}
    explicit operator bool() const { return static_cast<bool>(row_); }
    ByteView Row() const { return row_; }

    int32_t Id() const { return row_.I32(0); }
    int32_t Target(int index) const { return row_.I32(4 + 32 * static_cast<size_t>(index)); }
    bool HasTarget(int32_t item_id) const;
    int DefaultQualityLevel() const { return row_.I8(133); }
    /// For quality level 1 or 2.
    Extra ExtraFor(int quality_level) const;

private:
    ByteView row_;
};

/// The first recipe of table 40 for that equipment. The rows are read in order up to the first one that is missing.
ExchangeRecipe FindExchangeRecipe(const Table& recipes, int32_t item_id);

/// The quality level of the equipment that a panel's reference points at. An equipment without one of its own has
/// the default of its exchange recipe; 0 without either.
int EquipQualityLevel(IHostItem* reference, const Table& recipes);

/// The cell that a panel's reference points at, with the reference's count: its container as the reference keeps it,
/// not by the server's code. Zero for an item that is no reference.
ItemCellRef MakeItemCellRef(IHostItem* reference);

}  // namespace orvandel::equipment
