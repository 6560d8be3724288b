/*
 * Takes the main player's record and the later money and item updates from server events and
 * spreads their values over the hub, the shared state, the containers and the client's services.
 * The main record fills everything at login, while the money and attribute handlers then change
 * single values and announce the differences. They work out each difference from the value held so
 * far, so the old value has to be read before the new one is written. Bodies that are too short
 * are dropped before anything changes.
 */
#include "inventory/events/player_data.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/loading/player_record.h"
#include "sdk/client/info_system.h"
#include "sdk/client/player_records.h"
#include "sdk/client/trade.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/modules/hp_mp_container.h"
#include "sdk/modules/reputation_system.h"
#include "sdk/records/instance.h"
#include "sdk/records/item_changes.h"
#include "sdk/records/record_view.h"

namespace orvandel::inventory {
namespace {

// Where the parts of the main player record lie.
constexpr size_t kItemSectionAt = 842;
// This and the offsets below count from the start of the whole record, not from the item section
// at 842.
constexpr size_t kDecorationBlockAt = 42413;
constexpr size_t kReserveActiveAt = 103591;
constexpr size_t kReserveSlotAt = 103592;
constexpr size_t kStorageSetAt = 103593;
constexpr size_t kStorageExpiryAt = 103597;
// The amounts lie four bytes apart in the order C, A, B, D, which is also their order in the money
// update.
constexpr size_t kMoneyCAt = 110938;
constexpr size_t kMoneyAAt = 110942;
constexpr size_t kMoneyBAt = 110946;
constexpr size_t kMoneyDAt = 110950;
constexpr size_t kFirstEntryAt = 111180;
constexpr size_t kReputationAt = 111189;
// The reputation values are the last part that is read, so one check against this size covers
// every offset above.
constexpr size_t kRecordSize = kReputationAt + sizeof(ReputationValues);

constexpr ActorAttribute kWorldEntryMark{118};
constexpr int32_t kWorldEntered = -100000;

/// The money update, message 25: whose money it is, and its four new values.
struct MoneyUpdate {
    static std::optional<MoneyUpdate> Decode(ByteView body) {
        constexpr size_t kSize = 20;
        if (!body.Holds(0, kSize)) return std::nullopt;
        return MoneyUpdate{.player_id = body.I32(0),
                           .money = {.a = body.I32(8), .b = body.I32(12), .c = body.I32(4), .d = body.I32(16)}};
    }

    int32_t player_id;
    Money money;
};

constexpr int kBoundCode = 1;
/// The codes of the bead's four reserves, in the order of the record.
constexpr int kFirstReserveCode = 101;
// Codes 101 to 104 stand for the reserve indices 0 to 3, so code 103 is index 103 - 101 = 2.
constexpr int kLastReserveCode = 104;

/// The values of an item's instance record that message 47 changes.
class ChangeableValues {
public:
    // The setters are const because they write through the view into the item's own record and
    // leave this wrapper as it is.
    explicit ChangeableValues(WritableBytes record) : record_(record) {}

    int BoundValue() const { return ItemInstanceRecord(record_).BoundByte(); }
    void SetBoundValue(int32_t value) const { ItemInstanceRecord::SetBoundByte(record_, value); }

    int32_t Reserve(int index) const { return record_.I32(BeadReserve::CurrentAt(index)); }
    void SetReserve(int index, int32_t value) const { record_.Set32(BeadReserve::CurrentAt(index), value); }

private:
    WritableBytes record_;
};

constexpr int32_t kBeadCategory = ':';
constexpr int32_t kBeadSubtype = 262;

// The difference has 64 bits because two 32-bit amounts can lie further apart than 32 bits can
// hold.
struct MoneyChange {
    int64_t difference;
    TextId text;
};

}  // namespace

// Nothing is written until the client state, the event's pointer, the services and the record's
// length have been checked. A missing player does not stop the loading; it only skips the steps
// that need the actor. Every path passes the event on.
int PlayerData::OnMainPlayerInfo(const HostEvent& event) const {
    IPlayerRecordService* records = Find(hub_.Kernel(), keys::kPlayerRecords);
    if (ClientState(hub_.Kernel()) != states::kInGame || event.p1 == EventParam() || !records || !hub_.GetManager()) {
        return kPassOn;
    }
    const ByteView record = records->GetRecord(event.p1.As<const void>());
    // A record too short for its layout changes nothing.
    if (!record.Holds(0, kRecordSize)) return kPassOn;
    IActor* player = LocalPlayer(services_.actors);
    if (player) player->SetRecord(record.Sub(kItemSectionAt));

    hub_.SetCurrencyB(record.I32(kMoneyBAt));
    hub_.SetCurrencyA(record.I32(kMoneyAAt));
    hub_.SetCurrencyC(record.I32(kMoneyCAt));
    hub_.SetCurrencyD(record.I32(kMoneyDAt));
    state_.storage_rent = {.expiry = record.I32(kStorageExpiryAt), .set_at = record.I32(kStorageSetAt)};
    if (services_.portable_storage) services_.portable_storage->SetExpiry(state_.storage_rent.expiry);

    const ByteView section = record.Sub(kItemSectionAt);
    loader_.FillBag(section);
    loader_.FillEquipped(section);
    if (services_.ui.info) services_.ui.info->TakeRecordBlock(record.Sub(kDecorationBlockAt), true);
    loader_.FillTimedList(section);
    loader_.FillSmallContainers(section);
    loader_.FillCompanionContainers(section);

    if (services_.reserve) {
        // An inactive reserve is given as -1, because 0 is a slot that the record can name: active
        // 1 with slot 0 gives 0, active 0 with slot 3 gives -1.
        services_.reserve->Activate(record.U8(kReserveActiveAt) != 0 ? record.U8(kReserveSlotAt) : -1, false);
    }
    services_.ui.Call(UiCallback::kOnRoleLogin, "%d", LocalPlayerAttribute(services_.actors, ActorAttribute::kLevel));
    loader_.FillShortcutBar(section);
    if (auto* reputation = Find(hub_.Kernel(), keys::kReputationSystem)) {
        ReputationValues values{};
        for (size_t i = 0; i < values.size(); ++i) values[i] = record.I32(kReputationAt + 4 * i);
        reputation->SetValues(values);
    }
    if (record.U8(kFirstEntryAt) != 0 && player) loader_.PlaceClassSkill();
    if (player) player->SetAttribute(kWorldEntryMark, kWorldEntered);
    // Comes last, so that the news goes out after the containers, the money and the shortcut bar
    // have been filled.
    hub_.PostEvent(events::kItemsLoaded);
    return kPassOn;
}

int PlayerData::OnPortableStorageGrant() const {
    state_.storage_granted = true;
    return kPassOn;
}

int PlayerData::OnMoneyChanged(const HostEvent& event) const {
    const std::optional<MoneyUpdate> update = MoneyUpdate::Decode(event.Body());
    IActor* player = LocalPlayer(services_.actors);
    if (!update || !player || player->GetPlayerId() != update->player_id) return kPassOn;

    // Copied before the setters run, so that the differences below are measured against the
    // earlier amounts.
    const Money old = state_.money;
    const Money& now = update->money;
    hub_.SetCurrencyA(now.a);
    hub_.SetCurrencyB(now.b);
    hub_.SetCurrencyC(now.c);
    hub_.SetCurrencyD(now.d);
    const std::array changes = {
        MoneyChange{int64_t{now.b} - old.b, TextId{20416}},
        MoneyChange{int64_t{now.d} - old.d, TextId{20419}},
        MoneyChange{int64_t{now.a} - old.a, TextId{20420}},
        MoneyChange{int64_t{now.c} - old.c, TextId{20421}},
    };
    for (const MoneyChange& change : changes) {
        // Only gains are shown: a rise from 500 to 650 shows 150, while a fall or an unchanged
        // amount shows nothing.
        if (change.difference > 0) services_.ui.ShowText(RemindMode::kGain, change.text, "%lld", change.difference);
    }
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 1);
    return kPassOn;
}

int PlayerData::OnAttributeChanges(const HostEvent& event) const {
    const ByteView body = event.Body();
    const Entries<ItemChangeRecord> changes = body.Entries<ItemChangeRecord>(1, body.U8(0), UINT8_MAX);
    // A body too short for the records that it announces changes nothing.
    if (changes.size() < body.U8(0)) return kHandled;
    for (const ItemChangeRecord change : changes) {
        const Cell cell = change.GetCell();
        IHostItem* item = hub_.GetItemInCell(cell.container, cell.slot);
        const WritableBytes definition = item ? item->GetDefinition() : WritableBytes();
        const WritableBytes record = item ? item->GetInstanceRecord() : WritableBytes();
        // The first record whose cell has no usable item ends the whole message. Changes from
        // earlier records stay, and later records are not applied.
        if (!item || !definition || !record) break;

        int32_t category = 0;
        int32_t subtype = 0;
        hub_.GetItemCategory(item->GetId(), &category, &subtype);
        const bool is_bead = category == kBeadCategory && subtype == kBeadSubtype;
        for (int k = 0; k < change.ChangeCount(); ++k) {
            const int code = change.Code(k);
            const int32_t value = change.Value(k);
            // Stays 0 for a code that is not handled below, or for a reserve code on an item that
            // is not a bead. The event is sent for those too.
            int64_t difference = 0;
            const ChangeableValues values(record);
            if (code == kBoundCode) {
                difference = int64_t{value} - values.BoundValue();
                values.SetBoundValue(value);
            } else if (code >= kFirstReserveCode && code <= kLastReserveCode && is_bead) {
                const int reserve = code - kFirstReserveCode;
                // The old reserve must be read before SetReserve overwrites it in the item's
                // record, or the difference would come out as 0.
                difference = int64_t{value} - values.Reserve(reserve);
                values.SetReserve(reserve, value);
            }
            hub_.SendEvent(events::kItemValueChanged, change.Bytes().data(), definition.data(), code,
                           Wrap32(difference));
        }
    }
    return kHandled;
}

}  // namespace orvandel::inventory
