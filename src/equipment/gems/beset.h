#pragma once

#include <optional>

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/target_pick.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel {
class IEquipItem;
class EquipData;
}  // namespace orvandel

namespace orvandel::equipment {

/// The hole of an equipment that the next gem goes into: the first one that no gem fills. -1 when there is none.
int FirstFreeHole(const EquipData& equipment);

/// The grade of the charm that helps to inlay a gem of that level; 0 for a level that has none.
int CharmGradeForGemLevel(int gem_level);

/// The gem inlay panel. Using a gem starts a pick; the equipment that the player then clicks goes into cell 0 and the
/// gem into cell 1, and the panel opens. Its script sends the request, with a charm from the bag if the player wants.
class CEquipBeset final : public TPanel<CEquipBeset, IEquipBeset> {
public:
    static EventMapDesc EventMap();

    void OpenPanel() override;
    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    int OnEquipOpReply(const HostEvent& event);
    int OnPlayerMoved(const HostEvent& event);
    void OnContainerChanged();
    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    void OnPickEnded() { pick_.Stop(); }

    int OnCellState(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnCellTooltip(TipRequest& record) const;
    void OnDialogAnswer(const DialogAnswer& answer);

    void LuaSetOpen(LuaCall& call);
    void LuaClearCell(LuaCall& call);
    void LuaSend(LuaCall& call);
    int LuaGetCost(LuaCall& call) const;
    void LuaCancelPick() { pick_.Stop(); }
    int LuaGetCardLevel(LuaCall& call) const;

    /// Checks the clicked equipment against the picked gem. False, with the refusal shown, when it does not take it.
    bool TakesGem(IEquipItem& equipment, IHostItem& gem) const;
    void PutIntoPanel(Cell equipment);
    void Redraw() const;
    /// The level of the gem that cell 1 refers to, or -1.
    int GemLevel() const;
    int32_t FindCharmForGem() const;
    IEquipItem* Equipment() const;
    bool IsCardComposeOpen() const;
    void CopyGemDescription(TipRequest& record) const;

    bool open_ = false;
    TargetPick pick_{services_, kClosePanelAction};
    WalkAwayRule walk_away_;
    std::optional<Cell> gem_cell_;
    /// The equipment that waits for the player to confirm.
    std::optional<Cell> pending_;
    PanelCells cells_{services_, ContainerId::kPanel};
    IEquipCardCompose* card_compose_ = nullptr;
};

}  // namespace orvandel::equipment
