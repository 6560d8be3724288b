#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// What the player is busy with. A state that only one module knows is named there.
enum class PlayerState : int32_t {
    kRepairing = 2,
    kRefining = 3,
    /// Gem inlay and card composition.
    kInlaying = 5,
    kUsingItem = 6,
    kCasting = 14,
    kMoving = 29,
    kDecomposing = 48,
    kEmbroidering = 49,
    kWashingXianli = 59,
    kUpgradingEquipSkill = 60,
};

}  // namespace orvandel
