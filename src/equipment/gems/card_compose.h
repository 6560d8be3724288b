#pragma once

#include "equipment/shared/family_skills.h"
#include "equipment/shared/frame_animation.h"
#include "equipment/shared/panel.h"
#include "equipment/shared/panel_cells.h"
#include "framework/owned.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel {
class IScriptTable;
class IUiControl;
}  // namespace orvandel

namespace orvandel::equipment {

/// What the result cell shows before the composition.
enum class Prediction : int32_t {
    kNone = 0,
    kCard = 1,
    /// The four cards differ in their attributes: the result is a random card of the next level.
    kRandom = 2,
    /// The cells do not hold four cards of one level.
    kIncomplete = 3,
};

/// The steps of a composition, which the panel's window plays as an animation.
using ComposeStep = SequenceStep;

/// The card composition panel: four cards of one level in cells 0 to 3 make one card of the next level, with a charm
/// from the bag. The composition plays as an animation that sends the request midway and ends by emptying the panel.
class CEquipCardCompose final : public TPanel<CEquipCardCompose, IEquipCardCompose> {
public:
    static EventMapDesc EventMap();

    void OpenPanel(int mode) override;
    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    void OnShutdown();
    int OnEquipOpReply(const HostEvent& event);
    void OnContainerChanged() {
        if (open_) Redraw(true);
    }
    int OnSafeLockEvent(const HostEvent& event);

    int OnCellMove(const CellMoveRecord& record);
    int OnCellUse(const CellRecord& record);
    int OnCellState(TipRequest& record) const;
    int OnCellTooltip(TipRequest& record) const;
    int OnCellDraw(const CellDrawRecord& record) const;
    int OnSequenceWindow(DrawRecord& record, IUiControl* control);
    int OnGlowWindow(DrawRecord& record, IUiControl* control);

    void LuaSetOpen(LuaCall& call);
    void LuaStart(LuaCall& call);
    void LuaRemoveCard(LuaCall& call);
    int LuaGetCost(LuaCall& call) const;
    int LuaIsIdle(LuaCall& call) const { return call.Return(step_ == ComposeStep::kIdle ? 1 : 0); }
    void LuaQueryRecipe();
    void LuaClearBusy() { step_ = ComposeStep::kIdle; }
    int LuaGetResultTable(LuaCall& call) const;

    /// The level of the card that the cell refers to, or -1.
    int CardLevel(int32_t slot) const;
    bool HoldsFourOfOneLevel() const;
    /// The refusal of a card, shown; false when the card may go in.
    bool Refuses(IHostItem& card, bool by_right_click) const;
    void PlaceCard(int32_t slot, Cell bag_cell);
    void Predict();
    /// Shows the charm and the prediction; the bound cards are counted unless `forget_bound`.
    void Redraw(bool forget_bound);
    void SendComposition();
    void AdvanceSequence(IUiControl* control);
    /// The steps that draw only while the window is `shown`.
    void ShowResult(size_t step, bool shown, const Rect& rect);
    void Settle(size_t step, bool shown, const Rect& rect);
    /// One frame of a step; false once the step's image is done or cannot be drawn.
    bool PlayStep(ComposeStep step, size_t image, IUiControl* control);

    bool open_ = false;
    int mode_ = 0;
    Prediction prediction_ = Prediction::kNone;
    Owned<IHostItem> predicted_;
    bool option_flag_ = false;
    int32_t option_value_ = 0;
    ComposeStep step_ = ComposeStep::kIdle;
    bool succeeded_ = false;
    FrameAnimation animation_;
    PanelCells cells_{services_, ContainerId::kPanel};
    IEquipSplit* split_ = nullptr;
    /// The panel that this module registered as: the card panels ask the same two modules before they open.
    IEquipCardCompose* card_compose_ = nullptr;
    IScriptTable* script_table_ = nullptr;
    FamilySkillServices family_;
};

}  // namespace orvandel::equipment
