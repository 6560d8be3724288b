/*
 * Runs the panel that transfers attributes from a donor item to a receiver item, with table 88
 * deciding which items pair up. A drop or a right-click leads to Place, which picks the cell,
 * checks the pair and requests a preview that the server's reply fills in. Confirming the transfer
 * leads to SendTransfer through a plain message box if no scrolls are needed, and otherwise
 * through a scroll dialog that first asks whether the bag holds enough. The Lua functions set
 * open_, which gates moves, uses and tooltips; prefer_bound_ and transfer_ carry the scroll choice
 * and the message between events.
 */
#include "equipment/attributes/attr_merge.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "equipment/shared/equip_requests.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/panel_items.h"
#include "framework/format.h"
#include "sdk/client/info_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

// Recognises the opening of the service and addresses the transfer itself; the preview goes out
// under kServiceOfRefine instead.
constexpr int32_t kMergeService = 121;
constexpr ContainerId kMergePanel{1650};
constexpr int32_t kReceiverCell = 0;
constexpr int32_t kDonorCell = 1;
constexpr int32_t kPreviewCell = 2;
// Handed to ShowConfirm with the scroll question, and expected back as the first parameter of the
// query and result events, which are ignored under another id.
constexpr int32_t kScrollDialog = -1;
constexpr int32_t kTransferDialog = 66301;
constexpr TextId kNoScrollsQuestion{55304};
constexpr TableId kTransfers{88};
constexpr TableId kRecipes{40};
// Supplies the name in the scroll line. The scrolls to spend are gathered by kScrollSubtype, not
// by this id.
constexpr int32_t kScrollItem = 20732010;
constexpr int32_t kScrollSubtype = 244;
// Caps the level a transfer is charged up to, so at most two scroll bytes of a row are added:
// those of levels 0 and 1.
constexpr int kTopLevel = 2;
/// A donor's row of table 40 gives the scrolls that each level needs, a byte for each, from this offset plus the level.
constexpr size_t kRowScrollsAt = 9;
constexpr size_t kTooltipSize = 4095;

constexpr TextId kNotEquipment{54136};

constexpr HiddenText kWrongEquipment = "请放入正确的装备进行装备属性转移"_hidden;
constexpr HiddenText kWrongPair = "请放入对应的装备进行属性转移"_hidden;
constexpr HiddenText kLowerQuality = "新装备的品质要低于旧装备品质才可进行转移"_hidden;
constexpr HiddenText kTooFewScrolls = "装备品质卷轴材料不足，无法转移"_hidden;
constexpr HiddenText kScrollQuestion =
    "\n\n转移后，旧装备的属性将覆盖到新装备。\n当新旧装备或转移材料是绑定的，转移后的装备将变成绑定。"_hidden;
constexpr HiddenText kPreferBound = "优先使用/C20已绑定/C00的装备品质卷轴"_hidden;
constexpr HiddenText kUseUnbound = "使用/C20未绑定/C00的装备品质卷轴"_hidden;
constexpr HiddenText kScrollLine = "%s/C00×%d"_hidden;

/// A row of table 88: which donor gives its attributes to which receiver, and the scrolls of each level.
struct TransferRow {
    explicit TransferRow(ByteView bytes) : row(bytes) {}
    int32_t Donor() const { return row.I32(0); }
    int32_t Receiver() const { return row.I32(4); }

    ByteView row;
};

/// The cell that a row of table 88 gives the item, if it names the item for a cell that is wanted.
std::optional<int32_t> CellInRow(const TransferRow& row, IHostItem& item, std::optional<int32_t> wanted) {
    const bool donor = row.Donor() == item.GetId();
    const bool receiver = row.Receiver() == item.GetId();
    if (wanted == kDonorCell && donor) return kDonorCell;
    if (wanted == kReceiverCell && receiver) return kReceiverCell;
    // A right-click has no cell in mind: the first row that names the item decides.
    if (!wanted && (donor || receiver)) return donor ? kDonorCell : kReceiverCell;
    // A wanted cell that the row doesn't give the item ends here. The preview cell matches no row,
    // so a drop on it is refused as wrong equipment.
    return std::nullopt;
}

}  // namespace

// Adds up the scrolls of each level from the receiver's up to, but not including, the donor's.
// With bytes 3 and 5 at offsets 9 and 10, receiver level 0 and donor level 2 cost 3 + 5 = 8, and
// receiver level 1 costs 5. Equal levels above 0 cost nothing, and neither does a missing row.
int32_t ScrollsForTransfer(ByteView donor_row, int receiver_level, int donor_level) {
    if (!donor_row) return 0;
    // A negative receiver level counts as 0, which also keeps the offset below from reaching back
    // before the scroll bytes.
    const int start = std::max(receiver_level, 0);
    // A donor of level 0 takes its level from byte 8 of the row instead, so it can still cost
    // scrolls.
    const int end = std::min(donor_level == 0 ? donor_row.U8(8) : donor_level, kTopLevel);
    int32_t scrolls = 0;
    for (int level = start; level < end; ++level) scrolls += donor_row.U8(kRowScrollsAt + static_cast<size_t>(level));
    return scrolls;
}

EventMapDesc CEquipAttrMerge::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipAttrMerge::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipAttrMerge::OnShutdown>(events::kModuleShutdown),
        On<&CEquipAttrMerge::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipAttrMerge::OnItemMoved>(events::kItemMoved),
        On<&CEquipAttrMerge::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipAttrMerge::OnDialogResult>(events::kDialogResult),
        On<&CEquipAttrMerge::OnMessageBoxAnswer>(events::kMessageBoxAnswer),
        On<&CEquipAttrMerge::OnNpcServiceResult>(events::kNpcServiceResult),
        On<&CEquipAttrMerge::OnNpcServiceQuery>(events::kNpcServiceQuery),
    };
    return {kRows};
}

void CEquipAttrMerge::OnAllModulesCreated() {
    // Comes first because the recipe table below is opened through the services it binds.
    Bind(Needs(0));
    if (services_.tables) recipes_ = Table(services_.tables, kRecipes);
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipAttrMerge::OnCellTooltip>(HookId::kCellTooltip).Only(kMergePanel),
        Hook<&CEquipAttrMerge::OnCellDraw>(HookId::kCellDraw).Only(kMergePanel),
        Hook<&CEquipAttrMerge::OnCellState>(HookId::kCellState).Only(kMergePanel),
        Hook<&CEquipAttrMerge::OnCellUse>(HookId::kCellUse).Only(kMergePanel),
        Hook<&CEquipAttrMerge::OnCellUse>(HookId::kCellUse).Only(ContainerId::kBag),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipAttrMerge::LuaOpenUi>("lua_EquipAttrMerge_OpenUI"_hidden),
        Lua<&CEquipAttrMerge::LuaCloseUi>("lua_EquipAttrMerge_CloseUI"_hidden),
    };
    // The use handler is registered for the panel and for the bag, since a right-click in the bag
    // places an item while the panel is open.
    RegisterHooksFirst(kHooks, kFunctions);
}

void CEquipAttrMerge::OnShutdown() {
    OnModuleShutdown();
    cast_.Stop();
    items_.ReleaseAll();
}

void CEquipAttrMerge::OnNpcServiceOpen(const HostEvent& event) {
    if (event.p2.Int() == kMergeService) services_.ui.Call(UiCallback::kOnOpenEquipMergeDlg, "%d", 1);
}

void CEquipAttrMerge::LuaOpenUi() {
    open_ = true;
    Refresh();
}

// Gives back every cell's item, so a preview reply that arrives after closing finds no receiver
// and is dropped.
void CEquipAttrMerge::LuaCloseUi() {
    open_ = false;
    items_.ReleaseAll();
    cast_.Forget();
}

int CEquipAttrMerge::QualityOf(int32_t cell) const {
    return EquipQualityLevel(items_.At(cell), recipes_);
}

// Zero stands both for an incomplete pair and for a transfer that is free, so callers that must
// tell them apart check the cells themselves, as SendTransfer does.
int32_t CEquipAttrMerge::ScrollsNeeded() const {
    if (!items_.IsFilled(kReceiverCell) || !items_.IsFilled(kDonorCell)) return 0;
    const ByteView row = FindTableRow(services_.tables, kTransfers, items_.At(kDonorCell)->GetId());
    return ScrollsForTransfer(row, QualityOf(kReceiverCell), QualityOf(kDonorCell));
}

// Sends an empty text when no scrolls are needed, which clears the line left by an earlier pair.
void CEquipAttrMerge::ShowScrolls() const {
    const int32_t scrolls = ScrollsNeeded();
    std::string line;
    if (scrolls > 0 && services_.hub) {
        AppendFormat(line, kScrollLine.View(), services_.hub->GetColoredItemNameText(kScrollItem), scrolls);
    }
    services_.ui.Call(UiCallback::kOnUpdateNeedCharm, "'%s'", line.c_str());
}

// Enables the button while both cells are filled and otherwise disables it and clears the scroll
// line. It doesn't write the line for a full pair; Place calls ShowScrolls afterwards for that.
void CEquipAttrMerge::Refresh() const {
    if (items_.IsFilled(kReceiverCell) && items_.IsFilled(kDonorCell)) {
        services_.ui.Call(UiCallback::kEnableEquipMergeButton, "%d", 1);
        return;
    }
    services_.ui.Call(UiCallback::kEnableEquipMergeButton, "%d", 0);
    services_.ui.Call(UiCallback::kOnUpdateNeedCharm, "'%s'", "");
}

// Handles a drop, where wanted is the target cell, and a right-click, where it is empty and the
// table picks the cell. The item goes in before the pair is checked, because KeepsPair reads both
// items from their cells.
void CEquipAttrMerge::Place(int32_t bag_slot, std::optional<int32_t> wanted) {
    IHostItem* item = services_.ItemAt(BagCell(bag_slot));
    if (!services_.hub || !services_.ItemSystem() || !item) return;
    if (!MayPlace(*item)) return;
    const Table transfers(services_.tables, kTransfers);
    const std::optional<int32_t> cell = CellFor(transfers, *item, wanted);
    if (!cell) {
        services_.ui.ShowLiteral(kWrongEquipment);
        return;
    }
    // The old preview belongs to the former pair, so it goes before the cell changes.
    items_.Release(kPreviewCell);
    if (!items_.PutReference(*cell, bag_slot)) return;
    if (items_.IsFilled(kReceiverCell) && items_.IsFilled(kDonorCell) && !KeepsPair(transfers, *cell)) return;
    Refresh();
    SendPreview();
    ShowScrolls();
}

// Needs services_.hub, which Place has checked. An item without a definition is refused without a
// message.
bool CEquipAttrMerge::MayPlace(IHostItem& item) const {
    if (item.GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(kNotEquipment);
        return false;
    }
    if (services_.hub->GetTimeLimitState(&item) != TimeLimitState::kNone) {
        services_.ui.ShowMessage(TextId::kItemLocked);
        return false;
    }
    return static_cast<bool>(item.GetDefinition());
}

std::optional<int32_t> CEquipAttrMerge::CellFor(const Table& transfers, IHostItem& item,
                                                std::optional<int32_t> wanted) {
    std::optional<int32_t> cell;
    // Stops at the first row that fits, so table order matters for a right-click: an item that is
    // a receiver in row 3 and a donor in row 7 goes to the receiver cell.
    for (int32_t index = 0; index < transfers.GetRowCount() && !cell; ++index) {
        cell = CellInRow(TransferRow(transfers.GetRow(index)), item, wanted);
    }
    return cell;
}

// Needs both cells filled, as it uses their items unchecked. On a mismatch it takes out just the
// item in the given cell, the one placed last, and leaves its partner.
bool CEquipAttrMerge::KeepsPair(const Table& transfers, int32_t cell) {
    const int32_t donor = items_.At(kDonorCell)->GetId();
    const int32_t receiver = items_.At(kReceiverCell)->GetId();
    bool paired = false;
    for (int32_t index = 0; index < transfers.GetRowCount() && !paired; ++index) {
        const TransferRow row(transfers.GetRow(index));
        paired = row.Donor() == donor && row.Receiver() == receiver;
    }
    if (!paired) {
        items_.Release(cell);
        services_.ui.ShowLiteral(kWrongPair);
        return false;
    }
    // Equal levels pass: donor 1 with receiver 1 is kept, donor 0 with receiver 1 is refused.
    if (QualityOf(kDonorCell) < QualityOf(kReceiverCell)) {
        items_.Release(cell);
        services_.ui.ShowLiteral(kLowerQuality);
        return false;
    }
    return true;
}

int CEquipAttrMerge::OnItemMoved(const HostEvent& event) {
    if (!open_) return kPassOn;
    const Cell source{ContainerId{event.p1.Int()}, event.p2.Int()};
    const Cell target{ContainerId{event.p3.Int()}, event.p4.Int()};
    // Reported as handled even when Place refuses the item, since the panel has dealt with the
    // drop by then.
    if (source.container == ContainerId::kBag && target.container == kMergePanel) {
        Place(source.slot, target.slot);
        return kHandled;
    }
    if (source.container == kMergePanel && source.slot >= kReceiverCell && source.slot <= kPreviewCell) {
        items_.Release(source.slot);
        Refresh();
        services_.ui.Call(UiCallback::kOnOpenEquipMergeDlg, "'%s', '%s', '%s', '%s'", "", "", "", "");
    }
    return kPassOn;
}

// Serves both registrations: a use in the bag places the item, a use on the donor or receiver cell
// takes it out together with the preview. Using the preview cell changes nothing.
int CEquipAttrMerge::OnCellUse(const CellRecord& record) {
    if (!open_) return kPassOn;
    if (record.cell.container == ContainerId::kBag) {
        Place(record.cell.slot, std::nullopt);
        return kHandled;
    }
    if (record.cell.slot == kReceiverCell || record.cell.slot == kDonorCell) {
        items_.Release(record.cell.slot);
        items_.Release(kPreviewCell);
        Refresh();
    }
    return kPassOn;
}

// Chooses between the two confirmations by the scrolls needed. Nothing is sent yet; the answer
// arrives in a later event.
int CEquipAttrMerge::OnDialogResult(const HostEvent& event) {
    if (event.p1.Int() != kTransferDialog || !services_.ui.remind) return kPassOn;
    if (ScrollsNeeded() > 0) {
        if (services_.ui.info)
            services_.ui.info->ShowConfirm(kScrollQuestion, kPreferBound, kUseUnbound, kScrollDialog);
        // The starting choice until the dialog's query reports which option the player took.
        prefer_bound_ = true;
    } else {
        services_.ui.ShowMessage(kNoScrollsQuestion);
    }
    return kHandled;
}

int CEquipAttrMerge::OnMessageBoxAnswer(const HostEvent& event) {
    if (TextId{event.p1.Int()} != kNoScrollsQuestion) return kPassOn;
    if (event.p2.Int() == 1) SendTransfer();
    return kHandled;
}

// Answers the scroll dialog with 1 if the bag holds enough scrolls of the chosen sort and 0 if
// not. The transfer itself waits for the result event.
int CEquipAttrMerge::OnNpcServiceQuery(const HostEvent& event) {
    if (event.p1.Int() != kScrollDialog || !services_.hub) return kPassOn;
    prefer_bound_ = event.p2.Int() == 1;
    PostEvent(events::kNpcServiceReply, CollectScrolls() ? 1 : 0);
    return kHandled;
}

int CEquipAttrMerge::OnNpcServiceResult(const HostEvent& event) {
    if (event.p1.Int() != kScrollDialog) return kPassOn;
    SendTransfer();
    return kHandled;
}

// Writes the scrolls to spend into transfer_ and tells whether they suffice. It runs for the
// dialog's query and again in SendTransfer, so the list sent reflects the bag at that moment.
bool CEquipAttrMerge::CollectScrolls() {
    // Empties the list first, so that a transfer without scrolls doesn't carry those of an earlier
    // attempt.
    WriteTransferScrolls(transfer_, {});
    const int32_t needed = ScrollsNeeded();
    if (needed <= 0) return true;
    if (!services_.hub) return false;
    std::array<ItemCellRef, kMaxTransferScrolls> scrolls{};
    // Goes in as the room in the array and comes back as the number found, which is clamped before
    // it sizes the span.
    auto count = static_cast<int32_t>(scrolls.size());
    const bool enough =
        services_.hub->CollectBagItemsBySubType(scrolls.data(), &count, needed, kScrollSubtype, prefer_bound_);
    const auto collected = static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(scrolls.size())));
    WriteTransferScrolls(transfer_, std::span(scrolls).first(collected));
    return enough;
}

// Both confirmations end here. The cells are checked again because an item may have been taken out
// while the question was open.
void CEquipAttrMerge::SendTransfer() {
    if (!items_.IsFilled(kReceiverCell) || !items_.IsFilled(kDonorCell)) return;
    const ItemCellRef donor = MakeItemCellRef(items_.At(kDonorCell));
    const ItemCellRef receiver = MakeItemCellRef(items_.At(kReceiverCell));
    WriteTransferItems(transfer_, donor, receiver);
    if (!CollectScrolls()) {
        services_.ui.ShowLiteral(kTooFewScrolls);
        return;
    }
    SendByEvent(kMergeService, transfer_);
}

void CEquipAttrMerge::SendPreview() {
    const ItemCellRef donor = MakeItemCellRef(items_.At(kDonorCell));
    const ItemCellRef receiver = MakeItemCellRef(items_.At(kReceiverCell));
    SendByEvent(kServiceOfRefine, AttrMergePreview(donor, receiver));
}

// Handles two replies: the first code reports a finished transfer, the second carries the record
// for the preview. Refusals of either are shown and go no further.
int CEquipAttrMerge::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kAttrMerge, EquipOpCode::kAttrMergeSecond});
    if (!reply) return kPassOn;
    if (ShowIfRefused(*reply)) return kHandled;
    if (reply->code == EquipOpCode::kAttrMerge) {
        cast_.Start();
        // The references are dropped once the transfer is done, and Refresh then disables the
        // button until a new pair is placed.
        items_.Release(kReceiverCell);
        items_.Release(kDonorCell);
        Refresh();
        return kHandled;
    }
    IHostItem* receiver = items_.At(kReceiverCell);
    // The size is checked before the record is cut from the reply; a short reply leaves the
    // preview cell as it was.
    if (!receiver || !reply->HasData(ItemInstanceRecord::kSize) || !services_.hub) return kPassOn;
    IHostItem* preview = services_.hub->CreateItem(ItemKind::kEquipment, receiver->GetId());
    if (!preview) return kPassOn;
    // The preview is a new item with the receiver's id and the server's record, so the receiver in
    // the bag stays untouched.
    preview->SetInstanceRecord(reply->data.Sub(0, ItemInstanceRecord::kSize));
    items_.Put(kPreviewCell, preview);
    return kPassOn;
}

int CEquipAttrMerge::OnCellDraw(const CellDrawRecord& record) {
    items_.Draw(record);
    cast_.MoveTo(record);
    cast_.TakeResult();
    return kHandled;
}

int CEquipAttrMerge::OnCellState(TipRequest& record) const {
    record.flag_a = 1;
    record.flag_b = 1;
    // The preview is created from a reply and stands for no bag item, so it can't be dragged out.
    record.draggable = record.cell.slot == kPreviewCell ? 0 : 1;
    return kHandled;
}

int CEquipAttrMerge::OnCellTooltip(TipRequest& record) const {
    if (!open_) return kPassOn;
    items_.CopyTooltip(record, kTooltipSize);
    return kHandled;
}

}  // namespace orvandel::equipment
