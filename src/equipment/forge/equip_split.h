#pragma once

#include <array>

#include "equipment/shared/panel.h"
#include "framework/owned.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/records/definitions.h"

namespace orvandel::equipment {

/// The split panel: a piece of equipment becomes materials, or gives back what its refining cost. Its cells are
/// items of its own, which it draws, describes and answers for through the hooks of four containers.
class CEquipSplit final : public TPanel<CEquipSplit, IEquipSplit> {
public:
    static EventMapDesc EventMap();

    bool IsPanelOpen() const override { return open_; }

private:
    /// The two ways to split, and the cells of each.
    enum class Mode : int32_t { kRefine = 0, kMaterial = 1 };
    enum class Group : int32_t {
        kRefineInput = 0,
        kMaterialInput = 1,
        kRefinePreview = 2,
        kMaterialPreview = 3,
        kNone
    };
    static constexpr size_t kCells = 4;

    void OnAllModulesCreated();
    void OnShutdown();
    void OnNpcServiceOpen(const HostEvent& event) const;
    int OnItemMoved(const HostEvent& event);
    int OnEquipOpReply(const HostEvent& event);
    int OnDialogResult(const HostEvent& event);

    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnCellState(TipRequest& record) const;
    int OnCellUse(const CellRecord& record);

    void LuaOpenUi(LuaCall& call);
    void LuaCloseUi(LuaCall& call);
    int LuaGetEquipCardNum(LuaCall& call) const;

    static Group GroupOf(ContainerId container);
    IHostItem* CellItem(Group group, int32_t slot) const;
    void SetCell(Group group, int32_t slot, IHostItem* item);
    void ReleaseGroup(Group group);
    void ReleaseAll();

    /// False when the item was refused.
    bool PutIn(Mode mode, int32_t bag_slot, bool by_drag);
    /// True, and the player told, when the bag's item may not go in for its time limit.
    bool IsHeldBack(int32_t bag_slot, bool by_drag) const;
    /// Shows why an item was refused; false.
    bool Refuse(TextId text) const;
    bool AcceptsForRefine(IHostItem& item, bool equipment, EquipDefinition definition) const;
    bool AcceptsForMaterials(IHostItem& item, bool equipment, EquipDefinition definition) const;
    /// The item that an input cell's reference stands for, or null.
    static IItem* TargetOf(IHostItem* input);
    /// Gives the result of the hook or event that took the item out of the cell.
    int TakeOut(Cell cell);
    void RefreshPreview(Mode mode);
    void RefreshMaterialPreview(IHostItem* input);
    void RefreshRefinePreview(IHostItem* input);
    void SetConfirmButton(int32_t mode, bool enabled) const;
    ByteView SplitRow(IHostItem* item) const;
    ItemCellRef CellRefOfInput(Group group) const;

    bool open_ = false;
    Mode mode_ = Mode::kRefine;
    std::array<std::array<Owned<IHostItem>, kCells>, kCells> cells_;
};

}  // namespace orvandel::equipment
