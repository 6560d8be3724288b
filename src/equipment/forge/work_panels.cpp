/*
 * Holds the steps that both work panels share: entering the player state on opening, and answering
 * the state and tooltip hooks.
 */
#include "equipment/forge/work_panels.h"

#include "equipment/shared/panel_cells.h"
#include "framework/hidden_text.h"
#include "sdk/client/actors.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

/// The state that the player must be able to take up for either panel, before it enters its own.
constexpr PlayerState kWorkState{38};
constexpr size_t kTooltipSize = 4095;
constexpr HiddenText kEmptyCellTip = "请将需要洗胚的胚子拖动到这里"_hidden;

}  // namespace

// A missing player gives kNoPlayer without a notice, and the callers open the panel all the same.
// A player without a state set counts as refused.
WorkStateEntry EnterWorkState(const PanelServices& services, PlayerState state, const char* refusal) {
    IActor* player = services.actors ? services.actors->GetLocalPlayer() : nullptr;
    if (!player) return WorkStateEntry::kNoPlayer;
    IActorStateSet* states = player->GetStateSet();
    if (!states || !states->CanEnterState(kWorkState)) {
        services.ui.ShowNotice(refusal);
        return WorkStateEntry::kRefused;
    }
    states->Enter(state);
    return WorkStateEntry::kEntered;
}

void SetWorkCellState(TipRequest& record) {
    record.flag_b = 1;
    record.draggable = 1;
    record.SetFlagE(true);
}

bool CopyWorkCellTooltip(const PanelServices& services, TipRequest& record) {
    if (record.cell.container != ContainerId::kPanel) return false;
    IHostItem* item = services.ItemAt(record.cell);
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (object) {
        CopyTooltip(object->GetTipText(nullptr, false), record, kTooltipSize);
    } else if (!item && record.cell.slot == 0) {
        CopyTooltip(kEmptyCellTip, record, kTooltipSize);
    }
    // True means that the cell was in the panel container, not that text was copied: an empty slot
    // 1 gives true and leaves the record's text alone.
    return true;
}

}  // namespace orvandel::equipment
