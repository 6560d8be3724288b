#pragma once

#include <optional>

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/target_pick.h"
#include "framework/images.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// The stone split panel: a split material used on a piece of equipment shows its stones, and the player takes one
/// of them out, through the player's item lock.
class CStoneSplit final : public TPanel<CStoneSplit, IStoneSplit> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    void OnShutdown();
    int OnEquipOpReply(const HostEvent& event);
    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    void OnPickEnded() { pick_.Stop(); }

    int OnCellState(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnCellTooltip(TipRequest& record) const;

    void LuaSetOpen(LuaCall& call);
    void LuaClearSlot(LuaCall& call);
    void LuaSend();
    void LuaEndDrag() const;
    int LuaIsDisappearStone(LuaCall& call) const;
    int LuaGetCost(LuaCall& call) const;

    bool IsSplitMaterial(IHostItem* item) const;
    void Open(int stone_count, int filled);
    void Refresh() const;
    void Reset();
    /// The stone in the selected cell, or null.
    IHostItem* SelectedStone() const;

    bool open_ = false;
    TargetPick pick_{services_, kTargetPickAction};
    std::optional<Cell> equipment_;
    int32_t selected_ = -1;
    std::optional<Cell> material_;
    OwnedImage highlight_;
    PanelCells cells_{services_, ContainerId::kPanel};
    IEquipCardCompose* card_compose_ = nullptr;
};

}  // namespace orvandel::equipment
