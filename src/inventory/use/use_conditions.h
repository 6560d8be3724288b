#pragma once

#include <cstdint>

#include "sdk/cell.h"
#include "sdk/geometry.h"

namespace orvandel {
class IHaversack;
class LuaCall;
struct HostEvent;
}  // namespace orvandel

namespace orvandel::inventory {

struct Services;

/// False while the portable storage, the NPC trade or the player trade is busy.
bool CanOperateItems(const Services& services);
/// Whether an item may open its dialog now.
bool IsItemUseAllowed(const Services& services);
/// A bound of 0 or less is no bound. False without a local player.
bool IsPlayerLevelInRange(const Services& services, int32_t max, int32_t min);
bool IsSecondActorLevelInRange(const Services& services, int32_t max, int32_t min);

/// Finds where a dropped item can lie near the player. Each search goes on after `cursor`, the place that the last one
/// tried last, and leaves it at the place that it tries last.
Point FindDropPosition(const Services& services, int32_t& cursor);

/// The use of a teleport item, which waits for the player to choose where to go.
struct PendingTeleport {
    /// The item's id; 0 while nothing waits.
    int32_t armed = 0;
    int32_t skill_id = 0;
    int32_t value = 0;
    Cell cell = {ContainerId::kNone, kNoSlot};
    int32_t extra = 0;
    int32_t target = 0;
};

/// Carries out the teleport that the player has chosen a place for.
class TeleportUse {
public:
    TeleportUse(IHaversack& hub, const Services& services) : hub_(hub), services_(services) {}

    /// An item asks for the choice of a place.
    void Arm(const PendingTeleport& use) { pending_ = use; }
    const PendingTeleport& Pending() const { return pending_; }
    void Clear() { pending_ = {}; }

    /// The answer to that choice.
    int OnAnswered(const HostEvent& event);

private:
    IHaversack& hub_;
    const Services& services_;
    PendingTeleport pending_;
};

/// What equipping the dragged item would change of the player's score; negative for an item that is worn.
int EquipScoreChange(const Services& services, LuaCall& call);

}  // namespace orvandel::inventory
