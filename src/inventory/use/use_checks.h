#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sdk/cell.h"
#include "sdk/records/definitions.h"
#include "sdk/records/skill.h"

namespace orvandel {
class IActor;
class IHaversack;
class IHostItem;
class IItem;
enum class PlayerState : int32_t;
enum class TextId : int32_t;
}  // namespace orvandel

namespace orvandel::inventory {

struct HubState;
struct Services;

/// The use definition of an item: its definition when that has the consumable layout, else a view without bytes, all
/// of whose fields read 0. Only that layout has a category, a subtype and the fields of use.
ConsumableDefinition UseDefinitionOf(IHostItem& item);

/// The cell whose units a question or a use has put aside; all -1 while there is none.
struct ReservedCell {
    Cell cell = {ContainerId::kNone, kNoSlot};
    int32_t count = -1;

    bool IsFree() const { return cell.container == ContainerId::kNone && cell.slot == kNoSlot; }
};

/// The questions that a use asks before anything is sent: may this item or skill be used here and now, and has the item
/// expired. Each shows the player why not when asked to, and some always do.
class UseChecks {
public:
    UseChecks(IHaversack& hub, const Services& services, HubState& state)
        : hub_(hub), services_(services), state_(state) {}

    /// Reads which states forbid which kinds of items.
    void LoadRestrictions();

    bool CanUseItem(IItem* item, bool show) const;
    /// `code`, when given, gets the text of a failed level requirement.
    bool CheckUseRequirement(int32_t skill_id, bool show, int32_t* code, int32_t item_id) const;
    bool CheckStateRestriction(IItem* item) const;
    bool CheckItemExpired(IHostItem* item, bool show) const;
    /// Also remembers the cell for the question about the expired item, when that is shown.
    bool MarkExpiredItemCell(Cell cell, bool show);
    /// A pet item of the right level range for the summoned pet.
    bool IsPetLevelMatch(ConsumableDefinition definition) const;

    bool ReserveCellCount(Cell cell, int32_t count);
    int ReleaseReservedCell();
    const ReservedCell& Reserved() const { return reserved_; }
    bool ClearContainerLinks(ContainerId container, int32_t slot) const;

private:
    struct Restriction {
        PlayerState state;
        TextId text;
    };

    bool Refuse(TextId text, bool show) const;
    bool CanUseConsumable(IActor* player, ConsumableDefinition definition, bool show) const;
    bool CanUseSkillItem(IActor* player, ConsumableDefinition definition, bool show) const;
    bool PassesReserve(int subtype, bool show) const;
    std::array<bool, 4> RefilledValues(ConsumableDefinition definition) const;
    bool CanUseMount(IActor* player, ConsumableDefinition definition, bool show) const;
    bool PassesMapLists(ConsumableDefinition definition, bool show) const;
    /// Has an answer only for the teleport-like items, which the download may stop.
    std::optional<bool> TeleportAnswer(IActor* player, ConsumableDefinition definition) const;
    bool PassesLevel(SkillRecord skill, int32_t key, IActor& player, bool show, int32_t* code) const;
    /// The target, the gathering, the companion, the guild, the permission and the linked item of a skill.
    bool PassesSkillConditions(int32_t skill_id, SkillRecord skill, IActor& player, bool show) const;
    /// A skill made for the target's class needs nothing further.
    enum class TargetClass { kIsTheSkillsOwn, kPasses, kRefuses };
    TargetClass TargetClassAnswer(int32_t skill_id, IActor& target) const;
    bool CheckGathering(IActor& target, bool show, IActor& player) const;
    bool PassesGuildSkill(IActor& player) const;

    IHaversack& hub_;
    const Services& services_;
    HubState& state_;
    std::unordered_map<int32_t, std::vector<Restriction>> restrictions_;
    ReservedCell reserved_;
};

}  // namespace orvandel::inventory
