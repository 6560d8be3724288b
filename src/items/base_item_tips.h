#pragma once

#include <string>

#include "items/item_hub.h"

// The tooltips that the generic item writes itself.
namespace orvandel::items {

/// A consumable-layout item of a kind without a family of its own.
void WriteConsumableTip(ItemHub& hub, IHostItem& item, std::string& text);
/// A skill of a magic treasure, or a levelled magic treasure.
void WriteTrumpTip(ItemHub& hub, IHostItem& item, std::string& text);

}  // namespace orvandel::items
