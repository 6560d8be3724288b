#pragma once

#include "framework/hidden_text.h"
#include "items/descriptions/rich_text.h"
#include "sdk/records/definitions.h"

// What the tooltips of pets and of flying mounts both say.
namespace orvandel::items::companion {

/// The text of a tooltip while the pet system, which both belong to, is missing: its key.
inline constexpr HiddenText kNoPetSystem = "Menagerie2.PetSystemLogic"_hidden;
inline constexpr HiddenText kDivine = "神·"_hidden;
inline constexpr HiddenText kNotBound = "未绑定"_hidden;

/// Names each right that is not granted, after `listed` texts of the line already, each but the first behind the list
/// separator. Gives whether the line has any text now.
bool ListMissingRights(RichText& out, const TradeRights& rights, bool listed);

}  // namespace orvandel::items::companion
