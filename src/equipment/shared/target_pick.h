#pragma once

#include <cstdint>
#include <optional>

#include "equipment/shared/services.h"
#include "framework/hidden_text.h"
#include "sdk/geometry.h"

namespace orvandel {
struct CellRecord;
struct CursorRecord;
struct HostEvent;
}  // namespace orvandel

namespace orvandel::equipment {

/// The UI action that closes a panel. The inlay also starts its pick with it and shows it as its cursor.
inline constexpr HiddenText kClosePanelAction = "CloseEquipPanel"_hidden;
/// The cursor and the UI action of the pick that the lock and the stone split share.
inline constexpr HiddenText kTargetPickAction = "EquipTargetPick"_hidden;

/// Closes a panel once the player has walked away from where the first movement of the module's life was seen. That
/// point is never renewed, not even when the panel opens.
class WalkAwayRule {
public:
    static constexpr int64_t kMaxDistance = 5;

    /// True when the player is now too far. The first position only becomes the point.
    bool IsTooFar(const HostEvent& moved);

private:
    std::optional<Point> reference_;
};

/// Where a movement event says the player is.
Point MovedTo(const HostEvent& moved);

/// The whole-number distance, without overflow for any two points.
int64_t WholeDistance(Point a, Point b);

/// A pick: the player has used an item and now chooses its target with a special cursor.
class TargetPick {
public:
    TargetPick(const PanelServices& services, HiddenText cursor) : services_(services), cursor_(cursor) {}

    bool IsWaiting() const { return waiting_; }
    void Start() {
        waiting_ = true;
        services_.ui.InvokeByName(cursor_);
    }
    void Stop() { waiting_ = false; }

    /// Hook 1: while waiting, the pick chooses the cursor.
    int OnCursorQuery(CursorRecord& record) const;
    /// Hooks 18 and 14: a press on an item during the pick finishes the UI's own pick. Hook 18 then takes the press.
    int OnPress(const CellRecord& record) const;
    int OnPick(const CellRecord& record) const;

    /// Event (501, 505): ends the pick when the player walks away.
    int OnPlayerMoved(const HostEvent& moved);

private:
    bool PressHitsItem(const CellRecord& record) const;

    const PanelServices& services_;
    HiddenText cursor_;
    bool waiting_ = false;
    WalkAwayRule walk_away_;
};

}  // namespace orvandel::equipment
