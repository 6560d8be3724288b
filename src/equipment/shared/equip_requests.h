#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "equipment/shared/equip_request.h"
#include "sdk/cell.h"

// The requests of message 22, one builder for each: the panels say what they ask for, and only these know where each
// field lies in the 138 bytes.
namespace orvandel::equipment {

/// The most stone records a refine request holds; the family mark follows the last of them.
inline constexpr size_t kMaxRefineStones = 6;

/// What the automatic refine loop adds to a refine request.
struct AutoRefineAim {
    int32_t target_level = 0;
    bool pay_missing_stones = false;
};

/// A refine: the equipment, the stones and charm that go into it (at most `kMaxRefineStones`, more are left out),
/// the loop's aim while it runs, and whether the family's refine is asked for.
struct RefineOrder {
    ItemCellRef equipment;
    std::span<const ItemCellRef> stones;
    std::optional<AutoRefineAim> automatic;
    bool family = false;
};
EquipOpRequest RefineRequest(const RefineOrder& order);

/// A gem inlay: the equipment, the gem, the charm that protects the gem if one is used, the hole it goes into (-1
/// when none is free), and whether the player chose to inlay without a charm.
struct InlayOrder {
    ItemCellRef equipment;
    ItemCellRef gem;
    std::optional<ItemCellRef> charm;
    int32_t hole = 0;
    bool without_charm = false;
};
EquipOpRequest InlayRequest(const InlayOrder& order);

/// A card composition: the cards, counted by cell, and the charm, then whether the family's composition is asked
/// for.
EquipOpRequest CardComposeRequest(std::span<const ItemCellRef> entries, bool family);
/// The recipe of the cards of one level.
EquipOpRequest CardRecipeQuery(int32_t card_level);

/// A card decomposition: the card, and the charm if the bag has one; an empty panel sends the code alone.
EquipOpRequest CardDecomposeRequest(std::optional<ItemCellRef> card, std::optional<ItemCellRef> charm);

/// A stone split: the equipment, the material, and the stone chosen.
EquipOpRequest StoneSplitRequest(ItemCellRef equipment, ItemCellRef material, int32_t stone);

/// An equipment split, into materials or by its refine level: the equipment.
EquipOpRequest SplitRequest(EquipOpCode code, ItemCellRef equipment);

/// An exchange, either step: the card chosen and the cell the equipment lies in.
EquipOpRequest ExchangeRequest(EquipOpCode code, int32_t card, Cell source);

/// Blessed casting: the charm and the equipment; and its confirmation of the equipment.
EquipOpRequest BlessCastRequest(ItemCellRef charm, ItemCellRef equipment);
EquipOpRequest BlessCastConfirm(ItemCellRef equipment);

/// An attribute repair of the item in the given cell, with its stack.
EquipOpRequest AttrRepairRequest(ItemCellRef item);

/// The preview of an attribute transfer from the donor to the receiver.
EquipOpRequest AttrMergePreview(ItemCellRef donor, ItemCellRef receiver);

/// The most scroll records an attribute transfer holds.
inline constexpr size_t kMaxTransferScrolls = 32;

/// An attribute transfer is written into a buffer that the panel keeps, so that bytes past its last scroll keep what
/// an earlier transfer wrote there. This writes the code and the two items: the donor and the receiver.
void WriteTransferItems(EquipOpRequest& kept, ItemCellRef donor, ItemCellRef receiver);
/// This writes the scrolls (at most `kMaxTransferScrolls`) and their count, and leaves the bytes after them.
void WriteTransferScrolls(EquipOpRequest& kept, std::span<const ItemCellRef> scrolls);

/// A wash, written over the panel's kept buffer, whose bytes past the last material keep what was there: the
/// equipment and the filled material cells in order.
void WriteWashRequest(EquipOpRequest& kept, ItemCellRef equipment, std::span<const ItemCellRef> materials);
/// A raise: the equipment and its one material.
EquipOpRequest RaiseRequest(ItemCellRef equipment, ItemCellRef material);

/// The check of an item that a preset would put on.
EquipOpRequest PresetItemCheck(ItemCellRef item);

/// An upgrade of the equipment skill of the item in the given cell.
EquipOpRequest SkillUpgradeRequest(Cell equipment);

/// A xianli wash or stack (`sub_operation` 1 to 4) of the equipment in the given cell.
EquipOpRequest XianliRequest(int32_t sub_operation, Cell equipment);
/// A xianli boost (`sub_operation` 5 or 6): the picked material's cell and the equipment's.
EquipOpRequest XianliPickRequest(int32_t sub_operation, Cell material, Cell equipment);

}  // namespace orvandel::equipment
