#pragma once

#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "framework/tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// A row of the table of equipment skills: what upgrading the skill costs, and the skill that it then becomes.
class GodSkillRow {
public:
    static constexpr int kMaterials = 5;
    struct Material {
        int32_t item_id = 0;
        int32_t count = 0;
    };

    explicit GodSkillRow(ByteView row) : row_(row) {}
    explicit operator bool() const { return static_cast<bool>(row_); }

    int32_t SkillId() const { return row_.I32(0); }
    int32_t UpgradeLink() const { return row_.I32(4); }
    int ShownValue() const { return row_.I16(40); }
    int32_t Money() const { return row_.I32(42); }
    Material MaterialAt(int index) const {
        const size_t at = 46 + 38 * static_cast<size_t>(index);
        return {row_.I32(at), row_.I16(at + 36)};
    }

private:
    ByteView row_;
};

/// The skill upgrade panel: an equipment with a special skill in cell 0 of container 122, the materials of the
/// upgrade shown in cells 1 to 5 and held in the bag while the panel shows them.
class CEquipUpdateSkill final : public TPanel<CEquipUpdateSkill, IEquipUpdateSkill> {
public:
    static EventMapDesc EventMap();

    void OpenPanel() override;
    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    int OnEquipOpReply(const HostEvent& event);
    void OnItemMessage();
    int OnNpcServiceOpen(const HostEvent& event);

    int OnCellState(TipRequest& record) const;
    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);

    void LuaRequest(LuaCall& call);
    void LuaClearEquip() { Clear(); }
    void LuaClearUi();

    int PutEquipment(Cell source);
    void Refresh(IHostItem* equipment);
    void Clear();
    GodSkillRow FindRow(int32_t skill_id) const;
    IHostItem* ChosenItem() const;

    bool open_ = false;
    bool entered_state_ = false;
    GodSkillRow row_{ByteView()};
    bool materials_complete_ = true;
    Table skills_;
    Cell chosen_ = {ContainerId{0}, 0};
    BagMarks marks_{services_};
    PanelCells cells_{services_, ContainerId{122}};
};

}  // namespace orvandel::equipment
