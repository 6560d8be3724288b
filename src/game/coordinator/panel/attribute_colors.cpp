// The colour in which the character panel shows an attribute: how the item under the mouse, its set and the points
// still to be placed would change it.

#include <vector>

#include "game/coordinator/mainspring.h"
#include "game/coordinator/panel/colour_codes.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/item_system.h"
#include "sdk/ids/containers.h"
#include "sdk/ids/item_kinds.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::game {
namespace {

constexpr TableId kItemTable{9};
constexpr size_t kSetIdAt = 797;
constexpr size_t kEquipmentDataAt = 16;
constexpr int kIgnoredSetMode = 2;

/// An attribute that is shown after another one: that one decides first.
bool IsPairedAttribute(int32_t kind) {
    return kind == 15 || kind == 69;
}

/// Whether a set bonus of `bonus_kind` counts for `kind`; some bonuses raise two attributes at once.
bool BonusCounts(int32_t bonus_kind, int32_t kind) {
    switch (bonus_kind) {
        case 18: return kind == 16 || kind == 17;
        case 22: return kind == 16 || kind == 19;
        case 23: return kind == 17 || kind == 20;
        case 21: return kind == 19 || kind == 20;
        default: return bonus_kind == kind;
    }
}

/// The equipment data of an item, or an empty view when it is no equipment or has no record.
ByteView EquipmentData(IHostItem* item) {
    if (!item || item->GetKind() != ItemKind::kEquipment) return {};
    const ByteView record = item->GetInstanceRecord();
    return record.empty() ? ByteView() : record.Sub(kEquipmentDataAt);
}

}  // namespace

/// What the pending points add to an attribute that they feed.
int32_t CharacterPanel::PendingBonus(int32_t kind) const {
    if (kind >= 1 && kind <= 4) return PendingPoints(kind - 1);
    float bonus = 0;
    if (kind == 5) bonus = static_cast<float>(PendingPoints(0)) * 30.0F;
    if (kind == 6) bonus = static_cast<float>(PendingPoints(1)) * 20.0F;
    if (kind == 16 || kind == 17) bonus = static_cast<float>(PendingPoints(2)) * 1.0F;
    if (kind == 19 || kind == 20) bonus = static_cast<float>(PendingPoints(3)) * 1.0F;
    return static_cast<int32_t>(bonus);
}

int32_t CharacterPanel::SetBonus(IHostItem* hovered, int32_t kind) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!hovered || !services.tables) return 0;
    const ByteView row = services.tables->FindRow(kItemTable, hovered->GetId(), 4);
    const int32_t set_id = row.I32(kSetIdAt);
    IContainerManager* item_system = services.items ? services.items->GetItemSystem() : nullptr;
    IItemIcons* icons = item_system ? item_system->GetItemIcons() : nullptr;
    if (set_id <= 0 || !icons) return 0;
    std::vector<int32_t> pieces;
    std::vector<int32_t> thresholds;
    std::vector<int32_t> texts;
    std::vector<uint32_t> bonuses;
    VectorListOut<int32_t> piece_list(pieces);
    VectorListOut<int32_t> threshold_list(thresholds);
    VectorListOut<int32_t> text_list(texts);
    VectorListOut<uint32_t> bonus_list(bonuses);
    if (!icons->GetSetEntries(set_id, piece_list, threshold_list, text_list, bonus_list, 1)) return 0;
    const size_t count = thresholds.size();
    if (count == 0 || bonuses.size() < count) return 0;
    const uint32_t bonus = bonuses[count - 1];
    const int32_t bonus_kind = static_cast<int32_t>(bonus & 0xff);
    const int32_t mode = static_cast<int32_t>((bonus >> 8) & 0xff);
    if (!BonusCounts(bonus_kind, kind) || mode == kIgnoredSetMode) return 0;
    return static_cast<int32_t>(bonus >> 16);
}

/// The item under the mouse, as the colours compare it with what the player wears.
struct CharacterPanel::Hovered {
    IContainerManager* cells = nullptr;
    Cell cell{ContainerId{-1}, -1};
    IHostItem* item = nullptr;
    /// Its equipment data; empty for anything else.
    ByteView data;
    /// The slot that it is worn in, or -1.
    int32_t slot = -1;

    bool IsWorn() const { return cell.container == ContainerId::kEquipped; }
};

/// What comparing the hovered item gives: the colour where that decides it, else how the attribute changes so far.
struct CharacterPanel::Comparison {
    const char* colour = nullptr;
    int32_t change = 0;
};

const char* CharacterPanel::AttributeColor(int32_t kind) {
    IActor* player = coordinator_.LocalPlayer();
    const Hovered hovered = FindHovered();
    const Comparison compared =
        hovered.IsWorn() ? CompareTakingOff(player, hovered, kind) : CompareWithWorn(player, hovered, kind);
    if (compared.colour) return compared.colour;
    int32_t change = compared.change;
    change += PointChange(player, hovered, kind);
    change += PendingBonus(kind);
    return ColourOfChange(player, kind, change);
}

CharacterPanel::Hovered CharacterPanel::FindHovered() const {
    const CMainspring::Bindings& services = coordinator_.Services();
    Hovered hovered{.cells = services.items ? services.items->GetItemSystem() : nullptr};
    if (!hovered.cells || !hovered.cells->GetHoveredCell(&hovered.cell)) return hovered;
    hovered.item = hovered.cells->GetCell(hovered.cell);
    hovered.data = EquipmentData(hovered.item);
    if (!hovered.data.empty()) {
        auto* equipment = dynamic_cast<IEquipItem*>(hovered.item->GetItemObject());
        hovered.slot = equipment ? equipment->GetEquipSlot() : -1;
    }
    return hovered;
}

int32_t CharacterPanel::ItemValue(IActor* player, ByteView data, int32_t kind) const {
    IAttributeRules* rules = coordinator_.Services().rules;
    return rules ? rules->ItemValue(player, data, kind) : 0;
}

CharacterPanel::Comparison CharacterPanel::CompareTakingOff(IActor* player, const Hovered& hovered, int32_t kind) {
    using namespace attribute_colors;
    const int32_t change = ItemValue(player, hovered.data, kind) + SetBonus(hovered.item, kind);
    if (IsPairedAttribute(kind)) {
        const int32_t first = ItemValue(player, hovered.data, kind - 1);
        if (first > 0) return {.colour = kWorse};
        if (first < 0) return {.colour = kBetter};
    }
    if (change > 0) return {.colour = kWorse};
    if (change < 0) return {.colour = kBetter};
    return {.change = change};
}

CharacterPanel::Comparison CharacterPanel::CompareWithWorn(IActor* player, const Hovered& hovered, int32_t kind) {
    using namespace attribute_colors;
    const ByteView worn = hovered.cells && hovered.slot >= 0
                              ? EquipmentData(hovered.cells->GetCell({ContainerId::kEquipped, hovered.slot}))
                              : ByteView();
    if (worn.empty()) return {.change = SetBonus(hovered.item, kind)};
    const int32_t with_hovered = ItemValue(player, hovered.data, kind);
    const int32_t with_worn = ItemValue(player, worn, kind);
    if (IsPairedAttribute(kind)) {
        const int32_t first_hovered = ItemValue(player, hovered.data, kind - 1);
        const int32_t first_worn = ItemValue(player, worn, kind - 1);
        if (first_hovered < first_worn) return {.colour = kWorse};
        if (first_hovered > first_worn) return {.colour = kBetter};
    }
    if (with_hovered > with_worn) return {.colour = kBetter};
    if (with_hovered < with_worn) return {.colour = kWorse};
    return {.change = with_hovered + SetBonus(hovered.item, kind)};
}

int32_t CharacterPanel::PointChange(IActor* player, const Hovered& hovered, int32_t kind) const {
    IAttributeRules* rules = coordinator_.Services().rules;
    if (!rules) return 0;
    // Taking an item off takes its points away; putting one on adds them.
    const int32_t sign = hovered.IsWorn() ? -1 : 1;
    int32_t change = rules->PointValue(kind, -1, hovered.data, sign);
    if (IsPairedAttribute(kind)) {
        if (const int32_t divisor = rules->Divisor(player, kind - 1); divisor != 0) {
            change +=
                static_cast<int32_t>(int64_t{rules->PointValue(kind - 1, -1, hovered.data, sign)} * 100 / divisor);
        }
    }
    return change;
}

const char* CharacterPanel::ColourOfChange(IActor* player, int32_t kind, int32_t change) const {
    using namespace attribute_colors;
    IAttributeRules* rules = coordinator_.Services().rules;
    const bool base = kind >= 1 && kind <= 4;
    if (change < 0) return kWorse;
    if (change > 0) return base ? kBaseRaised : kBetter;
    if (base) return kBasePlain;
    return rules && rules->Maximum(player, kind) > rules->Current(player, kind) ? kBetter : kNormal;
}

int CharacterPanel::OnGetAttrColor(LuaCall& call) {
    return call.Return(AttributeColor(call.Int(1)));
}

}  // namespace orvandel::game
