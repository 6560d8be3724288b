#pragma once

#include <array>
#include <optional>
#include <string>

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/target_pick.h"
#include "framework/tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel {
class IEquipItem;
}

namespace orvandel::equipment {

/// The xianli lines of an equipment, as the server keeps them.
struct XianliProperty {
    int attribute = 0;
    int value = 0;
    int second_value = 0;
};

/// The value that a xianli line shows: scaled by its attribute's row of the attribute table and rounded half away
/// from zero. A divisor of 0 counts as 1.
int64_t ShownXianliValue(int value, int32_t multiplier, int32_t divisor);

/// Xianli wash and stack: blanks that carry xianli lines are washed (mode 0) or stacked (mode 1) in container 121,
/// and a pick puts a blank's lines onto an equipment or adds to an equipment's lines.
class CEquipXianli final : public TPanel<CEquipXianli, IEquipXianli> {
public:
    static EventMapDesc EventMap();

    void OpenWashPanel() override { Open(kWash); }
    void OpenStackPanel() override { Open(kStack); }
    bool IsPanelOpen() const override { return mode_ != kClosed; }

private:
    static constexpr int kClosed = -1;
    static constexpr int kWash = 0;
    static constexpr int kStack = 1;
    static constexpr size_t kProperties = 9;

    /// The row of the description table for a blank: the materials of its operations.
    class DescRow {
    public:
        explicit DescRow(ByteView row = {}) : row_(row) {}
        explicit operator bool() const { return static_cast<bool>(row_); }
        int32_t BlankId() const { return row_.I32(0); }
        int32_t FourthMaterial() const { return row_.I32(44); }
        int32_t WashMaterial() const { return row_.I32(48); }
        int32_t StackMaterial() const { return row_.I32(52); }

    private:
        ByteView row_;
    };

    void OnAllModulesCreated();
    int OnEquipOpReply(const HostEvent& event);
    void OnItemMessage();
    int OnItemUsedOn(const HostEvent& event);
    void OnPickEnded() { pick_.Stop(); }
    int OnPickTargetChosen(const HostEvent& event);
    int OnNpcServiceOpen(const HostEvent& event);

    int OnCellState(TipRequest& record) const;
    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);

    void LuaRequest(LuaCall& call);
    /// Whether the bag holds the material that a request of that type takes; the player is told when not.
    bool HasMaterialFor(int32_t type) const;
    bool HasMaterial(int32_t item_id, std::optional<TextId> missing) const;
    void LuaClearEquip() { Clear(); }
    int LuaGetMaterialCost(LuaCall& call) const;
    int LuaGetPropertyBySn(LuaCall& call) const;
    int LuaGetPeiziInfo(LuaCall& call) const;
    void LuaClearUi();
    int LuaGetProcessCount(LuaCall& call) const { return call.Return(count_a_, count_b_); }

    void Open(int mode);
    int32_t PanelCell() const { return mode_ == kStack ? 1 : 0; }
    int PutBlank(Cell source);
    void Refresh(IHostItem* blank);
    void Clear();
    IHostItem* ChosenItem() const;
    int32_t CountOf(int32_t item_id) const;
    DescRow FindDescRow(int32_t blank_id) const;
    ByteView FindAttrRow(int attribute) const;
    std::string DescribeEquipment(IEquipItem& equipment) const;
    void SendPick(int sub_operation, Cell target);

    int mode_ = kClosed;
    bool entered_state_ = false;
    int32_t count_a_ = 0;
    int32_t count_b_ = 0;
    DescRow row_;
    Table attributes_;
    Table descriptions_;
    Table xianli_;
    Cell chosen_ = {ContainerId{0}, 0};
    Cell pick_cell_ = {ContainerId::kBag, 0};
    std::array<XianliProperty, kProperties> properties_{};
    TargetPick pick_{services_, kTargetPickAction};
    PanelCells cells_{services_, ContainerId{121}};
};

}  // namespace orvandel::equipment
