#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

// The hub's own walks over one container, which may be null. `IHaversack` describes each of them.
namespace orvandel::inventory::scans {

/// A category, subtype or sub-key of 0 matches any.
struct TypeFilter {
    int32_t category = 0;
    int32_t subtype = 0;
    BindFilter bind = BindFilter::kAny;
    int32_t sub_key = 0;
};

int32_t FindByType(IItemContainer* container, const TypeFilter& filter);
int32_t FindByTypePreferred(IItemContainer* container, const TypeFilter& filter);
int32_t CountByType(IItemContainer* container, const TypeFilter& filter);
int32_t FindById(IItemContainer* container, int32_t definition_id, BindFilter bind, int32_t sub_key);
int32_t CountByGroupKey(IItemContainer* container, int32_t group_key);
int32_t FindValid(IItemContainer* container, ItemKeyKind key_kind, int32_t key, bool include_bound);
int32_t FindByName(IHaversack& hub, IItemContainer* container, int32_t item_id, const char* name, int32_t subtype);

struct Stacks {
    IHaversack::ItemList items;
    int32_t total = 0;
};

struct Materials {
    Stacks bound;
    Stacks unbound;
};

/// The consumables of exactly that type that have not expired.
Materials CollectMaterials(IItemContainer* bag, int32_t category, int32_t subtype);
/// Both lists may be null. Gives 0, or -1 when there is nothing or too little to take.
int TakeMaterials(Materials materials, int32_t need, BindFilter bind, bool require_all, IHaversack::IntList* slots,
                  IHaversack::IntList* takes);
bool CollectBySubType(IItemContainer* bag, ItemCellRef* records, int32_t* capacity, int32_t need, int32_t subtype,
                      bool include_bound);

}  // namespace orvandel::inventory::scans
