/*
 * Keeps the player's value for each reputation and reacts when the server changes one. A message
 * is decoded, the stored value replaced and the change posted as an event; then the table row
 * supplies the name and thresholds for the on-screen text and, if a level was newly reached, for
 * CelebrateLevel. The same thresholds turn a value into a level and progress for GetLevelText.
 * OnAllModulesCreated binds the services, loads the table and zeroes the values, so it has to run
 * before messages are handled.
 */
#include "character/reputation/reputation_system.h"

#include "framework/format.h"
#include "sdk/client/actors.h"
#include "sdk/client/effect_placement.h"
#include "sdk/client/effects.h"
#include "sdk/client/resource_module.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"
#include "sdk/ids/text_ids.h"

namespace orvandel::character {
namespace {

constexpr char kSource[] = "ReputationSystem";
constexpr HiddenText kTablePath = "ResBin\\Vorn\\drav_reputation.bin"_hidden;
constexpr HiddenText kLevelUpEffect = "TX60_31170.eff"_hidden;
constexpr int32_t kReputations = 100;
constexpr TextId kValueChangedText{22400};
constexpr TextId kLevelReachedText{22401};
constexpr int kEffectPriority = 100;

/// What message 15 says of a reputation.
struct ReputationChange {
    static constexpr uint8_t kKind = 20;

    int32_t index = 0;
    int32_t value = 0;

    static std::optional<ReputationChange> Decode(ByteView body) {
        // The server marks some messages as not for the player's own standing.
        if (!body.Holds(0, 7) || body.U8(0) != kKind || body.I16(10251) != 0) return std::nullopt;
        const ReputationChange change{body.I16(1), body.I32(3)};
        // The index comes from the message and is used directly on values_, so anything outside 0
        // to 99 is dropped here.
        if (change.index < 0 || change.index >= kReputations) return std::nullopt;
        return change;
    }
};

}  // namespace

ReputationLevel ReputationLevel::Of(const ReputationRow& row, int32_t value) {
    // The first threshold above the value ends the search. With levels 1 and 2 beginning at 100
    // and 300, a value of 150 is not below 100 but is below 300, so it gives level 1 with progress
    // 50. Below level 1 the progress is the value itself, which may be negative.
    for (int level = 0; level <= ReputationRow::kTopLevel; ++level) {
        if (value < row.Threshold(level + 1)) {
            return {level, level == 0 ? value : static_cast<int32_t>(int64_t{value} - row.Threshold(level))};
        }
    }
    // From the last threshold on, the level stays 4 and the progress is held at that level's full
    // span: thresholds of 1000 and 1500 give 500 for 1500 and for 9000 alike.
    const int top = ReputationRow::kTopLevel;
    return {top, static_cast<int32_t>(int64_t{row.Threshold(top + 1)} - row.Threshold(top))};
}

std::optional<int> LevelReached(const ReputationRow& row, int32_t old_value, int32_t new_value) {
    // Searching downwards finds the highest level when one change crosses several: with levels 1
    // and 2 at 100 and 300, a rise from 50 to 350 gives 2. A fall crosses nothing.
    for (int level = ReputationRow::kTopLevel; level >= 1; --level) {
        if (old_value < row.Threshold(level) && row.Threshold(level) <= new_value) return level;
    }
    return std::nullopt;
}

EventMapDesc CReputationSystem::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CReputationSystem::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CReputationSystem::OnShutdown>(events::kModuleShutdown),
        On<&CReputationSystem::OnReputationChanged>(events::ServerMessage(MessageId::kActor)),
    };
    return {kRows};
}

void CReputationSystem::OnAllModulesCreated() {
    values_.fill(0);
    IClientKernel* kernel = Kernel();
    actors_ = Find(kernel, keys::kActorMgr);
    SoftAssert(kernel, actors_ != nullptr, {kSource, 113});
    placement_ = Find(kernel, keys::kEffectPlacement);
    SoftAssert(kernel, placement_ != nullptr, {kSource, 116});
    effects_ = Find(kernel, keys::kEffectMgr);
    SoftAssert(kernel, effects_ != nullptr, {kSource, 119});
    ui_ = Ui::Bind(kernel);
    SoftAssert(kernel, ui_.script_host != nullptr, {kSource, 122});
    // The info service and the resource module are bound with the others, though the reputations need neither.
    SoftAssert(kernel, ui_.info != nullptr, {kSource, 124});
    SoftAssert(kernel, Find(kernel, keys::kResourceModule) != nullptr, {kSource, 127});
    SoftAssert(kernel, ui_.remind != nullptr, {kSource, 130});
    IRecordLoader* loader = Find(kernel, keys::kRecordLoader);
    SoftAssert(kernel, loader != nullptr, {kSource, 133});
    if (loader) {
        table_ = LoadedTable(loader, kTablePath);
        SoftAssert(kernel, static_cast<bool>(table_), {kSource, 158});
    }
}

void CReputationSystem::OnShutdown() {
    if (ui_.script_host) ui_.script_host->UnregisterHooks(GetId());
}

int CReputationSystem::OnReputationChanged(const HostEvent& event) {
    const std::optional<ReputationChange> change = ReputationChange::Decode(event.Body());
    if (!change) return kPassOn;

    const int32_t old_value = values_[change->index];
    values_[change->index] = change->value;
    // Listeners hear of the change before the row is looked up, so a reputation without a row
    // still posts its event but shows no text.
    PostEvent(events::kReputationChanged, change->index, change->value, old_value);

    const ByteView row_bytes = table_.FindRow(change->index);
    if (!row_bytes) return kPassOn;
    const ReputationRow row(row_bytes);
    const std::string name(row.Name());
    if (change->value != old_value) {
        // Subtracted in 64 bits, because the difference of two int32_t values can overflow.
        const auto difference = static_cast<int32_t>(int64_t{change->value} - old_value);
        ui_.ShowText(RemindMode::kDefault, kValueChangedText, "%d, %s", difference, name.c_str());
    }
    if (const std::optional<int> level = LevelReached(row, old_value, change->value)) {
        CelebrateLevel(change->index, change->value, row, *level);
    }
    return kPassOn;
}

void CReputationSystem::CelebrateLevel(int32_t index, int32_t value, const ReputationRow& row, int level) {
    const std::string name(row.Name());
    const std::string level_name(row.LevelName(level));
    ui_.ShowText(RemindMode::kDefault, kLevelReachedText, "%s, %s", name.c_str(), level_name.c_str());

    IEffect* effect = effects_ ? effects_->CreateEffect(kLevelUpEffect, EffectPlay::kOnce, kEffectPriority) : nullptr;
    IActor* player = actors_ ? actors_->GetLocalPlayer() : nullptr;
    if (effect && player && placement_) placement_->PlaceEffect(effect, player, AttachmentPoint::kAboveHead);

    // The player-message service announces the level, as the UI expects it to.
    if (IModule* announcer = ui_.remind) {
        announcer->PostEvent(events::kReputationLevelChanged, index, value);
    }
}

const char* CReputationSystem::GetLevelText(int index, int32_t value) {
    // The text lives in a member buffer that the next call overwrites, so a caller must copy what
    // it wants to keep. An index outside 1 to 99, or one without a row, gives an empty string;
    // index 0 is excluded here although GetValue accepts it.
    level_text_[0] = 0;
    const ByteView row_bytes = index >= 1 && index < kReputations ? table_.FindRow(index) : ByteView();
    if (!row_bytes) return level_text_.data();

    const ReputationRow row(row_bytes);
    const ReputationLevel level = ReputationLevel::Of(row, value);
    const std::string name(row.LevelName(level.level));
    if (level.progress == 0) {
        FormatString(level_text_.data(), static_cast<int>(level_text_.size()), "%s", name.c_str());
    } else {
        FormatString(level_text_.data(), static_cast<int>(level_text_.size()), "%s(%d)", name.c_str(), level.progress);
    }
    return level_text_.data();
}

int32_t CReputationSystem::GetValue(int index) const {
    return index >= 0 && index < kReputations ? values_[index] : 0;
}

int32_t CReputationSystem::GetRowValueByKey(int32_t key) const {
    const ByteView row = FindRow(key);
    return row ? ReputationRow(row).HandedOutValue() : -1;
}

int32_t CReputationSystem::CollectRows(std::vector<ByteView>& rows) const {
    const int32_t count = table_.GetRowCount();
    // Rows are appended to whatever the vector already holds. The result is the index of the last
    // table row, not the number of rows: three rows give 2, an empty table -1.
    for (int32_t index = 0; index < count; ++index) rows.emplace_back(table_.GetRow(index));
    return count - 1;
}

ByteView CReputationSystem::FindRow(int32_t key) const {
    const int32_t count = table_.GetRowCount();
    // Compares the key in each row's first four bytes; shorter rows are skipped and the first
    // match wins.
    for (int32_t index = 0; index < count; ++index) {
        const ByteView row = table_.GetRow(index);
        if (row.Holds(0, 4) && row.I32(0) == key) return row;
    }
    return {};
}

}  // namespace orvandel::character
