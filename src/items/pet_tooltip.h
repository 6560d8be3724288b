#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "items/item_hub.h"
#include "sdk/client/hook_records.h"

namespace orvandel::items {

/// The tooltip of a pet carried as an item, or null when its definition, its row of the pet table or the table of
/// pet behaviours is missing. Without the pet system it is the system's key. `request` may be null.
const char* GetPetTipText(ItemHub& hub, IHostItem& item, const TipRequest* request, bool single_line);

/// The text of a pet skill or effect from the table of pet texts. False, and nothing written, for an id of 0 or less,
/// a missing row or a text that does not fit.
bool GetPetSkillText(ItemHub& hub, int32_t id, std::span<char> out);

}  // namespace orvandel::items
