#pragma once

#include <array>
#include <cstdint>

#include "framework/module.h"
#include "sdk/bytes.h"

namespace orvandel {
class IActor;
class IHostItem;
}  // namespace orvandel

namespace orvandel::game {

class CMainspring;

/// What the character panel asks of the coordinator: the free attribute points that the player places on the four
/// base attributes before they are sent, the colour in which each attribute shows, and the table of the player's
/// values.
class CharacterPanel {
public:
    static constexpr int kBaseAttributes = 4;

    explicit CharacterPanel(CMainspring& coordinator) : coordinator_(coordinator) {}

    /// Takes the player's attributes and free points afresh, dropping what was placed.
    void Reload();

    template <int kAttribute>
    int Stage(LuaCall& call) {
        return StagePoints(call, kAttribute);
    }
    int OnCommit();
    int OnGetPendingPoints(LuaCall& call) const;
    int OnGetPendingBonus(LuaCall& call);
    int OnGetLevelTableValue(LuaCall& call);
    int OnGetAttrColor(LuaCall& call);
    int OnGetPlayerTable(LuaCall& call);
    int OnReadPlayerValue(LuaCall& call);
    int OnWritePlayerValue(LuaCall& call);

    /// The points placed on a base attribute, counted from 0.
    int32_t PendingPoints(int index) const;
    /// The colour code of an attribute of that kind.
    const char* AttributeColor(int32_t kind);

private:
    int StagePoints(LuaCall& call, int attribute);
    int32_t PendingBonus(int32_t kind) const;
    int32_t SetBonus(IHostItem* hovered, int32_t kind);

    // The steps of an attribute's colour.
    struct Hovered;
    struct Comparison;
    Hovered FindHovered() const;
    /// What an item's equipment data gives to an attribute of that kind.
    int32_t ItemValue(IActor* player, ByteView data, int32_t kind) const;
    /// The hovered item is worn: how taking it off would change the attribute.
    Comparison CompareTakingOff(IActor* player, const Hovered& hovered, int32_t kind);
    /// The hovered item is not worn: how it compares with what the player wears in its slot.
    Comparison CompareWithWorn(IActor* player, const Hovered& hovered, int32_t kind);
    /// What the item's points change in the attribute, and in the one that it is shown after.
    int32_t PointChange(IActor* player, const Hovered& hovered, int32_t kind) const;
    const char* ColourOfChange(IActor* player, int32_t kind, int32_t change) const;

    CMainspring& coordinator_;
    std::array<int32_t, kBaseAttributes> pending_{};
    std::array<int32_t, kBaseAttributes> staged_{};
    int32_t free_points_ = 0;
};

}  // namespace orvandel::game
