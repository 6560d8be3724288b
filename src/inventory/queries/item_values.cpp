/*
 * Reads facts from an item's definition row and instance record, and judges lock times and class
 * codes. The item's kind picks the layout through which a row is read, so kind and row must come
 * from the same item. `GetTimeLimitState` takes the expiry from the item and leaves the verdict to
 * `LockStateAt`, which compares it with the server's clock.
 */
#include "inventory/queries/item_values.h"

#include <algorithm>
#include <array>

#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/definitions/item_definitions.h"
#include "items/item_facts.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

constexpr std::array kEveryClass = {0, 9, 91, 92};

/// In the order of `ItemValue`.
using Values = std::array<int32_t, 5>;

// Kinds that pass no time limit, here pets and cards, report 0 for the last two values.
template <class Def>
Values ValuesOf(const Def& def, int32_t subtype, int32_t time_limit_type = 0, int32_t seconds_left = 0) {
    return {subtype, def.LockableFlag(), def.ShowsExpiredFlag(), time_limit_type, seconds_left};
}

Values ValuesByKind(ItemKind kind, ByteView row, const ItemInstanceRecord& record) {
    const int32_t subtype = SubtypeByLayout(kind, row);
    switch (kind) {
        case ItemKind::kEquipment:
            // Equipment has its remaining seconds in its own part of the record; the default case
            // reads them from the record itself.
            return ValuesOf(EquipDefinition(row), subtype, EquipDefinition(row).TimeLimitType(),
                            record.Equip().SecondsLeft());
        case ItemKind::kPet: return ValuesOf(PetDefinition(row), subtype);
        case ItemKind::kCard: return ValuesOf(CardDefinition(row), subtype);
        default:
            return ValuesOf(ConsumableDefinition(row), subtype, ConsumableDefinition(row).TimeLimitType(),
                            record.SecondsLeft());
    }
}

}  // namespace

int32_t GetItemValueByKind(IHostItem* item, ItemValue which) {
    // Both records are needed even for a value that comes from the definition alone, because the
    // whole array is built before one entry is picked.
    if (!item || !item->GetDefinition() || !item->GetInstanceRecord()) return 0;
    const Values values =
        ValuesByKind(item->GetKind(), item->GetDefinition(), ItemInstanceRecord(item->GetInstanceRecord()));
    return IsIndexOf(ToNumber(which), values) ? values[ToNumber(which)] : 0;
}

bool DefinitionAllowsLocking(IHostItem* item) {
    const ByteView row = item ? ByteView(item->GetDefinition()) : ByteView();
    if (!row) return false;
    switch (item->GetKind()) {
        case ItemKind::kEquipment: return EquipDefinition(row).IsLockable();
        case ItemKind::kPet: return PetDefinition(row).IsLockable();
        case ItemKind::kCard: return CardDefinition(row).IsLockable();
        default: return ConsumableDefinition(row).IsLockable();
    }
}

TimeLimitState GetTimeLimitState(IHostItem* item, ISync* sync) {
    return item ? LockStateAt(items::GetItemExpiry(item), sync) : TimeLimitState::kNone;
}

TimeLimitState LockStateAt(int32_t lock_time, ISync* sync) {
    // This test has to come first: -1 lies before the server's time and would otherwise end as
    // `kNone`.
    if (lock_time == EquipData::kLocked) return TimeLimitState::kLocked;
    // The lock is over in the very second it names: with a time of 1000, second 999 gives
    // `kUnlocking` and second 1000 gives `kNone`.
    return lock_time > ServerNow(sync).seconds ? TimeLimitState::kUnlocking : TimeLimitState::kNone;
}

bool MatchesPlayerClass(int32_t class_code, IActorMgr* actors) {
    // Only the low byte counts, read as signed: 347 is 256 + 91 and compares as 91.
    const auto code = static_cast<int8_t>(class_code);
    if (std::ranges::find(kEveryClass, code) != kEveryClass.end()) return true;
    IActor* player = LocalPlayer(actors);
    return player && player->GetClass() == code;
}

}  // namespace orvandel::inventory
