/*
 * Reads one block of bytes at fixed offsets and fills the client's containers from it. The bag,
 * the worn items, the list of running-out locks and the shortcut bar are built item by item: check
 * the slot, create the item, put it in a cell and give it its record. Pets, trumps and flying
 * mounts are only cleared here, and their services then get their part of the block. FillTimedList
 * measures bag slots against the bag as it stands, so it relies on the size that FillBag sets.
 * PlaceClassSkill works without a record.
 */
#include "inventory/loading/player_record.h"

#include <array>
#include <optional>

#include "framework/hidden_text.h"
#include "framework/log.h"
#include "framework/numbers.h"
#include "framework/owned.h"
#include "inventory/cells/containers.h"
#include "inventory/events/item_replies.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/loading/item_sections.h"
#include "inventory/loading/section_loaders.h"
#include "inventory/queries/item_values.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/actors.h"
#include "sdk/client/companions.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

// Where the parts of the item section lie.
constexpr size_t kBagSizeAt = 1;
constexpr size_t kBagBonusAt = 5;
// The count byte at 0 and two four-byte numbers at 1 and 5 come first, which puts the first record
// at 9.
constexpr size_t kFirstBagRecordAt = 9;
constexpr size_t kWornCountAt = 35889;
// One count byte and 32 entries of 6 bytes make 193 bytes, which ends exactly at kPetCellsAt.
constexpr size_t kShortcutsAt = 41575;
constexpr size_t kPetCellsAt = 41768;
constexpr size_t kUnlockingCountAt = 41769;
constexpr size_t kTrumpBlockAt = 56764;
constexpr size_t kFlyingMountBlockAt = 102759;

// Five of these after the count byte end at 41770 + 5 * 2998 = 56760, four bytes short of
// kTrumpBlockAt.
constexpr size_t kServerRecordSize = 2998;
constexpr int kMaxServerRecords = 5;

constexpr ContainerId kFlyingMounts{118};
constexpr HiddenText kLogSource = "Haversack"_hidden;
constexpr int kLogLine = 64;
constexpr HiddenText kNotEquipment = "装备资源%d不存在！"_hidden;
constexpr HiddenText kItemChannel = "MirewoodLog"_hidden;

/// The record of a server's item message, which the third block of the section lists.
struct ServerRecord {
    static constexpr size_t kSize = kServerRecordSize;

    explicit ServerRecord(ByteView record) : bytes(record) {}

    ByteView bytes;
};

/// The first skill of each class, as the server and as the client name it.
struct ClassSkill {
    int32_t player_class;
    int32_t server_id;
    int32_t skill_id;
};

// In each row skill_id is server_id times 100. The shortcut request takes the server's number, and
// the calls on the client's own objects take the other.
constexpr std::array kClassSkills = {
    ClassSkill{1, 311000, 31100000},
    ClassSkill{2, 321000, 32100000},
    ClassSkill{3, 331000, 33100000},
};

constexpr ActorAttribute kClass{108};

/// Where the record keeps the time of its lock, by its layout.
int32_t RecordLockTime(ItemInstanceRecord record) {
    // The layout is the index, so layout 2 reads the time at byte 35. A layout past the end gives
    // 0, and so does a negative one, because the cast turns it into a huge index.
    constexpr std::array kLockTimeAt = {38, 199, 35, 218, 174};
    const auto layout = static_cast<size_t>(record.GetLayout());
    return layout < kLockTimeAt.size() ? record.Bytes().I32(kLockTimeAt[layout]) : 0;
}

std::optional<ItemRecords> BagRecords(ByteView section) {
    return CountedRecords(section, 0, kFirstBagRecordAt, kMaxBagSlots);
}

std::optional<ItemRecords> WornRecords(ByteView section) {
    return CountedRecords(section, kWornCountAt, kWornCountAt + 1, kEquippedSlots);
}

bool IsCell(IItemContainer& container, int32_t slot) {
    return slot >= 0 && slot < container.GetCount();
}

}  // namespace

void PlayerRecordLoader::FillBag(ByteView section) const {
    IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
    const std::optional<ItemRecords> records = BagRecords(section);
    // Tested before anything is changed, so a section that is too short leaves the bag and the
    // stored bonus as they were.
    if (!bag || !records) return;
    state_.bag_bonus = section.I32(kBagBonusAt);

    // The size comes before the records, because IsCell measures each slot against the bag as it
    // is at that moment and drops a record that lies beyond it.
    SetBagSize(hub_, services_, state_.bag_bonus, section.I32(kBagSizeAt), {kLogSource, kLogLine});
    bag->ClearAll();
    for (const ItemInstanceRecord record : *records) {
        if (!IsCell(*bag, record.Slot())) continue;
        IHostItem* item = hub_.CreateItemById(record.ItemId());
        if (!item) continue;
        if (bag->PutItem(record.Slot(), item, record.Count())) TakeRecord(*item, record);
    }
}

void PlayerRecordLoader::FillEquipped(ByteView section) const {
    IItemContainer* worn = hub_.GetContainer(ContainerId::kEquipped);
    const std::optional<ItemRecords> records = WornRecords(section);
    if (!worn || !records) return;
    worn->ClearAll();
    for (const ItemInstanceRecord record : *records) {
        if (!IsCell(*worn, record.Slot())) continue;
        // The kind is looked up by id before an item is made. Anything but equipment is logged, if
        // there is a log, and its cell stays empty.
        if (hub_.GetItemKind(record.ItemId()) != ItemKind::kEquipment) {
            IChannelLog* log = hub_.Kernel() ? hub_.Kernel()->GetChannelLog() : nullptr;
            if (log) log->Write(kItemChannel, kNotEquipment, record.ItemId());
            continue;
        }
        IHostItem* item = hub_.CreateItem(ItemKind::kEquipment, record.ItemId());
        if (item && worn->PutItem(record.Slot(), item, record.Count())) TakeRecord(*item, record);
    }
    // Posted once after the whole list, and for an empty list too, since the cells have been
    // cleared by then.
    hub_.PostEvent(events::kWornItemsChanged);
}

void PlayerRecordLoader::FillTimedList(ByteView section) {
    IItemContainer* bag = hub_.GetContainer(ContainerId::kBag);
    IItemContainer* worn = hub_.GetContainer(ContainerId::kEquipped);
    IItemContainer* unlocking = hub_.GetContainer(containers::kUnlocking);
    if (!bag || !worn || !unlocking || !hub_.GetContainer(ContainerId::kPets)) return;

    // Earlier records have left their items here.
    unlocking->ClearAll();
    int32_t listed = 0;
    // `listed` is both the number of items and the next free cell. It grows only when the
    // container accepts an item, so a refused one leaves no gap.
    const auto list = [&](IHostItem* item, ItemInstanceRecord record, int32_t count) {
        if (!item) return;
        TakeRecord(*item, record);
        if (unlocking->PutItem(listed, item, count)) ++listed;
    };
    const auto is_unlocking = [this](ItemInstanceRecord record) {
        return LockStateAt(RecordLockTime(record), services_.sync) == TimeLimitState::kUnlocking;
    };

    for (const auto& [container, records] : {std::pair{bag, BagRecords(section)}, {worn, WornRecords(section)}}) {
        // A list that cannot be read counts as empty here, so the other container's records are
        // still looked at.
        for (const ItemInstanceRecord record : records.value_or(ItemRecords())) {
            if (listed >= unlocking->GetCount()) return;
            if (IsCell(*container, record.Slot()) && is_unlocking(record)) {
                list(hub_.CreateItemById(record.ItemId()), record, record.Count());
            }
        }
    }
    const int count = std::clamp<int>(section.I8(kUnlockingCountAt), 0, kMaxServerRecords);
    for (const ServerRecord server : section.Entries<ServerRecord>(kUnlockingCountAt + 1, count, kMaxServerRecords)) {
        if (listed >= unlocking->GetCount()) break;
        std::array<uint8_t, ItemInstanceRecord::kSize> converted{};
        // The server's record has another layout, so it is converted before its lock can be
        // tested. The item id is read from the server's own bytes at 8, and the item is listed as
        // one unit.
        const ItemInstanceRecord record(hub_.ConvertServerItemRecord(WritableBytes(converted), server.bytes));
        if (record && is_unlocking(record)) list(hub_.CreateItemById(server.bytes.I32(8)), record, 1);
    }
    // Without a script host the flag stays set, so a later record can still announce the button.
    if (listed > 0 && services_.ui.script_host && lock_button_pending_) {
        lock_button_pending_ = false;
        services_.ui.Call(UiCallback::kOnShowItemLockBnt);
    }
}

void PlayerRecordLoader::FillSmallContainers(ByteView section) const {
    IItemContainer* pets = hub_.GetContainer(ContainerId::kPets);
    IItemContainer* pet_skills = hub_.GetContainer(containers::kPetSkills);
    if (pets) pets->ClearAll();
    if (pet_skills) pet_skills->ClearAll();
    // The count is signed, and a negative one leaves the container at the size it had.
    if (pets && section.I8(kPetCellsAt) >= 0) pets->Resize(section.I8(kPetCellsAt));
    if (services_.pets) {
        // The block starts at the cell count itself, not at the byte after it.
        services_.pets->TakeRecordBlock(section.Sub(kPetCellsAt));
        hub_.SendEvent(events::kPetsLoaded);
    }
}

void PlayerRecordLoader::FillCompanionContainers(ByteView section) const {
    // Cleared before the service gets its block, so that whatever the service puts in is not wiped
    // again.
    if (IItemContainer* trumps = hub_.GetContainer(containers::kTrumps)) trumps->ClearAll();
    if (services_.trumps) services_.trumps->TakeRecordBlock(section.Sub(kTrumpBlockAt));
    if (IItemContainer* mounts = hub_.GetContainer(kFlyingMounts)) mounts->ClearAll();
    if (services_.battle_rides) services_.battle_rides->TakeRecordBlock(section.Sub(kFlyingMountBlockAt));
}

void PlayerRecordLoader::FillShortcutBar(ByteView section) const {
    IItemContainer* bar = hub_.GetContainer(ContainerId::kShortcutBar);
    if (!bar) return;
    bar->ClearAll();
    const int wanted = section.I8(kShortcutsAt);
    const std::optional<ShortcutEntries> entries = CountedShortcuts(section, kShortcutsAt, kShortcutSlots);
    // The bar is already empty here, so a refused list leaves it empty. The raw count is tested
    // because CountedShortcuts cuts a count that is too large, while here such a count refuses the
    // whole list.
    if (!services_.skills || !entries || wanted > bar->GetCount() || wanted > kShortcutSlots) return;
    services_.skills->TakeShortcutBlock(section.Sub(kShortcutsAt));

    for (const ShortcutEntry entry : *entries) {
        if (entry.Cell() >= bar->GetCount()) continue;
        if (entry.Type() == shortcut_types::kBarMark) {
            if (services_.presets) services_.presets->SetPresetKey(entry.Cell(), entry.Value());
            continue;
        }
        // Types from 128 up are those that a signed reading makes negative, as 200 is -56.
        // LoadShortcutSection clears the cell for them, and here the cell is empty already.
        if (entry.Value() <= 0 || entry.Type() >= 128) continue;
        // This item only tells the kind, the id and the record for the copy that goes on the bar,
        // and it is released at the end of each turn.
        const Owned<IHostItem> given(hub_.CreateItemById(entry.Value()));
        IHostItem* copy = given ? hub_.CreateItem(given->GetKind(), given->GetId()) : nullptr;
        if (!copy) continue;
        TakeRecord(*copy, RecordOf(given.get()));
        // Only bag and mount shortcuts show a count of what the player holds; other types keep 0.
        int32_t units = 0;
        if (entry.Type() == shortcut_types::kBagItem) {
            hub_.FindItemsDefault(given->GetId(), false, nullptr, nullptr, &units);
            copy->SetAttribute(ItemAttribute::kCountedIn, ToNumber(ContainerId::kBag));
        } else if (entry.Type() == shortcut_types::kMountItem) {
            hub_.FindItemsById(given->GetId(), ContainerId::kMounts, false, nullptr, nullptr, &units);
            copy->SetAttribute(ItemAttribute::kCountedIn, ToNumber(ContainerId::kMounts));
        }
        bar->SetCell(entry.Cell(), copy, units);
    }
}

void PlayerRecordLoader::PlaceClassSkill() const {
    IActor* player = services_.actors ? services_.actors->GetLocalPlayer() : nullptr;
    if (!services_.skills || !player) return;
    IPlayerSkills* player_skills = services_.skills->GetPlayerSkills(player->GetPlayerId());
    const int32_t player_class = player->GetAttribute(kClass);
    const auto* const seed = std::ranges::find(kClassSkills, player_class, &ClassSkill::player_class);
    if (seed == kClassSkills.end()) return;

    // Sent before the player's skills are tested, so the server learns of the shortcut even when
    // the client cannot show it yet. A class without a row has returned above and sends nothing.
    requests_.SendSetShortcut(ShortcutSource::kSkill, 0, seed->server_id);
    if (!player_skills) return;
    player_skills->SetSkill(seed->skill_id, 1);
    if (IItemContainer* bar = hub_.GetContainer(ContainerId::kShortcutBar)) {
        bar->SetCell(0, hub_.CreateItem(ItemKind::kSkill, seed->skill_id), 1);
    }
    if (services_.skill_engine) services_.skill_engine->SetCurrentSkill(seed->skill_id);
}

}  // namespace orvandel::inventory
