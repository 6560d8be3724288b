#pragma once

#include <cstdint>

#include "sdk/cell.h"
#include "sdk/geometry.h"

namespace orvandel::inventory {

/// What the moves, the events and the scripts of the hub ask of the use of items, which lives in a part of its own.
class UseOutlets {
public:
    /// Whether the small NPC panel takes items.
    virtual bool IsSmallPanelDoing() const = 0;
    virtual void SetSmallPanelDoing(bool doing) = 0;
    /// Opens the small panel when the service is its own.
    virtual void OpenSmallPanel(int32_t service) = 0;
    virtual void ShowSmallPanel(bool show) = 0;
    virtual void PutBagItemIntoSmallPanel(int32_t slot) = 0;
    /// Releases the bag cell that the small panel holds.
    virtual void UnmarkSmallPanelItem() = 0;
    /// Releases that cell, and empties the panel.
    virtual void ClearSmallPanel() = 0;
    virtual void RunSmallPanel() = 0;

    /// A free place on the ground near the player.
    virtual Point FindDropPosition() = 0;
    /// Runs the use hook for a cell, as a click would.
    virtual void UseCell(Cell cell, int32_t first, int32_t second, int32_t third) = 0;
    /// The cell of the last use, which a question about it is answered for.
    virtual Cell UseContextCell() const = 0;
    /// The cell whose units a use has reserved, or the cursor cell.
    virtual Cell ReservedCell() const = 0;
    /// Buys the bag cells that the player has been offered.
    virtual void BuyBagSlots() = 0;
    /// The bag slot whose link the last use has set, or -1.
    virtual int32_t LinkedUseSlot() const = 0;
    /// The cell of the item whose use has asked the server for an offer of further units, or the cursor cell.
    virtual Cell LevelBoundCell() const = 0;
    /// The bag slot of the item whose use has opened the rename, or -1.
    virtual int32_t RenameSlot() const = 0;

protected:
    ~UseOutlets() = default;
};

}  // namespace orvandel::inventory
