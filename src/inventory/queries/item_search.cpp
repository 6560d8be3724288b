/*
 * Resolves container ids to containers, and finds items either by walking slots or by giving the
 * item system a predicate with two integer keys. `FindFirst`, `Contains`, `IsCarried` and
 * `CountInBag` go through `Find` with `MatchItemId`, and differ in the container, in whether the
 * first match ends the search and in the outputs they pass. `FindFirst` reuses two member lists as
 * its working space, so two calls on one object must not overlap.
 */
#include "inventory/queries/item_search.h"

#include <algorithm>
#include <optional>

#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/outputs.h"
#include "inventory/hub/services.h"
#include "sdk/client/companions.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

/// Each pet has its own.
constexpr ContainerId kOwnPetSkills{45};
constexpr ContainerId kOwnPetTalents{46};
/// Two further views of the pets.
constexpr ContainerId kPetList{51};
constexpr ContainerId kPetChoice{55};

constexpr int32_t kCarriedContainers[] = {1, 3, 4, 5, 6, 8, 9, 11, 43, 123, 124};

}  // namespace

bool MatchItemId(IHostItem* item, int32_t item_id, int32_t /*unused*/) {
    return item && item->GetId() == item_id;
}

// The subtype arrives as the second key, so a caller puts it in `key2`. An item without a
// definition matches nothing, not even subtype 0.
bool MatchItemSubType(IHostItem* item, int32_t /*unused*/, int32_t subtype) {
    return item && item->GetDefinition() && SubtypeByLayout(item->GetKind(), item->GetDefinition()) == subtype;
}

// The high half is the first key, while `JoinHalves` takes the low half first.
bool MatchItemGuid(IHostItem* item, int32_t high_half, int32_t low_half) {
    return item && item->GetGuid() == JoinHalves(low_half, high_half);
}

IItemContainer* ItemSearch::GetContainer(ContainerId id) const {
    IContainerManager* item_system = services_.item_system;
    if (id == containers::kTrumpSkills) {
        return services_.trumps ? ContainerOf(item_system, id, services_.trumps->GetContainerOwner()) : nullptr;
    }
    if (id == kOwnPetSkills || id == kOwnPetTalents) {
        IActor* player = LocalPlayer(services_.actors);
        return player ? ContainerOf(item_system, id, player->GetContainerOwner()) : nullptr;
    }
    // Both views resolve to the pets container, so a slot in either is read as a slot of `kPets`.
    return ContainerOf(item_system, id == kPetList || id == kPetChoice ? ContainerId::kPets : id);
}

IHostItem* ItemSearch::GetItemInCell(Cell cell) const {
    IItemContainer* container = GetContainer(cell.container);
    if (IHostItem* item = container ? container->GetItem(cell.slot) : nullptr) return item;
    // The rides are asked only after the container gave no item, so an item held there wins.
    const bool is_mount = cell.container == ContainerId::kMountPanel && services_.rides;
    return is_mount ? services_.rides->GetMountItem(cell.slot) : nullptr;
}

Cell ItemSearch::FindCellOf(const IHostItem* item) const {
    if (!item) return kNoCell;
    // Compares addresses, not item ids, so two stacks of one item stay apart. Ids are tried in
    // ascending order, and the lowest container that holds the object wins.
    for (int32_t number = 0; number < kContainerCount; ++number) {
        const ContainerId id{number};
        const int32_t slot =
            FindSlot(ContainerOf(services_.item_system, id), [item](IHostItem& held) { return &held == item; });
        if (slot != kNoSlot) return {id, slot};
    }
    return kNoCell;
}

int32_t ItemSearch::FollowReference(Cell cell, IItem*& target) const {
    IItemContainer* container = ContainerOf(services_.item_system, cell.container);
    auto* reference = ObjectOf<IRefItem>(container ? container->GetItem(cell.slot) : nullptr);
    target = reference ? reference->GetTargetItem() : nullptr;
    return reference ? reference->GetTargetSlot() : kNoSlot;
}

bool ItemSearch::Find(ItemSearchPredicate predicate, int32_t key1, int32_t key2, ContainerId container, bool first_only,
                      const SearchResults& results) const {
    // Nothing is written on this path, which is why `CountInBag` then gives 0.
    if (!services_.item_system) return false;
    // The adapters must outlive the call below, which gets their addresses. A list the caller left
    // out becomes a null pointer.
    std::optional<VectorListOut<IHostItem*>> items;
    std::optional<VectorListOut<int32_t>> slots;
    if (results.items) items.emplace(*results.items);
    if (results.slots) slots.emplace(*results.slots);
    return services_.item_system->FindItems(predicate, key1, key2, container, first_only, items ? &*items : nullptr,
                                            slots ? &*slots : nullptr, results.total);
}

bool ItemSearch::FindFirst(int32_t item_id, ContainerId container, IHostItem** item, int32_t* slot) {
    // `Find` adds to the lists, so leftovers of an earlier search would come out as the front
    // entry.
    found_items_.clear();
    found_slots_.clear();
    const bool found = Find(MatchItemId, item_id, 0, container, true, {&found_items_, &found_slots_});
    // Calling `front()` on an empty list is undefined, so both are checked. When either is empty,
    // the caller's variables keep their values, whatever the result says.
    if (found && !found_items_.empty() && !found_slots_.empty()) {
        Store(item, found_items_.front());
        Store(slot, found_slots_.front());
    }
    return found;
}

bool ItemSearch::Contains(ContainerId container, int32_t item_id) const {
    return Find(MatchItemId, item_id, 0, container, true, {});
}

bool ItemSearch::IsCarried(int32_t item_id) const {
    return std::ranges::any_of(kCarriedContainers,
                               [&](int32_t number) { return Contains(ContainerId{number}, item_id); });
}

int32_t ItemSearch::CountInBag(int32_t item_id) const {
    int32_t total = 0;
    Find(MatchItemId, item_id, 0, ContainerId::kBag, false, {.total = &total});
    return total;
}

}  // namespace orvandel::inventory
