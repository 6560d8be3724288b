#pragma once

#include "equipment/shared/services.h"
#include "sdk/ids/player_states.h"

namespace orvandel {
struct TipRequest;
}

// What the skill upgrade and the xianli panels share: both work on the special lines of an equipment.
namespace orvandel::equipment {

/// How the opening of such a panel went with the player's states.
enum class WorkStateEntry { kNoPlayer, kEntered, kRefused };

/// Asks whether the player may take up the work, enters `state` if so, and shows `refusal` if not.
WorkStateEntry EnterWorkState(const PanelServices& services, PlayerState state, const char* refusal);

/// The state hook's answer for the panel's own cells.
void SetWorkCellState(TipRequest& record);

/// The tooltip that both give for the cells of container 7. Gives whether the record was one of them.
bool CopyWorkCellTooltip(const PanelServices& services, TipRequest& record);

}  // namespace orvandel::equipment
