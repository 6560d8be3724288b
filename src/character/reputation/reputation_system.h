#pragma once

#include <array>
#include <optional>

#include "framework/module.h"
#include "framework/tables.h"
#include "framework/ui.h"
#include "sdk/modules/reputation_system.h"

namespace orvandel {
class IActorMgr;
class IEffectMgr;
class IEffectPlacement;
}  // namespace orvandel

namespace orvandel::character {

/// A reputation's row in its table: its name, and the values at which its levels begin.
class ReputationRow {
public:
    static constexpr int kLevels = 6;
    /// The highest level that a player can reach; the last threshold only marks the top of the scale.
    static constexpr int kTopLevel = kLevels - 2;

    explicit ReputationRow(ByteView bytes) : bytes_(bytes) {}

    std::string_view Name() const { return bytes_.Text(4, 32); }
    int32_t HandedOutValue() const { return bytes_.I32(1320); }
    int32_t Threshold(int level) const { return bytes_.I32(LevelAt(level)); }
    std::string_view LevelName(int level) const { return bytes_.Text(LevelAt(level) + 4, 32); }

private:
    static size_t LevelAt(int level) { return 1368 + 36 * static_cast<size_t>(level); }

    ByteView bytes_;
};

/// Where a value stands within its reputation's levels.
struct ReputationLevel {
    int level = 0;
    int32_t progress = 0;

    static ReputationLevel Of(const ReputationRow& row, int32_t value);
};

/// The highest level that a rise from `old_value` to `new_value` reaches for the first time, if any.
std::optional<int> LevelReached(const ReputationRow& row, int32_t old_value, int32_t new_value);

/// The player's standing with each of the hundred reputations, told to the player as it changes.
class CReputationSystem final : public TModule<CReputationSystem, IReputationSystem> {
public:
    static EventMapDesc EventMap();

    void SetValues(ReputationValues values) override { values_ = values; }
    const ReputationValues* GetValues() const override { return &values_; }
    const char* GetLevelText(int index, int32_t value) override;
    int32_t GetValue(int index) const override;
    int32_t GetRowValueByKey(int32_t key) const override;
    int32_t CollectRows(std::vector<ByteView>& rows) const override;
    ByteView FindRow(int32_t key) const override;

private:
    void OnAllModulesCreated();
    void OnShutdown();
    int OnReputationChanged(const HostEvent& event);
    void CelebrateLevel(int32_t index, int32_t value, const ReputationRow& row, int level);

    ReputationValues values_{};
    LoadedTable table_;
    Ui ui_;
    IActorMgr* actors_ = nullptr;
    IEffectPlacement* placement_ = nullptr;
    IEffectMgr* effects_ = nullptr;
    std::array<char, 261> level_text_{};
};

}  // namespace orvandel::character
