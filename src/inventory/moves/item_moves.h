#pragma once

#include <cstdint>

#include "inventory/hub/hub_module.h"
#include "inventory/hub/use_outlets.h"
#include "sdk/client/hook_records.h"

namespace orvandel::inventory {

class ItemRequests;
struct HubState;
struct Services;

/// The player's own item containers: the bag, the sale cells and the pages of both storages.
bool IsPlayerItemContainer(ContainerId id);

/// Decides what dropping an item from one cell onto another, onto the body or onto the ground means, checks it, and
/// asks the server for it or asks the player first.
class ItemMoves {
public:
    /// The ground, as a target.
    static constexpr ContainerId kGround{1001};

    ItemMoves(HubModule& hub, const Services& services, HubState& state, const ItemRequests& requests,
              UseOutlets& flows)
        : hub_(hub), services_(services), state_(state), requests_(requests), flows_(flows) {}

    /// 1 when the move was handled (carried out, asked about or refused), 0 when it is no move known here.
    int MoveItemBetweenCells(ContainerId target, ContainerId source, int32_t source_slot, int32_t target_slot,
                             const DropPosition& position, int32_t count) const;
    /// Puts on the item of a cell; first takes off what is worn there when a bag cell before it is free.
    void EquipFromCell(int32_t source_slot, int32_t position, ContainerId source) const;

private:
    int PutOn(IHostItem& item, Cell source, int32_t position) const;
    int DropOnGround(IHostItem& item, Cell source, const DropPosition& position, int32_t count) const;

    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    const ItemRequests& requests_;
    UseOutlets& flows_;
};

}  // namespace orvandel::inventory
