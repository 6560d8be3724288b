#pragma once

#include <cstdint>

#include "inventory/hub/hub_module.h"
#include "sdk/client/hook_records.h"

namespace orvandel::inventory {

class CellPainter;
class ItemDefinitions;
class ItemMoves;
class ItemRequests;
struct HubState;
struct Services;

/// What a cell is, what it shows in its tooltip, and what happens while it is held pressed; and the answers to the
/// questions that the client asks about cells.
class CellHooks {
public:
    CellHooks(HubModule& hub, const Services& services, HubState& state, const ItemDefinitions& definitions,
              const ItemRequests& requests, const ItemMoves& moves, CellPainter& painter)
        : hub_(hub),
          services_(services),
          state_(state),
          definitions_(definitions),
          requests_(requests),
          moves_(moves),
          painter_(painter) {}

    int OnCellState(CellStateRecord& record) const;
    int OnCellPress(const CellRecord& record) const;
    int OnCellDrop(const CellRecord& record) const;
    int OnCellTooltip(TipRequest& record) const;
    int OnDialogAnswer(const DialogAnswer& answer) const;
    int OnCellMoveCount(const CountedMoveRecord& record) const;

private:
    int StateOfEmptyCell(CellStateRecord& record) const;
    int StateOfShortcut(CellStateRecord& record, IHostItem* item) const;
    int WriteEmptyCellTip(TipRequest& record) const;
    int WritePetSlotTip(TipRequest& record) const;
    /// The equipment worn where `item` would go; null for the worn items themselves.
    IHostItem* WornInPlaceOf(IHostItem& item, ContainerId pressed_in) const;
    int32_t SoundCueOf(IHostItem& item) const;
    /// Whether cell 3 or 4 of the pets' container is still closed.
    bool IsClosedPetCell(int32_t slot) const;

    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    const ItemDefinitions& definitions_;
    const ItemRequests& requests_;
    const ItemMoves& moves_;
    CellPainter& painter_;
};

/// A cell has free units when its links and reservations leave some of its stack. Both are false for an empty cell.
bool HasFreeUnits(IItemContainer* container, int32_t slot);
bool HasNoReservation(IItemContainer* container, int32_t slot);

}  // namespace orvandel::inventory
