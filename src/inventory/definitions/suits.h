#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sdk/bytes.h"

namespace orvandel {
class IItemContainer;
class IResourceMgr;
}  // namespace orvandel

namespace orvandel::inventory {

struct Services;

/// What a suit grants for each number of worn pieces: step 0 for one piece, and so on.
class SuitBonuses {
public:
    static constexpr int kSteps = 6;

    SuitBonuses(IResourceMgr* resources, int32_t suit_id);

    explicit operator bool() const { return static_cast<bool>(row_); }
    int32_t Attribute(int step) const { return row_.I32(36 + 4 * step); }
    int32_t FirstSkill(int step) const { return row_.I32(60 + 4 * step); }
    int32_t SecondSkill(int step) const { return row_.I32(84 + 4 * step); }

private:
    ByteView row_;
};

/// The lists that a suit query adds to. Any of them may be null.
struct SuitLists {
    std::vector<int32_t>* members = nullptr;
    std::vector<int32_t>* worn = nullptr;
    std::vector<int32_t>* attributes = nullptr;
    std::vector<int32_t>* reached_attributes = nullptr;
    std::vector<int32_t>* first_skills = nullptr;
    /// Both skills of each step that has been reached.
    std::vector<int32_t>* reached_skills = nullptr;
};

/// Which pieces of equipment make up a suit, and how many of them a player wears.
class Suits {
public:
    explicit Suits(const Services& services) : services_(services) {}

    void Build();
    /// `options` are `suit_options`. The piece that is being dragged counts as worn.
    bool Query(int32_t suit_id, const SuitLists& lists, int32_t options) const;

private:
    using Ids = std::vector<int32_t>;

    bool AddViewedPieces(const Ids& members, Ids& worn) const;
    void AddDraggedPiece(const Ids& members, Ids& worn) const;

    const Services& services_;
    /// In table order, by suit id.
    std::unordered_map<int32_t, Ids> members_;
};

}  // namespace orvandel::inventory
