#pragma once

#include <optional>
#include <vector>

#include "equipment/refine/refine_rules.h"
#include "equipment/shared/family_skills.h"
#include "equipment/shared/frame_animation.h"
#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel {
class IEquipItem;
class IScriptTable;
class ISkillService;
class IUiControl;
}  // namespace orvandel

namespace orvandel::equipment {

/// The steps of a refine cycle, which the panel's window plays as an animation.
using RefinePhase = SequenceStep;

/// What the automatic loop may spend in one run, and what it has spent.
struct AutoRefineBudget {
    bool on = false;
    bool stop_pending = false;
    int32_t target_level = 0;
    int64_t stones = 0;
    int64_t money = 0;
    /// -1 for no limit.
    int64_t third = 0;
    bool pay_missing_stones = false;
    int64_t used_stones = 0;
    int64_t used_money = 0;
    int64_t used_third = 0;
};

/// The refine panel. An equipment in cell 0 gets the stones of its next level from the bag in the cells after it; a
/// cycle, once the player's item lock allows it, sends the request midway through its animation and shows the
/// result. The automatic loop repeats cycles within the player's budgets.
class CEquipRefine final : public TPanel<CEquipRefine, IEquipRefine> {
public:
    static EventMapDesc EventMap();

    void OpenPanel(int family_mode) override;
    bool IsPanelOpen() const override { return open_; }

private:
    /// What the family skills do for the equipment in the panel.
    struct FamilySkillInfo {
        int32_t family_value = 0;
        int group = 0;
        SkillEffects first;
        int32_t first_level = 0;
        SkillEffects second;
        int32_t second_values[2] = {};
    };

    /// The costs of the next refine, and a copy of them taken when a cycle starts.
    struct Costs {
        int64_t stones = 0;
        int64_t money = 0;
        int64_t third = 0;
    };

    void OnAllModulesCreated();
    void OnShutdown();
    int OnEquipOpReply(const HostEvent& event);
    void OnBagUpdate();
    void OnNpcServiceQuery(const HostEvent& event);
    void OnNpcServiceResult(const HostEvent& event);
    void OnNpcServiceClosed(const HostEvent& event);
    int OnSafeLockEvent(const HostEvent& event);

    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);
    int OnCellPress(const CellRecord& record);
    int OnCellRelease();
    int OnCellState(TipRequest& record) const;
    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record);
    int OnCycleWindow(DrawRecord& record, IUiControl* control);
    int OnResultWindow(DrawRecord& record, IUiControl* control);
    void OnDialogAnswer(const DialogAnswer& answer);

    void LuaStart();
    void LuaSetOpen(LuaCall& call);
    void LuaReset();
    int LuaGetCostInfo(LuaCall& call);
    int LuaIsIdle(LuaCall& call) const;
    int LuaGetNextLevelValue(LuaCall& call);
    int LuaGetRefineLevel(LuaCall& call) const;
    int LuaGetEntryValue(LuaCall& call) const;
    void LuaReleaseBagLinks() { links_.ReleaseAll(); }
    void LuaClearBusy() { phase_ = RefinePhase::kIdle; }
    int LuaGetSkillDiscountInfo(LuaCall& call) const;
    int LuaGetIsFamilyRefine(LuaCall& call) const;
    FamilySkillInfo FamilySkills() const;
    void LuaUpdateUiStatus() { Refresh(true); }

    // The automatic loop.
    void LuaAutoSetParam(LuaCall& call);
    void LuaAutoClearParam();
    void LuaAutoSetSwitch(LuaCall& call);
    void LuaAutoOpenOneCycle();
    int LuaAutoCanDo(LuaCall& call);
    bool AutoRefineCanContinue();
    void ReportRemainingBudget() const;
    void StopAutoRefine();
    /// The cycle is over: the script may ask for the next one.
    void EndCycle(bool stop_loop = false);

    /// Null unless cell 0 refers to a piece of equipment.
    IEquipItem* Equipment() const;
    int WorkingLevel() const;
    bool RefineAllowed(IHostItem* item) const;
    int PutInFromBag(int32_t slot);
    void Place(Cell cell);
    void DecideOnBoundStones();
    void Refresh(bool bound_first);
    void FillStoneCells(bool bound_first);
    void UpdatePanel();
    void ResetPanel();
    std::optional<RefineStones> NextStones(bool bound_first);
    /// The bag slots of up to `stones.needed` stone units, one entry per unit.
    std::vector<int32_t> CollectStoneUnits(const RefineStones& stones) const;
    void CountHeldStones(const RefineStones& stones);
    enum class SendResult { kSent, kNotSent, kTooManyRecords };
    SendResult SendRefineRequest();
    /// One frame of a refine: each phase plays its animation, and moves on when it has played.
    void AdvanceCycle(const Rect& rect);
    void Charge(size_t step, const Rect& rect);
    void SendGathered(const Rect& rect);
    void ShowResult(size_t step, const Rect& rect);
    void Settle(size_t step, const Rect& rect);
    void ShowBreakthrough(size_t step, const Rect& rect);
    void SetBusyControl(bool busy) const;

    bool open_ = false;
    int32_t family_mode_ = 0;
    RefinePhase phase_ = RefinePhase::kIdle;
    bool succeeded_ = false;
    bool bound_first_ = false;
    /// What the player answered when asked whether bound stones may go in first.
    enum class BoundStoneChoice { kNotAsked, kUnbound, kBound };
    BoundStoneChoice bound_choice_ = BoundStoneChoice::kNotAsked;
    int32_t held_bound_ = 0;
    int32_t held_unbound_ = 0;
    bool low_level_ = false;
    int32_t stones_needed_ = 0;
    int64_t base_cost_ = 0;
    Costs costs_;
    Costs snapshot_;
    std::optional<Cell> pending_;
    int32_t special_index_ = 0;
    /// The refine of a special level: none, one under way, or one that failed, whose blessing the result shows.
    enum class SpecialRefine { kNone, kUnderWay, kFailed };
    SpecialRefine special_refine_ = SpecialRefine::kNone;
    bool breakthrough_ = false;
    bool use_luck_charm_ = false;
    int32_t pressed_ = -1;
    AutoRefineBudget auto_;

    Table entries_;
    FrameAnimation animation_;
    OwnedImage highlight_;
    PanelCells cells_{services_, ContainerId::kPanel};
    BagMarks links_{services_};
    ISkillService* skills_ = nullptr;
    IScriptTable* script_table_ = nullptr;
    FamilySkillServices family_;
};

}  // namespace orvandel::equipment
