/*
 * Searches a container for items by type, id, key or name, counts their units, and picks the
 * stacks that a cost is to be paid from. Most searches wrap each item in a `Stack`, whose tests
 * are combined into the condition of the scan. Nothing is taken out of the container:
 * `TakeMaterials` and `CollectBySubType` only report which cells to draw on and how many units
 * from each. Where several stacks would do, the functions that choose prefer time-limited or bound
 * ones, so that these are used up first.
 */
#include "inventory/queries/container_scans.h"

#include <algorithm>

#include "framework/format.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/outputs.h"
#include "items/item_facts.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory::scans {
namespace {

/// For `FindByName`: no id or no subtype is asked for.
constexpr int32_t kNotGiven = -1;
constexpr size_t kMaxBoundNameLength = 127;

/// A cell's item, read as a consumable.
struct Stack {
    // Left implicit on purpose of the scans: their conditions take a `Stack`, and each item is
    // converted as it is passed in.
    Stack(IHostItem& item) : kind(item.GetKind()), def(item.GetDefinition()), record(item.GetInstanceRecord()) {}

    bool IsMaterial() const { return def && (kind == ItemKind::kConsumable || kind == ItemKind::kTrump); }
    bool IsMaterialOrSkillItem() const { return IsMaterial() || (def && kind == ItemKind::kSkillItem); }
    bool IsUsable() const { return record && !items::TimeLimit::Of(record).HasExpired(); }

    /// A time-limited item matches only while its time is running.
    bool HasTimeLimit(bool limited) const {
        // A limited item whose time has run out fits neither answer, so a search that tries both
        // still skips it.
        return limited ? def.TimeLimitType() != 0 && record.SecondsLeft() > 0 : def.TimeLimitType() == 0;
    }

    bool Passes(BindFilter bind, int32_t sub_key) const {
        const bool bind_fits =
            bind == BindFilter::kAny || bind == (record.IsBound() ? BindFilter::kBound : BindFilter::kUnbound);
        // A sub key of 0 accepts every item, as a category or subtype of 0 does in `TypeFilter`.
        return bind_fits && (sub_key == 0 || sub_key == def.SubKey());
    }

    bool Passes(const TypeFilter& filter) const {
        // `IsMaterial` stands first because it also makes sure that there is a definition to read.
        return IsMaterial() && (filter.category == 0 || filter.category == def.Category()) &&
               (filter.subtype == 0 || filter.subtype == def.Subtype()) && Passes(filter.bind, filter.sub_key);
    }

    bool HasKey(ItemKeyKind key_kind, int32_t key) const {
        if (key_kind == ItemKeyKind::kSubtype) return def.Subtype() == key;
        // A key kind other than these two matches nothing.
        return key_kind == ItemKeyKind::kGroupKey && def.GroupKey() == key;
    }

    ItemKind kind;
    ConsumableDefinition def;
    ItemInstanceRecord record;
};

template <class Accepts>
int32_t CountUnits(IItemContainer* container, Accepts&& accepts) {
    int32_t total = 0;
    ForEachItem(container, [&](const Stack& stack, int32_t /*slot*/) {
        // Adds up units, not stacks: stacks of 20 and 5 give 25. Expired items are left out only
        // if the condition does so.
        if (accepts(stack)) total += stack.record.Count();
    });
    return total;
}

}  // namespace

int32_t FindByType(IItemContainer* container, const TypeFilter& filter) {
    return FindSlot(container, [&](const Stack& stack) { return stack.Passes(filter); });
}

int32_t FindByTypePreferred(IItemContainer* container, const TypeFilter& filter) {
    // Two full scans, so a running time-limited item in cell 40 wins over a permanent one in cell
    // 2. An item whose time is up is not returned, though `FindByType` may return it.
    for (const bool limited : {true, false}) {
        const int32_t slot = FindSlot(
            container, [&](const Stack& stack) { return stack.Passes(filter) && stack.HasTimeLimit(limited); });
        if (slot != kNoSlot) return slot;
    }
    return kNoSlot;
}

int32_t CountByType(IItemContainer* container, const TypeFilter& filter) {
    return CountUnits(container, [&](const Stack& stack) { return stack.Passes(filter); });
}

int32_t FindById(IItemContainer* container, int32_t definition_id, BindFilter bind, int32_t sub_key) {
    // The kind is not tested, so equipment or any other item with this id can be found as well.
    return FindSlot(container, [&](const Stack& stack) {
        return stack.def && stack.record && stack.def.Id() == definition_id && stack.Passes(bind, sub_key);
    });
}

int32_t CountByGroupKey(IItemContainer* container, int32_t group_key) {
    return CountUnits(container, [&](const Stack& stack) {
        return stack.IsMaterialOrSkillItem() && stack.def.GroupKey() == group_key;
    });
}

int32_t FindValid(IItemContainer* container, ItemKeyKind key_kind, int32_t key, bool include_bound) {
    const auto find = [&](bool bound) {
        return FindSlot(container, [&](const Stack& stack) {
            return stack.IsMaterialOrSkillItem() && stack.HasKey(key_kind, key) && stack.IsUsable() &&
                   stack.record.IsBound() == bound;
        });
    };
    // Bound items are searched first, and unbound ones only when that finds nothing. Without
    // `include_bound` a bound item is never returned.
    const int32_t bound_slot = include_bound ? find(true) : kNoSlot;
    return bound_slot != kNoSlot ? bound_slot : find(false);
}

int32_t FindByName(IHaversack& hub, IItemContainer* container, int32_t item_id, const char* name, int32_t subtype) {
    const std::string bound_name = Format("%s(绑定)"_hidden, name);
    const auto has_name = [&](std::string_view text) {
        return text == name || text == CutText(bound_name, kMaxBoundNameLength);
    };
    return FindSlot(container, [&](IHostItem& item) {
        const int32_t id = item.GetId();
        // One match is enough: given both an id and a subtype, an item of another id but the same
        // subtype is still accepted.
        return (item_id != kNotGiven && item_id == id) || (name && has_name(hub.GetItemName(id))) ||
               (subtype != kNotGiven && subtype == hub.GetItemSubType(id));
    });
}

// Both numbers must match exactly; 0 is no wildcard here, unlike in `TypeFilter`. The result
// points to the bag's own items, so it must be used before they change or go away.
Materials CollectMaterials(IItemContainer* bag, int32_t category, int32_t subtype) {
    Materials materials;
    ForEachItem(bag, [&](IHostItem& item, int32_t /*slot*/) {
        const Stack stack(item);
        if (!stack.IsMaterial() || !stack.IsUsable()) return;
        if (stack.def.Category() != category || stack.def.Subtype() != subtype) return;
        Stacks& stacks = stack.record.IsBound() ? materials.bound : materials.unbound;
        stacks.items.push_back(&item);
        stacks.total += stack.record.Count();
    });
    return materials;
}

// The materials come by value, so the filter can empty one group without touching the caller's.
// Gives -1 if nothing fits, or if `require_all` is set and the total falls short; otherwise 0,
// even when the takes do not cover the need. For a need of 10 with bound stacks of 4 and 3 and an
// unbound one of 8, the takes are 4, 3 and 3.
int TakeMaterials(Materials materials, int32_t need, BindFilter bind, bool require_all, IHaversack::IntList* slots,
                  IHaversack::IntList* takes) {
    Store(slots, {});
    Store(takes, {});
    if (bind == BindFilter::kBound) materials.unbound = {};
    if (bind == BindFilter::kUnbound) materials.bound = {};
    const int32_t total = materials.bound.total + materials.unbound.total;
    if (total == 0 || (require_all && total < need)) return -1;

    for (const Stacks* stacks : {&materials.bound, &materials.unbound}) {
        for (IHostItem* item : stacks->items) {
            // Ends the walk once the need is met, and also keeps the upper bound of the clamp
            // below from falling under 0.
            if (need <= 0) return 0;
            const ItemInstanceRecord record(item->GetInstanceRecord());
            const int32_t take = std::clamp<int32_t>(record.Count(), 0, need);
            if (slots) slots->push_back(record.Slot());
            if (takes) takes->push_back(take);
            need -= take;
        }
    }
    return 0;
}

bool CollectBySubType(IItemContainer* bag, ItemCellRef* records, int32_t* capacity, int32_t need, int32_t subtype,
                      bool include_bound) {
    struct Pass {
        bool limited;
        bool bound;
    };
    if (!bag || !records || !capacity) return false;

    int32_t written = 0;
    // The order of use: limited and bound, limited, bound, then the rest. The passes exclude one
    // another, so no stack is recorded twice. With a need of 5, a limited stack of 2 is used whole
    // and a permanent one of 10 gives the other 3.
    for (const Pass pass : {Pass{true, true}, Pass{true, false}, Pass{false, true}, Pass{false, false}}) {
        if (pass.bound && !include_bound) continue;
        const auto qualifies = [&](const Stack& stack) {
            return stack.IsMaterial() && stack.def.Subtype() == subtype && stack.IsUsable() &&
                   stack.record.IsBound() == pass.bound && stack.HasTimeLimit(pass.limited);
        };
        for (int32_t slot = 0; slot < bag->GetCount(); ++slot) {
            IHostItem* item = bag->GetItem(slot);
            if (!item || !qualifies(*item)) continue;
            // `capacity` holds the room on entry and the number of records after success. When the
            // room or the items run out it stays unchanged, though some records may already be
            // written, so they count only if the result is true.
            if (written >= *capacity) return false;

            const int32_t take = std::max(0, std::min(item->GetAttribute(ItemAttribute::kStackCount), need));
            records[written++] = {static_cast<uint8_t>(ContainerId::kBag), static_cast<uint8_t>(kNoPage),
                                  static_cast<uint8_t>(slot), static_cast<uint8_t>(take)};
            need -= take;
            if (need <= 0) {
                *capacity = written;
                return true;
            }
        }
    }
    return false;
}

}  // namespace orvandel::inventory::scans
