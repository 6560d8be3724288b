#pragma once

#include <optional>
#include <vector>

#include "framework/module.h"
#include "framework/tables.h"
#include "inventory/cooldown/cooldown_overlay.h"
#include "inventory/cooldown/cooldown_timing.h"
#include "sdk/client/network.h"
#include "sdk/modules/cooldown_mgr.h"

namespace orvandel::inventory {

/// Knows, for every skill and cooldown group, whether it cools down for an actor, since when and for how long. It
/// announces every start and end, and draws the state over an icon. The hub must have started before it.
class CCoolDownMgr2 final : public TModule<CCoolDownMgr2, ICoolDownMgr2> {
public:
    static EventMapDesc EventMap();

    bool CooldownQuery(int32_t id, uint64_t owner, float* fraction, float* step) override;
    bool LocalCooldownQuery(int32_t id, float* fraction, float* step) override;
    bool ItemCooldownQuery(int32_t item_id, uint64_t owner, float* fraction, float* step) override;
    bool LocalItemCooldownQuery(int32_t item_id, float* fraction, float* step) override;
    bool HasCastEntry(uint64_t owner) override;
    int32_t GetCooldownDuration(int32_t id, uint64_t owner) override;
    void SetEnabled(bool enabled) override;
    int32_t GetBaseCooldown(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) override;
    void RemoveMatching(CooldownPredicate predicate, int32_t a, int32_t b, int32_t c, int32_t d,
                        int32_t list_flag) override;
    void CooldownSweepDrawAlt(const Rect& rect, int32_t id, uint64_t owner, int32_t reserved) override;
    void CooldownSweepDraw(const Rect& rect, float fraction, float step) override;
    void CooldownDigitsDraw(float seconds, const Rect& rect) override;

    int Update(int32_t elapsed_ms) override;

private:
    void OnAllModulesCreated();
    void OnModuleShutdown();
    void OnMainPlayerInfo(const HostEvent& event);
    void OnSkillCast(const HostEvent& event);
    void OnSkillCooldownList(const HostEvent& event);
    void OnCategoryCooldownReset(const HostEvent& event);
    void OnStageCooldownReset();
    void OnCooldownRemoved(const HostEvent& event);
    void OnAttackFail(const HostEvent& event);

    /// A running cooldown as the queries read it.
    struct Running {
        uint32_t start_tick;
        int64_t duration_ms;
        /// The cast list's entries count no part below 0.
        bool clamp_below;
    };

    std::optional<Running> FindOwnEntry(int32_t id, uint64_t owner) const;
    /// The entry of the chain that ends last.
    const CooldownEntry* LatestGroupEntry(const CooldownChain& chain, uint64_t owner, uint32_t now) const;
    void Announce(EventId event, CooldownList list, int32_t id, uint64_t owner);
    void AddEntry(CooldownList list, const CooldownEntry& entry);
    std::vector<CooldownEntry>& ListOf(CooldownList list) { return list == CooldownList::kSkills ? skills_ : groups_; }
    bool Holds(CooldownList list, int32_t id, uint64_t owner);
    void StartGroups(int32_t skill_id, int32_t cast_serial, uint64_t caster, uint32_t start);
    /// False when a skill's row finds no skill service, which ends the record's reading.
    bool LoadPlayerRows(ByteView body, uint32_t now, uint64_t player);
    void LoadCompanionRows(ByteView body, uint32_t now, uint64_t player);
    /// Adds a skill's cooldown with `remaining` ms left, unless one is kept for it already.
    void AddSkillRow(int32_t id, uint64_t owner, int64_t remaining, uint32_t now);
    /// Adds a group's cooldown that ends in `remaining` ms, unless one is kept for it already.
    void AddGroupRowEndingIn(int32_t id, uint64_t owner, int64_t remaining, uint32_t now);
    /// What is left of a time of the server's, when it is ahead and not absurdly far.
    std::optional<int64_t> MsUntil(ServerTime expiry) const;
    void RemoveCategory(int32_t category);
    /// Draws the youngest flash of a cooldown that has just ended: the skill's own, or that of a group of its chain.
    void DrawFinishFlash(const Rect& rect, int32_t id, uint64_t owner);
    /// The owner that a group entry is kept under.
    uint64_t GroupOwner(int32_t group, uint64_t owner) const;
    uint64_t LocalPlayerGuid() const;
    void ClearLists();

    CooldownTiming::Services services_;
    CooldownTiming timing_{services_};
    LoadedTable group_table_;
    std::vector<CooldownEntry> skills_;
    std::vector<CooldownEntry> groups_;
    std::vector<CastCooldownEntry> casts_;
    bool enabled_ = true;
    std::vector<FinishFlashEntry> flashes_;
    CooldownOverlay overlay_;
};

}  // namespace orvandel::inventory
