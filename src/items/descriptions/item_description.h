#pragma once

#include <cstdint>
#include <string>

#include "items/item_hub.h"
#include "sdk/records/definitions.h"

// The descriptions of items as the tooltips show them. Each writer appends rich text (see rich_text.h) to `text`, and
// leaves out what it cannot look up: a missing service, table, row or record only takes its own lines away.
namespace orvandel::items {

/// The whole description of an item: by its kind, then by its category and subtype, followed by its expiry lines.
/// Equipment and flying mounts have tooltips of their own, and get nothing here; so does a null item.
void WriteItemDescription(ItemHub& hub, IHostItem* item, std::string& text);

/// How long the item's lock lasts, then until when it may not change hands.
void WriteExpiryLines(ItemHub& hub, IHostItem* item, std::string& text);
/// One line about the time that is left until `expiry` (see `GetItemExpiry`). An expiry that has passed is only
/// mentioned with `show_expired`.
void WriteRemainingTime(ItemHub& hub, int32_t expiry, std::string& text, bool show_expired);

/// The item's name in the colour of its grade. Without a `name`, the definition's.
void WriteItemNameLine(const char* name, ConsumableDefinition definition, std::string& text);

/// What the generic item's tooltip shows of the items of the magic-treasure family.
void WriteGenericSections(ItemHub& hub, IHostItem* item, std::string& text);
/// The description of an item that has no family of its own.
void WriteDefaultSections(ItemHub& hub, IHostItem* item, std::string& text);
/// Gives 200 when the item has a definition and an instance record (even if nothing could be written), else 0.
int WriteSpiritItemDescription(ItemHub& hub, IHostItem* item, std::string& text);
/// The count that the counter service keeps for the item; `own` asks for the player's own.
void WriteServiceCountLine(ItemHub& hub, IHostItem* item, std::string& text, bool own);

}  // namespace orvandel::items
