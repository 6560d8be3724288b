#pragma once

#include "character/capability/breakdown.h"
#include "character/capability/capability_services.h"
#include "character/capability/capability_state.h"
#include "character/capability/score_tables.h"
#include "framework/module.h"
#include "sdk/modules/fighting_capability.h"

namespace orvandel {
class IContainerManager;
}

namespace orvandel::character {

/// The player's fighting capability: one number from the level, the outside sources, the items, the categories and the
/// pets, worked out again whenever one of them may have changed, and broken down for the UI.
class CFightingCapabilitySystem final : public TModule<CFightingCapabilitySystem, IFightingCapabilitySystem> {
public:
    static EventMapDesc EventMap();

    int32_t Recalculate(int who) override;
    int32_t GetBaseScore() override;
    int32_t GetEquipmentScore() override;
    int32_t GetCategoryScore(int category, bool own) override;
    int32_t GetCategoriesScore() override;
    int32_t GetPetsScore() override;
    int32_t GetItemScore(IHostItem* item, int record, int pet_index, int own_player) override;
    int32_t GetPetItemScore(IHostItem* pet, int32_t* base_part, int32_t* skill_part, int32_t* level_part,
                            int ignored) override;
    int32_t GetPetScoreAt(int index, int32_t* base_part, int32_t* skill_part, int32_t* level_part) override;
    int32_t GetAnyItemScore(IHostItem* item, int record, int own_player) override;
    void RefreshAll() override;

    int32_t GetExtraContainerScore() override;
    int32_t GetExtraItemScore(IHostItem* item) override;

    /// The score of the items of container 30, which also keeps their parts for the breakdown.
    int32_t OrnamentsScore();
    /// The score of one of those items.
    OrnamentParts OrnamentAt(IHostItem* item) const { return OrnamentScore(Scores(), item); }
    const CapabilityState& State() const { return state_; }
    const CapabilityServices& Services() const { return services_; }
    const ScoreTables& Tables() const { return tables_; }

    int lua_FightingCapability_GetScore(LuaCall& call);
    int lua_FightingCapability_Refresh(LuaCall& call);

private:
    void OnAllModulesCreated();
    void OnShutdown();
    int OnScoreMayHaveChanged();

    ScoreServices Scores() const;
    IContainerManager* ItemSystem() const;
    int32_t OwnCategoryScore(int category);
    int32_t InspectedCategoryScore(int category);

    CapabilityServices services_;
    ScoreTables tables_;
    CapabilityState state_;
    CapabilityBreakdown breakdown_{*this};
};

}  // namespace orvandel::character
