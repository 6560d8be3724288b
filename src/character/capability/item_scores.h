#pragma once

#include <array>
#include <cstdint>

#include "character/capability/score_tables.h"

namespace orvandel {
class IHaversack;
class IHostItem;
class IInfoSystem;
class IPetSystem;
class IResourceMgr;
}  // namespace orvandel

namespace orvandel::character {

/// What the scores of items and pets are worked out from. Any service may be missing.
struct ScoreServices {
    const ScoreTables& tables;
    IHaversack* hub = nullptr;
    IResourceMgr* resources = nullptr;
    IPetSystem* pets = nullptr;
    IInfoSystem* info = nullptr;
};

/// Whose equipment an item is.
struct Wearer {
    static constexpr int kPlayer = -1;

    /// `kPlayer`, or the index of the pet.
    int pet_index = kPlayer;
    /// For a player's item, whether the player is the local one.
    bool own_player = true;
    /// Whether the item may earn the bonus of a full xianli.
    bool earns_special_bonus = true;
};

/// The score of a piece of equipment; 0 for anything else, and for an item that has run out.
int32_t EquipmentScore(const ScoreServices& services, IHostItem* item, const Wearer& wearer);

/// The parts of the score of an item of container 30.
struct OrnamentParts {
    int32_t quality_base = 0;
    int32_t record_bonus = 0;
    int32_t id_level = 0;
    int32_t gems = 0;

    int32_t Sum() const;
};
OrnamentParts OrnamentScore(const ScoreServices& services, IHostItem* item);

/// The parts of a pet's score, as the breakdown shows them.
struct PetScoreSummary {
    int32_t level = 0;
    int32_t byte169_part = 0;
    int32_t byte170_part = 0;
    int32_t skill_record_part = 0;
    int32_t growth_value = 0;
    int32_t tier_value = 0;
    int32_t bracket_value = 0;
    int32_t skill_table_value = 0;
    int32_t extra_skills = 0;
    int32_t template_bonus = 0;
    int32_t talent_weighted = 0;
    int32_t equipment_part = 0;

    int32_t LevelPart() const { return level; }
    int32_t AttributePart() const;
    int32_t SkillPart() const;
};

struct PetScore {
    int32_t total = 0;
    int32_t skill_part = 0;
    int32_t level_part = 0;
    PetScoreSummary summary;
    /// Whether it is one of the player's own pets, whose equipment counts, and its index.
    bool own = false;
    int pet_index = -1;
};
PetScore PetItemScore(const ScoreServices& services, IHostItem* pet);

/// The score of an item of any kind.
int32_t AnyItemScore(const ScoreServices& services, IHostItem* item, bool earns_special_bonus, bool own_player);

/// The score of an item in the god-skill bag: what its skill is worth.
int32_t GodSkillScore(const ScoreServices& services, IHostItem* item);

}  // namespace orvandel::character
