#pragma once

#include <cstdint>

#include "items/item_hub.h"
#include "sdk/modules/items.h"

namespace orvandel::items {

/// How an equipment tooltip is asked for.
enum class EquipTipMode : int32_t {
    /// The hub's own tooltip hook.
    kOwn = 0,
    /// Leaves out the definition's bind line for an item without a record.
    kWithoutBindMode = 1,
    /// Equipment of the player who is being looked at.
    kViewedPlayer = 2,
    /// Shows the spirit of the player's own head decoration.
    kOwnHeadDecoration = 3,
};

/// The tooltip of a piece of equipment, in a buffer that all equipment shares until the next one; null without a local
/// player or a definition. `request` may be null; only its cell is read. With `single_line` every line feed becomes
/// ';'.
const char* GetEquipTipText(ItemHub& hub, IEquipItem& item, const TipRequest* request, bool single_line,
                            EquipTipMode mode);

}  // namespace orvandel::items
