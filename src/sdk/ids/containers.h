#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The client's item containers that several modules know. A panel names its own in its file. Ids from
/// `kContainerCount` on belong to controls of the UI.
enum class ContainerId : int32_t {
    /// With slot -1, the item on the cursor.
    kCursor = -1,
    kNone = 0,
    kBag = 1,
    kShortcutBar = 2,
    kEquipped = 3,
    /// Shared by the repair, inlay, card, embroidery and refine panels.
    kPanel = 7,
    kPets = 8,
    kStorageFirstPage = 24,
    kStorageLastPage = 27,
    kRentedStorageFirstPage = 39,
    kRentedStorageLastPage = 42,
    kMounts = 43,
    kNewArrivals = 68,
    kReserve = 109,
    kGodSkillBag = 123,
    /// The equipment presets, as the source of a drag.
    kPresets = 1033,
    kMountPanel = 1907,
    kGodSkillPanel = 1970,
};

inline constexpr int32_t kContainerCount = 125;
inline constexpr int32_t kMaxBagSlots = 120;
inline constexpr int32_t kEquippedSlots = 19;
inline constexpr int32_t kShortcutSlots = 32;

constexpr bool IsStoragePage(ContainerId id) {
    return id >= ContainerId::kStorageFirstPage && id <= ContainerId::kStorageLastPage;
}

constexpr bool IsRentedStoragePage(ContainerId id) {
    return id >= ContainerId::kRentedStorageFirstPage && id <= ContainerId::kRentedStorageLastPage;
}

}  // namespace orvandel
