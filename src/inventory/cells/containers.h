#pragma once

#include <cstdint>

#include "sdk/client/item_system.h"

namespace orvandel::inventory {

/// Containers that several parts of the hub treat in a way of their own.
namespace containers {

inline constexpr ContainerId kPetSkills{9};
/// What the player offers to an NPC, and what the NPC offers.
inline constexpr ContainerId kSale{19};
inline constexpr ContainerId kShop{21};
inline constexpr ContainerId kTrumps{30};
inline constexpr ContainerId kTrumpSkills{31};
inline constexpr ContainerId kTrumpBar{32};
/// The items whose lock is running out.
inline constexpr ContainerId kUnlocking{58};
/// The equipment of the preset that is being shown.
inline constexpr ContainerId kPresetView{67};
/// Always shows the hub's sample item.
inline constexpr ContainerId kSample{86};

}  // namespace containers

/// A bag that grows as the player buys its closed cells.
struct ExpandableBag {
    ContainerId shown_in;
    ContainerId held_in;
    /// The closed cells below this one are not for sale.
    int32_t first_for_sale;
    int32_t max_cells;

    /// How many cells must be bought to open `slot`; 0 when it is open or is no cell at all.
    constexpr int32_t CellsToBuy(int32_t slot, int32_t open_cells) const {
        return slot >= open_cells && slot < max_cells ? slot - open_cells + 1 : 0;
    }
};

inline constexpr ExpandableBag kMainBag{ContainerId::kBag, ContainerId::kBag, 60, kMaxBagSlots};
inline constexpr ExpandableBag kGodSkillBag{ContainerId::kGodSkillPanel, ContainerId::kGodSkillBag, 4, 18};

/// The bag and the pages of the two storages.
constexpr bool IsBagOrStorage(ContainerId id) {
    return id == ContainerId::kBag || IsStoragePage(id) || IsRentedStoragePage(id);
}

constexpr bool ShowsWornEquipment(ContainerId id) {
    return id == ContainerId::kEquipped || id == containers::kPresetView;
}

/// The container manager's own answer, or null without one.
inline IItemContainer* ContainerOf(IContainerManager* item_system, ContainerId id, int32_t owner = 0) {
    return item_system ? item_system->GetContainer(id, owner) : nullptr;
}

/// The first slot whose item `accepts` takes, or `kNoSlot`. The container may be null.
template <class Accepts>
int32_t FindSlot(IItemContainer* container, Accepts&& accepts) {
    for (int32_t slot = 0; container && slot < container->GetCount(); ++slot) {
        IHostItem* item = container->GetItem(slot);
        if (item && accepts(*item)) return slot;
    }
    return kNoSlot;
}

/// Calls `visit(item, slot)` for each occupied cell. The container may be null.
template <class Visit>
void ForEachItem(IItemContainer* container, Visit&& visit) {
    for (int32_t slot = 0; container && slot < container->GetCount(); ++slot) {
        if (IHostItem* item = container->GetItem(slot)) visit(*item, slot);
    }
}

/// Sizes the few containers that the scripts may ask for before the tables have been loaded.
void SetFirstContainerSizes(IContainerManager& item_system);
/// Gives every container the number of cells that it starts with.
void SetContainerSizes(IContainerManager& item_system);

}  // namespace orvandel::inventory
