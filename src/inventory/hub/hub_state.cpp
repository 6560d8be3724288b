/*
 * Resets the state shared by the hub's parts for a new start, and switches the item lock mode on
 * or off.
 */
#include "inventory/hub/hub_state.h"

#include "framework/hidden_text.h"
#include "framework/ui.h"

namespace orvandel::inventory {

void HubState::ResetForStart() {
    drag = {};
    storage_rent = {};
    storage_granted = false;
    // Carries `d` over: 9 stays 9, while the other amounts return to their defaults.
    money = {.d = money.d};
    bag_bonus = 0;
    player_skills = nullptr;
    displaced_shortcut = {};
    questions = {};
    pressed = {};
}

void ToggleItemMode(HubState& state, const Ui& ui) {
    const bool was_on = state.lock_cursor == LockCursorMode::kLock;
    state.lock_cursor = was_on ? LockCursorMode::kNone : LockCursorMode::kLock;
    // Runs when the mode is switched on, not off.
    if (!was_on) ui.InvokeByName("PickItem"_hidden);
    ui.Call(UiCallback::kOnShowTimeLockDlg, "%d", 0);
}

}  // namespace orvandel::inventory
