#pragma once

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// The attribute repair panel: one piece of equipment from the bag, repaired through a request that goes straight out
/// as message 22. A request within three seconds of the last one is refused.
class CEquipAttrRepair final : public TPanel<CEquipAttrRepair, IEquipAttrRepair> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    int OnNpcServiceOpen(const HostEvent& event);
    int OnEquipOpReply(const HostEvent& event);

    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);
    int OnCellClick(const CellRecord& record) const;

    void LuaSetOpen(LuaCall& call);
    void LuaClose(LuaCall& call);
    void LuaSend();

    /// The equipment in that bag slot goes into the panel's cell, and its bag cell is marked.
    void PutIntoPanel(int32_t bag_slot);
    bool IsEquipment(IHostItem* item) const;

    bool open_ = false;
    PanelCells cells_{services_, ContainerId::kPanel};
    BagMark mark_{services_};
    uint32_t last_request_ms_ = 0;
};

}  // namespace orvandel::equipment
