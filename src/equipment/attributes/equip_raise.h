#pragma once

#include "equipment/shared/held_items.h"
#include "equipment/shared/panel.h"
#include "framework/tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// What a wash and a raise cost, and how likely a wash succeeds: the row of table 92 with the key 48.
struct RaiseCosts {
    static RaiseCosts From(ByteView row);

    int32_t wash_money = 0;
    int32_t raise_money = 0;
    int32_t wash_stones = 0;
    int32_t raise_stones = 0;
    int32_t wash_rates[3] = {};
    int32_t rate_per_material = 0;
};

/// The chance of a wash, in percent, for the quality level of the equipment and the materials that go with it.
int32_t WashSuccessRate(const RaiseCosts& costs, int quality_level, int materials);

/// The wash panel and the raise panel. A wash rolls an equipment's attributes anew, with up to five equipments of its
/// kind as materials; a raise lifts its quality level with one of its kind and level.
class CEquipRaise final : public TPanel<CEquipRaise, IEquipRaise> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    void OnNpcServiceOpen(const HostEvent& event);
    int OnItemMoved(const HostEvent& event);
    int OnEquipOpReply(const HostEvent& event);
    void OnBagUpdate();
    int OnDialogResult(const HostEvent& event);
    int OnMessageBoxAnswer(const HostEvent& event);

    // These three are called also without a record, which is reported.
    int OnCellTooltip(TipRequest* record) const;
    int OnCellDraw(const CellDrawRecord* record) const;
    int OnCellState(TipRequest* record) const;
    bool HasRecord(const void* record) const;
    int OnCellUse(const CellRecord& record);

    void LuaOpenWashUi(LuaCall& call);
    void LuaOpenRaiseUi(LuaCall& call);
    int LuaGetRaiseInfo(LuaCall& call) const;

    void Open(bool& mode, LuaCall& call);
    void Place(int32_t bag_slot, int32_t cell);
    /// Empties the cell; the equipment's cell takes its materials with it.
    void Empty(int32_t cell);
    void EmptyAll();
    void RefreshButton() const;
    void RefreshRate() const;
    void ShowStones() const;
    int32_t Stones() const;
    int64_t Money() const;
    RaiseCosts Costs() const;
    IHostItem* BagEquipmentOfCell0() const;
    bool MaterialsNeedWarning() const;
    void SendWash();
    void SendRaise();
    /// After a success the panel's own container shows the changed equipment.
    void ShowChanged(ContainerId panel);
    void ForgetChanged();

    bool open_ = false;
    bool washing_ = false;
    bool raising_ = false;
    HeldItems items_{services_, 6};
    /// The wash writes over what the request held before; the raise clears it first.
    EquipOpRequest request_{EquipOpCode::kWash};
    Table costs_;
    /// The container whose cell 0 shows the equipment that a success changed, or none.
    ContainerId changed_in_ = ContainerId::kNone;
};

}  // namespace orvandel::equipment
