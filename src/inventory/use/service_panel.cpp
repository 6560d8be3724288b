// The small panel that takes one bag item for an NPC's service.

#include <vector>

#include "framework/hidden_text.h"
#include "framework/numbers.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/hub/services.h"
#include "inventory/requests/item_requests.h"
#include "inventory/use/use_checks.h"
#include "inventory/use/use_flows.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/script_host.h"
#include "sdk/client/ui_control.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

constexpr ContainerId kPanelCells{101};
constexpr int32_t kPanelCell = 0;
constexpr int32_t kNoText = -1;

/// One panel of the table; the hub has one.
struct PanelRow {
    // `Open` finds a row by its service and remembers only this id, by which the other methods
    // look the row up again.
    int32_t panel_id;
    int32_t service;
    // With null here `Put` takes no item at all.
    bool (*accepts)(IHostItem& item);
    /// Fills the list that the submission takes; a row may have none.
    void (*collect)(std::vector<int32_t>& list);
    // An id of `kNoText` turns an item down without a message.
    TextId refusal;
    int32_t empty_list_text;
    /// The frame, the item's cell, the close button and the confirm button.
    Rect frame;
    // Positions count from the control's parent, so a y of -4 puts the close button slightly above
    // its parent's top edge.
    Rect cell;
    Rect close;
    Rect confirm;
};

bool AcceptServiceItem(IHostItem& item) {
    const ConsumableDefinition definition = UseDefinitionOf(item);
    return definition.Category() == 'F' && definition.Subtype() == 196;
}

constexpr PanelRow kPanels[] = {
    {.panel_id = 0,
     .service = ServicePanel::kService,
     .accepts = &AcceptServiceItem,
     .collect = nullptr,
     .refusal = TextId{55156},
     .empty_list_text = kNoText,
     .frame = {50, 250, 188, 180},
     .cell = {78, 99, 32, 32},
     .close = {169, -4, 28, 28},
     .confirm = {61, 141, 72, 26}},
};

constexpr HiddenText kFramePath = "SmallUI"_hidden;
constexpr HiddenText kClosePath = "SmallUI.Close"_hidden;
constexpr HiddenText kCellPath = "SmallUI.Cell"_hidden;
constexpr HiddenText kConfirmPath = "SmallUI.Confirm"_hidden;
constexpr HiddenText kTitle = "物品鉴定"_hidden;
constexpr HiddenText kConfirmText = "确定"_hidden;

// Null for an id outside the table; the callers then do nothing.
const PanelRow* RowOf(int32_t panel_id) {
    for (const PanelRow& row : kPanels) {
        if (row.panel_id == panel_id) return &row;
    }
    return nullptr;
}

}  // namespace

// A service without a row returns false and leaves the present panel as it is. True means that a
// row was found, even if `Show` could not find the controls.
bool ServicePanel::Open(int32_t service) {
    for (const PanelRow& row : kPanels) {
        if (row.service != service) continue;
        panel_ = row.panel_id;
        // `Run` sends nothing until this is set.
        doing_ = true;
        Show(true);
        return true;
    }
    return false;
}

void ServicePanel::Show(bool show) const {
    const PanelRow* row = RowOf(panel_);
    IScriptHost* host = services_.ui.script_host;
    if (!row || !host) return;
    IUiControl* frame = host->FindControl(kFramePath);
    IUiControl* close = host->FindControl(kClosePath);
    IUiControl* cell = host->FindControl(kCellPath);
    IUiControl* confirm = host->FindControl(kConfirmPath);
    // All four controls are needed before the first one is touched, so the panel is never left
    // half laid out.
    if (!frame || !close || !cell || !confirm) return;
    frame->SetValue(MakeTextValue(kTitle, UiValueKind::kCaption));
    confirm->SetValue(MakeTextValue(kConfirmText, UiValueKind::kCaption));
    // The frame goes first, because `Place` reads the parent's position as it is at that moment.
    // With the frame as parent at 50, 250, the cell's 78, 99 becomes 128, 349.
    Place(*frame, row->frame);
    Place(*cell, row->cell);
    Place(*close, row->close);
    Place(*confirm, row->confirm);
    // Comes last, so that the frame is shown only with its texts and places set.
    frame->SetValue(MakeNumberValue(show ? 1.0 : 0.0, UiValueKind::kVisible));
}

// Placement values have an index each: 0 and 1 are the position, to which the parent's is added, 2
// and 3 the width and height, taken as they are.
void ServicePanel::Place(IUiControl& control, const Rect& rect) const {
    double x = rect.x;
    double y = rect.y;
    if (IUiControl* parent = control.GetParent()) {
        UiControlValue value{.kind = UiValueKind::kPlacement, .index = 0};
        parent->GetValue(value);
        x += value.number;
        value = {.kind = UiValueKind::kPlacement, .index = 1};
        parent->GetValue(value);
        y += value.number;
    }
    const double placement[] = {x, y, static_cast<double>(rect.width), static_cast<double>(rect.height)};
    for (int32_t index = 0; index < 4; ++index) {
        control.SetValue({.kind = UiValueKind::kPlacement, .index = index, .number = placement[index]});
    }
}

// Also stops `Run`, which needs a marked slot. The panel itself stays on the screen.
void ServicePanel::Clear() {
    Unmark();
    if (IItemContainer* cells = ContainerOf(services_.item_system, kPanelCells)) cells->ClearCell(kPanelCell);
}

// Only the slot of `cell` is used, and it is taken as a slot of the bag. The item stays in the
// bag: the panel gets a reference to it, and the bag cell a mark.
void ServicePanel::Put(Cell cell) {
    IItemContainer* bag = ContainerOf(services_.item_system, ContainerId::kBag);
    IItemContainer* cells = ContainerOf(services_.item_system, kPanelCells);
    IHostItem* item = bag ? bag->GetItem(cell.slot) : nullptr;
    const PanelRow* row = RowOf(panel_);
    if (!services_.ui.remind || !cells || !item || !row || !row->accepts) return;
    if (!row->accepts(*item)) {
        if (ToNumber(row->refusal) != kNoText) services_.ui.ShowMessage(row->refusal);
        return;
    }
    // Created before the panel's cell is cleared, so a failure here leaves the previous item in
    // place.
    IHostItem* reference = hub_.CreateItem(ItemKind::kReference, item->GetId());
    if (!reference) return;
    cells->ClearCell(kPanelCell);
    // A cell that cannot take the reference has released it.
    if (!cells->PutItem(kPanelCell, reference, 1)) return;
    if (auto* link = dynamic_cast<IRefItem*>(reference->GetItemObject())) link->SetTarget(BagCell(cell.slot));
    // Must come before `Mark`, which overwrites the one remembered slot; the bag cell chosen
    // earlier would otherwise keep its mark.
    Unmark();
    Mark(cell.slot);
}

void ServicePanel::Run() const {
    const PanelRow* row = RowOf(panel_);
    if (!services_.ui.remind || marked_slot_ == kNoSlot || !row || !doing_) return;
    std::vector<int32_t> list;
    if (row->collect) {
        row->collect(list);
        if (list.empty() && row->empty_list_text != kNoText) services_.ui.ShowMessage(TextId{row->empty_list_text});
    }
    // Without the NPC system the request carries 0 as the NPC.
    const int32_t npc = services_.npcs ? services_.npcs->GetCurrentNpcId() : 0;
    requests_.SendServiceItem(npc, marked_slot_);
}

void ServicePanel::Mark(int32_t slot) {
    IItemContainer* bag = ContainerOf(services_.item_system, ContainerId::kBag);
    IHostItem* item = bag ? bag->GetItem(slot) : nullptr;
    if (!item) return;
    // The mark covers the whole stack. A count of 0, as in `Unmark`, takes it off.
    bag->MarkCell(slot, item->GetAttribute(ItemAttribute::kStackCount));
    marked_slot_ = slot;
}

void ServicePanel::Unmark() {
    // Makes a second call harmless, and with it the calls from `Clear` and `Put` when nothing has
    // been chosen.
    if (marked_slot_ == kNoSlot) return;
    if (IItemContainer* bag = ContainerOf(services_.item_system, ContainerId::kBag)) bag->MarkCell(marked_slot_, 0);
    marked_slot_ = kNoSlot;
}

}  // namespace orvandel::inventory
