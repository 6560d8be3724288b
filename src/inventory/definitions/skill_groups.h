#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvandel {
class Table;
}

namespace orvandel::inventory {

struct Services;

/// Which items cast which skill.
class SkillGroups {
public:
    SkillGroups(const Services& services, const Table& consumables) : services_(services), consumables_(consumables) {}

    void Build();

    /// Appends the items of a skill, or those of a family of skills that suit the player's target, the preferred ones
    /// first. Gives the size of `out`.
    int32_t GetGroupItemIds(int32_t key, std::vector<int32_t>& out) const;
    /// An answer is kept for good.
    int32_t GetItemCooldownId(int32_t item_id);

private:
    using Groups = std::unordered_map<int32_t, std::vector<int32_t>>;

    std::vector<int32_t> Members(int32_t key) const;
    bool SuitsTarget(int32_t item_id) const;

    const Services& services_;
    const Table& consumables_;
    /// In table order, by skill id and by skill family.
    Groups groups_;
    Groups families_;
    std::unordered_map<int32_t, int32_t> cooldown_ids_;
};

/// The skill of an item as the client's own table of consumables has it, or 0.
int32_t ClientSkillOfItem(const Services& services, int32_t item_id);

}  // namespace orvandel::inventory
