#pragma once

#include <cstdint>

#include "sdk/cell.h"
#include "sdk/client/hook_records.h"

namespace orvandel {
class IPlayerSkills;
struct Ui;
}  // namespace orvandel

namespace orvandel::inventory {

/// Container and slot are both -1.
inline constexpr Cell kNoCell = kCursorCell;

struct Money {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    /// Buys the cells of the god-skill bag.
    int32_t d = 0;
};

/// In server seconds.
struct StorageRent {
    int32_t expiry = 0;
    int32_t set_at = 0;
};

/// The item that waits on the cursor for its target.
struct ItemDrag {
    /// 0 when there is none.
    int32_t item_id = 0;
    CellRecord source;
};

/// The equipment whose cell is held pressed.
struct PressedItem {
    Cell cell = kNoCell;
    /// Where it would be worn.
    int32_t position = kNoSlot;
};

/// What a skill has last pushed off the shortcut bar. The player can drag it back.
struct DisplacedShortcut {
    static constexpr Cell kCell{ContainerId{1033}, 0};

    int32_t id = 0;
    bool dragged = false;
};

/// A skill that waits for a click on the ground.
struct GroundUse {
    bool targeting = false;
    int32_t skill_id = 0;

    bool IsPending() const { return targeting && skill_id > 0; }
};

/// Equipment that waits to be put on.
struct PendingEquip {
    Cell source = kNoCell;
    int32_t position = kNoSlot;
};

/// A stack that waits to leave for the ground. The cell names the container as the request does.
struct PendingDrop {
    Cell cell = kNoCell;
    int32_t page = -1;
    int32_t count = 0;
};

/// The cells that the player's answers are about. Each question keeps its own, written only when it is asked, so that
/// a later action cannot make a "yes" act on another item.
struct PendingQuestions {
    /// Where the last equipment dropped on the body would go.
    PendingEquip equip;
    /// The equipment that binds when it is put on.
    PendingEquip bind;
    /// The item that the player is asked to destroy, and where it was let go.
    PendingDrop destroy;
    DropPosition destroy_position;
    /// The expired item that the player is asked to throw away.
    Cell expired = kNoCell;
    /// The bag item whose use is being asked about; its dialog id is 0 when there is none.
    int32_t bag_use_dialog = 0;
    int32_t bag_use_slot = kNoSlot;
    /// The level-bound item whose extra units the server offers.
    Cell level_bound = kNoCell;
};

enum class LockCursorMode : int32_t { kNone = 0, kLock = 1, kUnlock = 2 };

/// What several parts of the hub share. What only one of them needs is its own.
struct HubState {
    static constexpr int32_t kNoDropYet = -1;

    /// Forgets what belongs to an earlier session.
    void ResetForStart();

    Money money;
    StorageRent storage_rent;
    /// The server has let the player open the rented storage.
    bool storage_granted = false;
    /// Announced with every size of the bag.
    int32_t bag_bonus = 0;
    /// What the scripts show of the bag.
    bool bag_shown = false;
    int32_t bag_page = 0;
    /// The closed cells that the player is being asked to buy.
    int32_t offered_bag_cells = 0;
    int32_t offered_god_skill_cells = 0;

    ItemDrag drag;
    PendingQuestions questions;
    PressedItem pressed;
    DisplacedShortcut displaced_shortcut;
    LockCursorMode lock_cursor = LockCursorMode::kNone;

    /// Null until the first event or use that needs it.
    IPlayerSkills* player_skills = nullptr;
    GroundUse ground_use;
    Cell use_target = kNoCell;
    bool items_blocked = false;
    bool skills_blocked = false;
    /// The last of the places around the player that was tried for a dropped item.
    int32_t drop_cursor = kNoDropYet;
};

/// Switches the lock cursor on or off, and closes the lock's dialog.
void ToggleItemMode(HubState& state, const Ui& ui);

}  // namespace orvandel::inventory
