/*
 * Uses an item either from a known cell or by a key that stands for a group of items. Both ways
 * end in a call on the hub; the code here only settles the slot, the mode and which item is meant.
 */
#include "inventory/cells/cell_use.h"

#include "framework/hidden_text.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "sdk/records/definitions.h"

namespace orvandel::inventory {
namespace {

constexpr HiddenText kNoSuchItemInBag = "背包中缺少对应道具"_hidden;
/// Its use carries a value.
constexpr int32_t kValueItemSubtype = 73;
constexpr int32_t kPlainMode = 0;
constexpr int32_t kValueMode = 6;
/// A smaller key names a family of skills.
constexpr int32_t kFirstSkillId = 10'000'000;

}  // namespace

int UseItemInCell(IHaversack& hub, Cell cell, int32_t page) {
    IHostItem* item = hub.GetItemInCell(cell.container, cell.slot);
    if (hub.CheckItemExpired(item, false)) return 1;
    // A null item is let through and goes out in plain mode.
    const bool has_value = item && item->GetKind() == ItemKind::kConsumable &&
                           ConsumableDefinition(item->GetDefinition()).Subtype() == kValueItemSubtype;
    return hub.SendUseItem(cell.container, cell.slot, page, has_value ? kValueMode : kPlainMode);
}

bool UseFirstItemOfGroup(IHaversack& hub, const Ui& ui, const Table& consumables, int32_t key) {
    IHaversack::IntList ids;
    // A key without items is itself taken as a skill id, but only from 10,000,000 up.
    if (hub.GetGroupItemIds(key, &ids) == 0) return key >= kFirstSkillId && hub.UseItem(key) != 0;
    IItemContainer* bag = hub.GetContainer(ContainerId::kBag);
    if (!bag) return false;

    for (const int32_t id : ids) {
        const int32_t slot = FindSlot(bag, [id](IHostItem& item) { return item.GetId() == id; });
        const ConsumableDefinition def(consumables.FindRow(id));
        // The order of the ids decides; an id that is missing from the bag or the table is passed
        // over.
        if (slot != kNoSlot && def) return hub.UseItem(def.LinkedSkillId(), id, ContainerId::kBag, slot) != 0;
    }
    ui.ShowLiteral(kNoSuchItemInBag);
    return false;
}

}  // namespace orvandel::inventory
