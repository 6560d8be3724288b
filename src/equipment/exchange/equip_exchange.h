#pragma once

#include <array>
#include <string>

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/panel_items.h"
#include "framework/tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel {
class IExchangePageQuery;
}

namespace orvandel::equipment {

/// Equipment exchange: an equipment in cell 2 of container 95 becomes the target in cell 1, with a preview of the
/// result in cell 3 and the materials still missing from cell 8 on.
class CEquipExchange final : public TPanel<CEquipExchange, IEquipExchange> {
public:
    static EventMapDesc EventMap();

    ByteView FindRecipeById(int32_t item_id) const override;
    ByteView FindRecipeByCard(int32_t card_id) const override;
    int32_t GetChosenCardId() const override { return chosen_card_; }

private:
    void OnAllModulesCreated();
    int OnEquipOpReply(const HostEvent& event);

    int OnCellUse(const CellRecord& record);
    int OnCellMove(const CellMoveRecord& record);

    void LuaMarkItemChosen(LuaCall& call);
    void LuaDoEquipUpdate() { SendRequest(EquipOpCode::kExchange); }
    void LuaOnEndUpgrade() { Reset(); }
    int LuaGetUpgradeCardNum(LuaCall& call) const;

    /// Whether the exchange page is the one showing: the hooks act only then.
    bool IsShowing() const;
    void PutEquipment(Cell source);
    void TakeEquipmentOut();
    void QueryPreview();
    void SendRequest(EquipOpCode code);
    void Reset();
    void ShowPreview(ByteView record);
    /// Lists what the target needs that the equipment does not bring, and names what it does bring.
    void ListMissingMaterials(IHostItem& equipment, IHostItem& target);
    void PutMaterial(IItemContainer& container, int32_t cell, int32_t item_id, int32_t count);
    /// The line that names a material which the equipment brings `count` of.
    std::string CoveredText(int32_t item_id, int32_t count) const;

    int32_t chosen_card_ = 0;
    Cell source_ = {ContainerId{0}, 0};
    Table recipes_;
    IExchangePageQuery* page_query_ = nullptr;
    PanelCells cells_{services_, ContainerId{95}};
};

}  // namespace orvandel::equipment
