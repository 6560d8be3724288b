#pragma once

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// The card decomposition panel: one card of level 4 or more in cell 4 shows the four cards of the level below that
/// it becomes, and the cost item in cell 5.
class CEquipCardDecompose final : public TPanel<CEquipCardDecompose, IEquipCardDecompose> {
public:
    static EventMapDesc EventMap();

    void OpenPanel() override;
    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    int OnEquipOpReply(const HostEvent& event);
    void OnContainerChanged();
    void OnNpcServiceOpen(const HostEvent& event);
    int OnSafeLockState(const HostEvent& event);

    int OnCellMove(const CellMoveRecord& record);
    int OnCellState(TipRequest& record) const;
    int OnCellUse(const CellRecord& record);

    void LuaClearEquip(LuaCall& call);
    void LuaToggleStatus(LuaCall& call);
    int LuaGetCost(LuaCall& call) const;
    void LuaDecompose();
    int LuaCountCharms(LuaCall& call) const;

    /// False when the card was refused or not there.
    bool PlaceCard(Cell cell);
    /// The level of the card in cell 4 when it is above 3, else -1.
    int CardLevel() const;
    int32_t FindCharmForCard() const;
    void ShowCostItem(int level) const;

    bool open_ = false;
    bool succeeded_ = false;
    PanelCells cells_{services_, ContainerId::kPanel};
    IEquipSplit* split_ = nullptr;
    IEquipCardCompose* card_compose_ = nullptr;
};

}  // namespace orvandel::equipment
