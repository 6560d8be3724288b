/*
 * Waits for the record of a used item to change and turns the difference between old and new into
 * a text or an effect. A `Track` operation stores what to watch and installs a plain function,
 * which passes each pair of records to the hub. Warnings have a guid of their own, while notices
 * and effects share `gain_`, so the later of those two replaces the earlier.
 */
#include "inventory/tracking/tracked_items.h"

#include <algorithm>
#include <utility>

#include "inventory/hub/haversack.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

bool TrackedValuesCallback(ByteView old_record, ByteView new_record) {
    IHaversack* hub = CHaversack::Instance();
    return hub && AtBoundary([&] { return hub->CheckTrackedItemValues(old_record, new_record) ? 1 : 0; }) != 0;
}

bool TrackedEffectCallback(ByteView old_record, ByteView new_record) {
    IHaversack* hub = CHaversack::Instance();
    return hub && AtBoundary([&] {
                      hub->PlayTrackedItemEffect(old_record, new_record);
                      return 1;
                  }) != 0;
}

void SetCallback(const Services& services, RecordCallback callback) {
    if (services.item_system) services.item_system->SetRecordCallback(callback);
}

/// A guid of 0 means that nothing is being watched.
bool IsRecordOf(uint64_t guid, ByteView record) {
    return guid != 0 && ItemInstanceRecord(record).Guid() == guid;
}

// An item without an old record is new and counts as a rise, whatever its count.
bool CountRose(ByteView old_record, ByteView new_record) {
    return !old_record || ItemInstanceRecord(old_record).Count() < ItemInstanceRecord(new_record).Count();
}

// Only a real fall counts: 50 to 49 holds, 50 to 50 does not. An unused entry never holds.
bool Holds(const TrackedWarning& warning, const ItemInstanceRecord& before, const ItemInstanceRecord& after) {
    switch (warning.kind) {
        case TrackedWarning::Kind::kValueFell: return before.Value() > after.Value();
        case TrackedWarning::Kind::kExtraDurabilityFell: return before.ExtraDurability() > after.ExtraDurability();
        default: return false;
    }
}

}  // namespace

void TrackedItems::TrackWarnings(uint64_t guid, ByteView warnings) {
    const auto entries = warnings.Entries<TrackedWarning>(0, TrackedWarning::kMaxCount, TrackedWarning::kMaxCount);
    warned_guid_ = guid;
    warnings_.clear();
    for (TrackedWarning warning : entries) warnings_.push_back(std::move(warning));
    SetCallback(services_, TrackedValuesCallback);
}

void TrackedItems::TrackNotice(uint64_t guid, int32_t text_id, int32_t value) {
    gain_ = {guid, text_id, value};
    SetCallback(services_, TrackedValuesCallback);
}

void TrackedItems::TrackEffect(uint64_t guid, int32_t effect_id, int32_t value) {
    gain_ = {guid, effect_id, value};
    SetCallback(services_, TrackedEffectCallback);
}

void TrackedItems::RemoveCallback() const {
    SetCallback(services_, nullptr);
}

// Gives back the old record as long as the gain watch is not concerned, and an empty view once
// that watch has ended. A warning has no influence on the result, and one change may serve both
// watches.
ByteView TrackedItems::CheckTrackedItemValues(ByteView old_record, ByteView new_record) {
    if (!services_.ui.remind) return old_record;
    // A fall needs something to compare with, so without an old record the warnings stay armed.
    if (old_record && IsRecordOf(warned_guid_, new_record)) ShowFirstWarning(old_record, new_record);
    if (!IsRecordOf(gain_.guid, new_record)) return old_record;

    // Taken out before the comparison, so the watch ends even if the count did not rise.
    const Gain gain = std::exchange(gain_, {});
    if (CountRose(old_record, new_record)) {
        services_.ui.ShowText(RemindMode::kDefault, TextId{gain.notice}, "%d", gain.value);
    }
    return {};
}

void TrackedItems::ShowFirstWarning(ByteView old_record, ByteView new_record) {
    warned_guid_ = 0;
    const std::vector<TrackedWarning> warnings = std::exchange(warnings_, {});
    // The order of the entries is their priority: if both the value and the extra durability fell,
    // only the text listed first is shown.
    const auto first = std::ranges::find_if(warnings, [&](const TrackedWarning& warning) {
        return Holds(warning, ItemInstanceRecord(old_record), ItemInstanceRecord(new_record));
    });
    if (first != warnings.end()) services_.ui.ShowLiteral(first->text.c_str());
}

void TrackedItems::PlayTrackedItemEffect(ByteView old_record, ByteView new_record) {
    // Without the effects service the watch is left as it is.
    if (!services_.effects || !IsRecordOf(gain_.guid, new_record)) return;
    const Gain gain = std::exchange(gain_, {});
    if (CountRose(old_record, new_record)) effects_.PlayGainEffect(gain.notice);
}

}  // namespace orvandel::inventory
