/*
 * Tidies a range of container cells by planning all the moves on a local model and then requesting
 * them in order. Plan reads the movable items into stacks, merges partial stacks and sorts what is
 * left into the open cells, updating its model after each move. Each move assumes that those
 * before it have been carried out, so their order must not change. Pinned items never enter the
 * model, and their cells are never a target.
 */
#include "inventory/cells/arrangement.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>
#include <vector>

#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/ui.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/requests/item_requests.h"
#include "items/item_facts.h"
#include "sdk/client/companions.h"
#include "sdk/client/item_partners.h"
#include "sdk/ids/module_keys.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

constexpr HiddenText kCannotArrangeNow = "当前状态下无法整理背包"_hidden;
constexpr std::array kBlockers = {keys::kStall, keys::kAuction, keys::kMail};
constexpr int32_t kWholeContainer = -1;

/// A cell's item as the plan has left it so far.
struct Stack {
    int32_t slot = 0;
    int32_t item_id = 0;
    int32_t count = 0;
    /// 0 for a stack that is never merged.
    int32_t limit = 0;
    bool mergeable = false;
    int32_t sort_key = 0;
    int32_t subtype = 0;
};

struct Move {
    int32_t from;
    int32_t to;
    int32_t count;
};

// Only the common and equipment layouts are checked for a time limit; an item with any other
// layout counts as not expired.
bool HasExpired(const ItemInstanceRecord& record) {
    switch (record.GetLayout()) {
        case ItemInstanceRecord::Layout::kCommon: return items::TimeLimit::Of(record).HasExpired();
        case ItemInstanceRecord::Layout::kEquipment: return items::TimeLimit::Of(record.Equip()).HasExpired();
        default: return false;
    }
}

bool IsPinned(IHaversack& hub, IHostItem& item) {
    return item.GetAttribute(ItemAttribute::kReservedCount) > 0 || item.GetAttribute(ItemAttribute::kLinkCount) > 0 ||
           IsEngagedItem(hub.GetManager(), item) || HasExpired(ItemInstanceRecord(item.GetInstanceRecord()));
}

// Kinds without a known limit give 0, which Merge treats like 1: the item is sorted but not
// merged.
int32_t StackLimit(IHostItem& item) {
    if (IsPlainItemKind(item.GetKind())) return ConsumableDefinition(item.GetDefinition()).StackLimit();
    return item.GetKind() == ItemKind::kCard ? CardDefinition(item.GetDefinition()).StackLimit() : 0;
}

/// Potions, mounts, pets and equipment come first, and task items last.
uint32_t SortGroup(ItemKind kind, int32_t category) {
    // The kind is tested before the category, so equipment is in group 4 whatever its category.
    // Categories are character codes, '3' being 51, and unlisted ones go just ahead of the last
    // group.
    if (kind == ItemKind::kEquipment) return 4;
    switch (category) {
        case '3': return 1;
        case '6': return 2;
        case '9': return 3;
        case '4': return 15;
        default: return 14;
    }
}

Stack ReadStack(IHaversack& hub, IHostItem& item, int32_t slot) {
    int32_t category = 0;
    int32_t subtype = 0;
    hub.GetItemCategory(item.GetId(), &category, &subtype);
    // The group sits above the category and so outweighs it in the key. Potions give 1 << 12 | 51
    // = 4147. After the shift by 15 below, the highest group starts at 15 << 27 = 2'013'265'920,
    // which still fits a positive int32_t.
    const uint32_t type = SortGroup(item.GetKind(), category) << 12 | (category & 0xFFF);
    return {.slot = slot,
            .item_id = item.GetId(),
            .count = item.GetAttribute(ItemAttribute::kStackCount),
            .limit = StackLimit(item),
            .mergeable = hub.GetTimeLimitState(&item) == TimeLimitState::kNone,
            .sort_key = static_cast<int32_t>(type << 15 | (subtype & 0xFFFF)),
            .subtype = subtype};
}

/// Works out the moves for a range of cells, without waiting for the server to carry them out.
class Plan {
public:
    Plan(IHaversack& hub, IItemContainer& container, int32_t start, int32_t end) : max_passes_(end - start + 1) {
        for (int32_t slot = start; slot <= end; ++slot) {
            IHostItem* item = container.GetItem(slot);
            // Neither the cell nor the item is recorded, so Sort works around it.
            if (item && IsPinned(hub, *item)) continue;
            open_slots_.push_back(slot);
            if (item) stacks_.push_back(ReadStack(hub, *item, slot));
        }
        // Merging goes first because it empties cells, which Sort then fills with the stacks that
        // remain.
        Merge();
        Sort();
    }

    std::span<const Move> Moves() const { return moves_; }

private:
    void Merge() {
        for (const Stack& stack : stacks_) {
            if (stack.count <= 0 || stack.limit < 2 || !stack.mergeable) continue;
            // A pass either empties the smallest stack or fills all the others, so at least one
            // partial stack drops out each time. There are no more stacks than cells, so the pass
            // limit does not cut the work short.
            for (int32_t pass = 0; pass < max_passes_ && PourSmallest(stack.item_id, stack.limit); ++pass) {
            }
        }
        // Emptied stacks must go before sorting, or they would be given cells and moves of their
        // own. Their cells stay in `open_slots_`.
        std::erase_if(stacks_, [](const Stack& stack) { return stack.count <= 0; });
    }

    /// Pours the smallest partial stack of an item into the others. False when there are not two of them.
    bool PourSmallest(int32_t item_id, int32_t limit) {
        std::vector<Stack*> partial;
        for (Stack& stack : stacks_) {
            if (stack.item_id == item_id && stack.mergeable && stack.count > 0 && stack.count < limit) {
                partial.push_back(&stack);
            }
        }
        if (partial.size() < 2) return false;

        // With a limit of 20 and stacks of 5, 12 and 18, the 5 goes into the 12 and makes 17. The
        // next pass takes the 17 as smallest and moves 2 into the 18, leaving 15 and 20. One
        // partial stack is then left, and the merging ends.
        Stack& smallest = **std::ranges::min_element(partial, {}, &Stack::count);
        for (Stack* other : partial) {
            if (other == &smallest || smallest.count == 0) continue;
            const int32_t count = std::min(limit - other->count, smallest.count);
            moves_.push_back({smallest.slot, other->slot, count});
            other->count += count;
            smallest.count -= count;
        }
        return true;
    }

    void Sort() {
        std::ranges::stable_sort(
            stacks_, {}, [](const Stack& stack) { return std::tie(stack.sort_key, stack.subtype, stack.item_id); });
        auto next_slot = open_slots_.begin();
        for (Stack& stack : stacks_) {
            // Each stack brought its own cell into `open_slots_`, so the cells cannot run out
            // before the stacks do.
            const int32_t target = *next_slot++;
            if (stack.slot == target) continue;
            moves_.push_back({stack.slot, target, stack.count});
            // The server swaps the two cells.
            const auto occupant = std::ranges::find(stacks_, target, &Stack::slot);
            // Without this the displaced stack would later be moved from a cell it has left. With
            // B in cell 0 and A in cell 1, moving A to 0 puts B in 1, where it belongs, and no
            // second move is planned.
            if (occupant != stacks_.end()) occupant->slot = stack.slot;
            stack.slot = target;
        }
    }

    int32_t max_passes_;
    /// All but the cells of the items that stay where they are.
    std::vector<int32_t> open_slots_;
    std::vector<Stack> stacks_;
    std::vector<Move> moves_;
};

bool IsBlocked(IModuleManager* manager) {
    return std::ranges::any_of(kBlockers, [manager](ModuleKey<IActivity> key) {
        IActivity* activity = FindNested(manager, key);
        return activity && activity->IsActive();
    });
}

}  // namespace

void ArrangeContainer(IHaversack& hub, const Ui& ui, const ItemRequests& requests, ContainerId id, int32_t start,
                      int32_t end) {
    if (IsBlocked(hub.GetManager())) return ui.ShowNotice(kCannotArrangeNow);
    IItemContainer* container = hub.GetContainer(id);
    if (!container) return;

    const int32_t last = std::min(container->GetCount(), kMaxBagSlots) - 1;
    if (start == kWholeContainer) start = 0;
    if (end == kWholeContainer || end > last) end = last;
    // An empty container makes `last` -1 and ends here, as does a range of a single cell, which
    // has nothing to arrange.
    if (start < 0 || start >= end) return;

    const Plan plan(hub, *container, start, end);
    for (const Move& move : plan.Moves()) requests.SendMove({id, move.from}, {id, move.to}, move.count);
}

// A guid of 0 identifies no item and so never matches, even if the engaged guid is 0 too.
bool IsEngagedItem(IModuleManager* manager, IHostItem& item) {
    IEngagedItem* engaged = Find(manager, keys::kEngagedItem);
    return engaged && engaged->GetState() == IEngagedItem::kEngaged && item.GetGuid() != 0 &&
           item.GetGuid() == engaged->GetItemGuid();
}

}  // namespace orvandel::inventory
