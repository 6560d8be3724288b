/*
 * Applies the server's lists of changed cells to the bag, the worn items and the shortcut bar,
 * touching only the cells that a list names. Each loader first checks its container and the whole
 * list and returns false before any change if either is missing. In the bag and worn lists an item
 * id of 0 empties the cell. Much of the work depends on order: old counts, old records and old
 * items are read before the new ones replace them, because messages, events and skill
 * announcements come from the difference. TakeRecord is shared with the loader of the main player
 * record.
 */
#include "inventory/loading/section_loaders.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/owned.h"
#include "inventory/cells/containers.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/loading/equipment_skills.h"
#include "inventory/loading/item_sections.h"
#include "sdk/client/actors.h"
#include "sdk/client/info_system.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TextId kDurabilityLow{20009};
constexpr TextId kEquipmentBroken{20010};
constexpr HiddenText kShowDisplacedShortcut = "UpdateDisplacedShortcut"_hidden;

constexpr int kHeadDecoration = 18;
/// From this level on, the head decoration's spirit changes its looks.
constexpr int kGrownSpiritLevel = 600;
/// A worn item with no more time than this is reported as expired.
constexpr int32_t kExpirySeconds = 1000;
/// Attacks are taken off the player's hands when their last shortcut goes.
constexpr int kAttackSkillClass = 2;
/// The server counts some items in the mounts' container.
constexpr int32_t kCountedInMounts = 43;
constexpr int32_t kCountedInBag = 1;

bool NotesNewItems(ItemKind kind) {
    using enum ItemKind;
    return kind == kConsumable || kind == kEquipment || kind == kPet || kind == kSpirit;
}

bool IsCell(IItemContainer& container, int32_t slot) {
    return slot >= 0 && slot < container.GetCount();
}

/// A time-limited record whose time has run out.
bool HasRunOut(EquipData data) {
    // Type 0 means no limit, so the seconds of such a record are ignored.
    return data.TimeLimitType() != 0 && data.SecondsLeft() <= 0;
}

// A null object or one that is not equipment fails the cast and counts as not live.
bool IsLive(IItem* object) {
    auto* equipment = dynamic_cast<IEquipItem*>(object);
    return equipment && equipment->IsNotExpired();
}

/// Durability in hundredths, rounded up to whole points.
int64_t WholePoints(int32_t durability) {
    // 0 stays 0, 1 and 100 give 1, and 101 gives 2, so a piece shows 0 points only when nothing is
    // left. The sum is made in 64 bits so that adding 99 cannot overflow.
    return (int64_t{durability} + 99) / 100;
}

/// A copy of the same item keeps the units that were reserved or linked on the one it replaces.
void KeepHeldUnits(IHostItem& old, IHostItem& item) {
    for (const ItemAttribute kept : {ItemAttribute::kReservedCount, ItemAttribute::kLinkCount}) {
        if (old.GetAttribute(kept) > 0) item.SetAttribute(kept, old.GetAttribute(kept));
    }
}

struct UnitCount {
    int32_t item_id;
    int32_t units;
};

int32_t UnitsOf(IHaversack& hub, int32_t item_id) {
    int32_t total = 0;
    hub.FindItemsDefault(item_id, false, nullptr, nullptr, &total);
    return total;
}

/// The units that the player holds of each item that the records name, once per item.
std::vector<UnitCount> CountUnits(IHaversack& hub, const ItemRecords& records) {
    std::vector<UnitCount> counts;
    for (const ItemInstanceRecord record : records) {
        const int32_t id = record.ItemId();
        // Several records can name one item, and a second entry would never be found by the search
        // in PostObtained.
        if (id != 0 && std::ranges::find(counts, id, &UnitCount::item_id) == counts.end()) {
            counts.push_back({id, UnitsOf(hub, id)});
        }
    }
    return counts;
}

/// Tells of each item that the player now holds more units of than `before` counted, and counts them anew.
void PostObtained(IHaversack& hub, const ItemRecords& records, std::vector<UnitCount>& before) {
    // With 5 units before and 8 now, the first record of the item posts 3 and stores 8. A second
    // record of the same item then finds no gain and posts nothing, so a gain spread over two
    // cells is told once, with the guid of the first.
    for (const ItemInstanceRecord record : records) {
        const auto known = std::ranges::find(before, record.ItemId(), &UnitCount::item_id);
        if (known == before.end()) continue;
        const int32_t units = UnitsOf(hub, record.ItemId());
        if (units <= known->units) continue;
        hub.PostEvent(events::kItemObtained, record.ItemId(), HighHalf(record.Guid()), LowHalf(record.Guid()),
                      units - known->units, 0);
        known->units = units;
    }
}

void RefreshItems(IItemContainer& bag, const ItemRecords& records) {
    for (const ItemInstanceRecord record : records) {
        IHostItem* item = record.ItemId() != 0 ? bag.GetItem(record.Slot()) : nullptr;
        if (item) bag.RefreshItem(item, 0);
    }
}

}  // namespace

// The guid is also set on the item itself, and LoadEquipmentSection compares it to tell whether a
// worn piece is still the same one.
void TakeRecord(IHostItem& item, ItemInstanceRecord record) {
    item.SetInstanceRecord(record.Bytes());
    item.SetGuid(record.Guid());
}

bool SectionLoaders::LoadBagSection(ByteView data) const {
    IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
    const std::optional<ItemRecords> records = CountedRecords(data, 0, 9, kMaxBagSlots);
    if (!bag || !records) return false;

    // Must come before the first cell changes, or PostObtained would see no gain.
    std::vector<UnitCount> before = CountUnits(hub_, *records);
    bool changed = false;
    for (const ItemInstanceRecord record : *records) {
        // The call stands to the left of the `||`, so a record is still put after an earlier one
        // has set `changed`.
        if (IsCell(*bag, record.Slot())) changed = PutBagRecord(*bag, record) || changed;
    }
    PostObtained(hub_, *records, before);
    RefreshItems(*bag, *records);
    hub_.SendEvent(events::kBagSectionLoaded, data.data());
    return changed;
}

// The caller has checked the slot. False means that no item could be made for the id, and the cell
// then keeps what it held.
bool SectionLoaders::PutBagRecord(IItemContainer& bag, ItemInstanceRecord record) const {
    if (record.ItemId() == 0) {
        bag.ClearCell(record.Slot());
        return true;
    }
    IHostItem* item = hub_.CreateItemById(record.ItemId());
    if (!item) return false;
    TakeRecord(*item, record);
    IHostItem* old = bag.GetItem(record.Slot());
    // The held units are copied while the old item is still in its cell, before PutItem replaces
    // it. An empty cell or one with another item id has its mark set to 0 instead.
    if (old && old->GetId() == record.ItemId()) {
        KeepHeldUnits(*old, *item);
    } else {
        bag.MarkCell(record.Slot(), 0);
    }
    // Read now, because the item passes to the bag in the next step.
    const ItemKind kind = item->GetKind();
    bag.PutItem(record.Slot(), item, record.Count());
    if (services_.ui.info && NotesNewItems(kind)) services_.ui.info->NoteNewItem(record.Bytes());
    return true;
}

bool SectionLoaders::LoadEquipmentSection(ByteView data) const {
    IItemContainer* worn = hub_.GetContainer(ContainerId::kEquipped);
    IActor* player = services_.actors ? services_.actors->GetLocalPlayer() : nullptr;
    const std::optional<ItemRecords> records = CountedRecords(data, 0, 9, kMaxBagSlots);
    if (!worn || !player || !records) return false;

    // Without an appearance no record is applied and the result is false, but the interface is
    // still told to update its value.
    const bool applies = player->GetAppearance() != nullptr;
    for (const ItemInstanceRecord record : applies ? *records : ItemRecords()) {
        const int32_t slot = record.Slot();
        if (!IsCell(*worn, slot)) continue;
        IHostItem* old = worn->GetItem(slot);
        if (record.ItemId() == 0) {
            // An id of 0 takes the piece off, the same guid updates it where it is, and any other
            // guid replaces it, even if the item id is the same.
            TakeOff(*worn, old, slot);
        } else if (old && old->GetGuid() == record.Guid()) {
            UpdateWornItem(*old, record);
        } else {
            PutOnRecord(*worn, old, record);
        }
    }
    if (applies) hub_.PostEvent(events::kWornItemsChanged);
    services_.ui.Call(UiCallback::kOnUpdateCapabilityValue);
    return applies;
}

// Relies on LoadEquipmentSection having found a player with an appearance. The old piece is
// announced and its looks removed before its cell is cleared, because all of these steps read the
// old item.
void SectionLoaders::TakeOff(IItemContainer& worn, IHostItem* old, int32_t slot) const {
    if (old) {
        skills_.Announce(*old, EquipmentChange::kTakenOff, false, -1);
        // The number after the item is 0 for a piece that comes off and 1 for one that goes on. A
        // piece that has expired sends nothing here.
        if (IsLive(old->GetItemObject())) hub_.SendEvent(events::kEquipmentChanged, old, 0, 0, 1);
        IActor* player = services_.actors->GetLocalPlayer();
        if (old->GetDefinition()) {
            player->GetAppearance()->TakeOff(EquipDefinition(old->GetDefinition()).Position(), player->GetClass());
        }
    }
    worn.ClearCell(slot);
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
}

void SectionLoaders::PutOnRecord(IItemContainer& worn, IHostItem* old, ItemInstanceRecord record) const {
    if (old) {
        skills_.Announce(*old, EquipmentChange::kTakenOff, false, -1);
        hub_.SendEvent(events::kEquipmentChanged, old, 0, 0, 1);
    }
    IHostItem* item = hub_.CreateItemById(record.ItemId());
    if (!item) return;
    TakeRecord(*item, record);
    worn.PutItem(record.Slot(), item, record.Count());

    const EquipDefinition row(definitions_.Tables().equipment.FindRow(record.ItemId()));
    // A piece without a definition row or with its time run out stays in its cell, but gives no
    // event, no looks and no skills.
    if (!row || HasRunOut(record.Equip())) return;
    hub_.SendEvent(events::kEquipmentChanged, item, 1, 0, 1);
    IActor* player = services_.actors->GetLocalPlayer();
    IActorAppearance* looks = player->GetAppearance();
    const int32_t look = player->GetClass();
    const int32_t body = player->GetBodyType();
    const int refine_level = record.Equip().RefineLevel();
    if (row.Position() != kHeadDecoration) {
        looks->PutOn(row.Bytes(), look, body, refine_level);
    } else {
        // A head decoration changes the looks only when its spirit has reached the level, and then
        // the present one is taken off first. Below that level the looks stay as they are, while
        // the skills are still announced.
        const HeadDecorationState* head = services_.ui.info ? services_.ui.info->GetHeadDecorationState(true) : nullptr;
        if (head && head->level >= kGrownSpiritLevel) {
            looks->TakeOff(kHeadDecoration, look);
            looks->PutOn(row.Bytes(), look, body, refine_level);
        }
    }
    skills_.Announce(*item, EquipmentChange::kPutOn, false, -1);
}

// Until TakeRecord runs, `item` and `equipment` hold the old state and `record` the new one. Every
// comparison of the two has to stay above that call.
void SectionLoaders::UpdateWornItem(IHostItem& item, ItemInstanceRecord record) const {
    auto* equipment = ObjectOf<IEquipItem>(&item);
    const int32_t durability = record.Equip().Durability();
    const int64_t max = equipment ? equipment->GetMaxDurability() : 0;
    // Warns only when the share falls past 10 percent. With a maximum of 50, going from 6 points
    // (12 percent) to 500 hundredths (5 points, 10 percent) warns, and a further drop to 4 does
    // not. A maximum of 0 skips the division.
    if (max > 0 && WholePoints(durability) * 100 / max <= 10 && int64_t{equipment->GetDurability()} * 100 / max > 10) {
        services_.ui.ShowMessage(kDurabilityLow);
    }
    // Breaking is the step from above 0 to exactly 0, so a piece that was already at 0 is not
    // reported again.
    const bool broken = durability == 0 && RecordOf(&item).Equip().Durability() > 0;
    if (broken) {
        hub_.SendEvent(events::kEquipmentBroken, &item);
        services_.ui.ShowMessage(kEquipmentBroken);
        skills_.Announce(item, EquipmentChange::kBroken, false, 0);
    }
    // The opposite step, from 0 to something. 250 hundredths are passed on as 3 points, which is
    // not 0, so skills can be announced as gained.
    if (max > 0 && equipment->GetDurability() == 0 && WholePoints(durability) > 0) {
        skills_.Announce(item, EquipmentChange::kRepaired, false, Wrap32(WholePoints(durability)));
    }

    // The change is sent as off with the old record and as on with the new one, so listeners can
    // take back the old values before they add the new. Expiry is tested again afterwards because
    // the new record may have changed it. A piece that has just broken sends neither.
    if (!broken && equipment && equipment->IsNotExpired()) hub_.SendEvent(events::kEquipmentChanged, &item, 0, 0, 1);
    TakeRecord(item, record);
    if (!broken && equipment && equipment->IsNotExpired()) hub_.SendEvent(events::kEquipmentChanged, &item, 1, 0, 1);
    const EquipData data = record.Equip();
    // Nothing remembers an earlier report, so each update within this time reports the item again.
    if (equipment && data.TimeLimitType() != 0 && data.SecondsLeft() <= kExpirySeconds) {
        hub_.SendToManager(events::kItemExpired, static_cast<IItem*>(equipment));
    }
}

bool SectionLoaders::LoadShortcutSection(ByteView data) const {
    IItemContainer* bar = hub_.GetContainer(ContainerId::kShortcutBar);
    const std::optional<ShortcutEntries> entries = CountedShortcuts(data, 0, kShortcutSlots);
    if (!bar || !entries) return false;

    bool changed = false;
    for (const ShortcutEntry entry : *entries) {
        const int32_t cell = entry.Cell();
        // Cell numbers are read unsigned, so only the upper end needs a test.
        if (cell >= bar->GetCount()) continue;
        // Read signed, a type byte of 200 is -56 and clears the cell just as 0 does.
        if (entry.SignedType() <= 0) {
            ClearShortcut(*bar, cell);
            changed = true;
        } else if (entry.SignedType() == shortcut_types::kBarMark) {
            if (services_.presets) {
                bar->ClearCell(cell);
                services_.presets->SetPresetKey(cell, entry.Value());
            }
            changed = true;
        } else if (entry.SignedType() == shortcut_types::kSkill) {
            PutSkillShortcut(*bar, cell, entry.Value());
            changed = true;
        } else {
            changed = PutItemShortcut(*bar, cell, entry.SignedType(), entry.Value()) || changed;
        }
    }
    if (state_.displaced_shortcut.id > 0 && services_.ui.script_host) {
        services_.ui.script_host->CallPanelFunction(kShowDisplacedShortcut,
                                                    ToNumber(DisplacedShortcut::kCell.container), 0, 0);
    }
    return changed;
}

void SectionLoaders::ClearShortcut(IItemContainer& bar, int32_t cell) const {
    IHostItem* item = bar.GetItem(cell);
    IPlayerSkills* player_skills = state_.player_skills;
    // An entry is looked up only if the cell holds an item and the player's skills exist, so a
    // found entry also vouches for both pointers in the test below.
    ISkillEntry* entry =
        item && player_skills && services_.skills ? services_.skills->FindSkillEntry(item->GetId(), 0, 0) : nullptr;
    const bool is_current_attack = entry &&
                                   entry->GetSkillIdAt(entry->GetCurrentIndex()) == player_skills->GetCurrentSkill() &&
                                   SkillRecord(item->GetDefinition()).SkillClass() == kAttackSkillClass;
    if (is_current_attack) {
        const int32_t skill_item_id = entry->GetSkillItemId();
        bool elsewhere = false;
        // If cells 2 and 5 both show the attack, clearing 2 keeps it in use, and clearing 5
        // afterwards sets the player's skill to 0.
        for (int32_t other = 0; other < bar.GetCount(); ++other) {
            IHostItem* shown = other != cell ? bar.GetItem(other) : nullptr;
            elsewhere = elsewhere || (shown && shown->GetId() == skill_item_id);
        }
        if (!elsewhere) player_skills->SetSkill(0, 1);
    }
    // Last, because the steps above read the item in this cell.
    bar.ClearCell(cell);
}

// The key leads to an entry, and the skill at the entry's current index is the one shown and made
// current. A key without an entry leaves the cell unchanged.
void SectionLoaders::PutSkillShortcut(IItemContainer& bar, int32_t cell, int32_t skill_key) const {
    ISkillEntry* entry = services_.skills ? services_.skills->FindSkillEntry(skill_key, 0, 0) : nullptr;
    if (!entry) return;
    IHostItem* item = hub_.CreateItem(ItemKind::kSkill, entry->GetSkillIdAt(entry->GetCurrentIndex()));
    if (!item) return;
    bar.SetCell(cell, item, 1);
    if (services_.skill_engine) services_.skill_engine->SetCurrentSkill(entry->GetSkillIdAt(entry->GetCurrentIndex()));
}

bool SectionLoaders::PutItemShortcut(IItemContainer& bar, int32_t cell, int type, int32_t item_id) const {
    // Serves as a pattern for the item on the bar and is released on every return. If the id gives
    // no item, the cell is left alone and the result is false.
    Owned<IHostItem> given(hub_.CreateItemById(item_id));
    if (!given) return false;
    int32_t units = 0;
    if (type == shortcut_types::kBagItem) hub_.FindItemsDefault(given->GetId(), false, nullptr, nullptr, &units);
    if (type == shortcut_types::kMountItem) {
        hub_.FindItemsById(given->GetId(), ContainerId::kMounts, false, nullptr, nullptr, &units);
    }
    const auto take_given = [&](IHostItem& item) {
        TakeRecord(item, RecordOf(given.get()));
        if (type == shortcut_types::kBagItem) item.SetAttribute(ItemAttribute::kCountedIn, kCountedInBag);
        if (type == shortcut_types::kMountItem) item.SetAttribute(ItemAttribute::kCountedIn, kCountedInMounts);
    };

    IHostItem* shown = bar.GetItem(cell);
    // The same item in the cell is kept and only gets the new record and count. Another id or kind
    // gets a new item.
    if (shown && shown->GetId() == given->GetId() && shown->GetKind() == given->GetKind()) {
        take_given(*shown);
        shown->SetAttribute(ItemAttribute::kStackCount, units);
    } else {
        IHostItem* item = hub_.CreateItem(given->GetKind(), given->GetId());
        if (item) take_given(*item);
        bar.SetCell(cell, item, units);
    }
    return true;
}

}  // namespace orvandel::inventory
