#pragma once

#include "inventory/hub/hub_module.h"
#include "sdk/client/hook_records.h"

namespace orvandel::inventory {

class ItemMoves;
class ItemRequests;
struct HubState;
struct Services;

/// What dragging an item or a shortcut from one cell onto another means. A move that the checks refuse still counts as
/// handled, so that the client does not make a move of its own.
class MoveHook {
public:
    MoveHook(HubModule& hub, const Services& services, HubState& state, const ItemRequests& requests,
             const ItemMoves& moves)
        : hub_(hub), services_(services), state_(state), requests_(requests), moves_(moves) {}

    int OnCellMove(const CellMoveRecord& record) const;

private:
    int MoveItem(const CellMoveRecord& record, IHostItem& item) const;
    /// A skill item dragged onto the bar displaces the shortcut that the target cell held.
    void NoteDisplacedShortcut(const CellMoveRecord& record, IHostItem& item) const;
    /// False when all of the item's units are reserved, or the target cell does not exist.
    bool MayMove(const CellMoveRecord& record, IHostItem& item) const;
    /// Tells the other modules and the tutorial that the move goes ahead.
    void AnnounceMove(const CellMoveRecord& record, IHostItem& item) const;
    /// The moves with a rule of their own: equipping, unequipping, within a container, to and from the shortcut bar,
    /// dropping. `kPassOn` when the move goes on as a move of some units.
    int MoveByRule(const CellMoveRecord& record, IHostItem& item) const;
    /// False, with a message when the slot is the wrong one, for equipment that may not be put on.
    bool MayEquip(Cell to, IHostItem& item) const;
    int Unequip(const CellMoveRecord& record, IHostItem& item) const;
    /// Moves a count of units, asking the player for it when the drag gave none and there is more than one.
    int MoveUnits(const CellMoveRecord& record, IHostItem& item) const;
    /// The part of the move that stays inside one of the player's containers; `kPassOn` when it is none of its cases.
    int MoveWithinContainer(const CellMoveRecord& record, IHostItem& item) const;
    int MoveFromShortcutBar(const CellMoveRecord& record) const;
    int MoveOntoShortcutBar(const CellMoveRecord& record, IHostItem& item) const;
    /// False, with a notice, for an item that may not be dropped.
    bool MayDrop(IHostItem& item) const;
    int CallMove(const CellMoveRecord& record, int32_t count) const;
    void AskCount(const CellMoveRecord& record, IHostItem& item, int32_t proposed) const;

    // A drag from a cell without an item: a skill, a mark, the displaced shortcut.
    int MoveFromEmptyCell(const CellMoveRecord& record) const;
    int MoveSkill(const CellMoveRecord& record) const;
    int MoveDisplacedShortcut(const CellMoveRecord& record) const;
    /// Puts the displaced shortcut onto a bar cell: as a skill when the player knows it, else as a skill item.
    void SendDisplacedShortcut(int32_t bar_slot, int32_t id) const;
    int MoveMarks(int32_t from, int32_t to) const;

    int32_t TargetItemId(const CellMoveRecord& record) const;

    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    const ItemRequests& requests_;
    const ItemMoves& moves_;
};

}  // namespace orvandel::inventory
