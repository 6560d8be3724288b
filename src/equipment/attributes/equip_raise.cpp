/*
 * Keeps the equipment and materials of two panels, wash and raise, and sends a request for either.
 * A drag from the bag goes through Place, which checks the item and stores its bag slot in items_,
 * shared by both panels; raising_ decides which rules hold. A dialog result leads, through a
 * warning for some materials, to SendWash or SendRaise, which check money and stones at that
 * moment. The reply releases the materials, and a success puts the changed equipment into the
 * panel's own container until ForgetChanged clears it. Cell 0 has to be filled before the
 * materials.
 */
#include "equipment/attributes/equip_raise.h"

#include <algorithm>
#include <vector>

#include "equipment/shared/equip_requests.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/panel_items.h"
#include "sdk/client/script_table.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kWashService = 151;
constexpr int32_t kRaiseService = 152;
constexpr ContainerId kWashPanel{1659};
constexpr ContainerId kRaisePanel{1660};
constexpr int32_t kEquipmentCell = 0;
constexpr int32_t kFirstMaterialCell = 1;
constexpr int32_t kLastWashCell = 5;
constexpr int32_t kLastRaiseCell = 1;
constexpr int32_t kWashDialog = 66303;
constexpr int32_t kRaiseDialog = 66304;
// The text id of each warning is also how OnMessageBoxAnswer tells which box was answered.
constexpr TextId kWashWarning{55448};
constexpr TextId kRaiseWarning{55449};
constexpr int32_t kRaiseStone = 20754000;
constexpr TableId kCostTable{92};
constexpr int32_t kCostRow = 48;
constexpr int kWashOpened = 1;
constexpr int kRaiseOpened = 3;
constexpr int32_t kLastBagSlot = 119;
constexpr size_t kTooltipSize = 4095;

constexpr TextId kNotEquipment{54136};
constexpr TextId kStillLocked{20484};
constexpr TextId kWashTooPoor{20188};
constexpr TextId kWashTooFewStones{20187};
constexpr TextId kNoMaterial{20190};
constexpr TextId kRaiseTooPoor{20192};
constexpr TextId kRaiseTooFewStones{20191};

constexpr HiddenText kWashed = "/C34洗练成功！"_hidden;
constexpr HiddenText kWashFailed = "洗练失败！"_hidden;
constexpr HiddenText kRaised = "/C34晋级成功！"_hidden;
// In the order of the row's 4-byte fields, since LuaGetRaiseInfo takes the offset from the index:
// the name at index 3 gets the value at 2 + 4 * 3 = 14, which RaiseCosts::From reads as
// raise_stones.
constexpr HiddenText kCostFields[] = {"WashMoney"_hidden,    "RaiseMoney"_hidden,  "WashItemNum"_hidden,
                                      "RaiseItemNum"_hidden, "WashLV1Rate"_hidden, "WashLV2Rate"_hidden,
                                      "WashLV3Rate"_hidden,  "WashAddRate"_hidden};

int QualityLevelOf(IHostItem* equipment) {
    return RecordOf(equipment).Equip().QualityLevel();
}

}  // namespace

RaiseCosts RaiseCosts::From(ByteView row) {
    // Filled by position, so the order here must follow the order of the members in RaiseCosts.
    return {row.I32(2), row.I32(6), row.I32(10), row.I32(14), {row.I32(18), row.I32(22), row.I32(26)}, row.I32(30)};
}

// Materials add to the base of the quality level, and a level outside 0 to 2 has a base of 0 but
// still gains from them. With a base of 40 and 15 for each material, three give 85, and five give
// 115, cut to 100. The sum is taken in 64 bits so that large table values cannot overflow before
// the clamp.
int32_t WashSuccessRate(const RaiseCosts& costs, int quality_level, int materials) {
    const int64_t base = quality_level >= 0 && quality_level <= 2 ? costs.wash_rates[quality_level] : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(base + int64_t{costs.rate_per_material} * materials, 0, 100));
}

EventMapDesc CEquipRaise::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipRaise::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipRaise::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipRaise::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipRaise::OnItemMoved>(events::kItemMoved),
        On<&CEquipRaise::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipRaise::OnBagUpdate>(events::ServerMessage(MessageId::kItem)),
        On<&CEquipRaise::OnDialogResult>(events::kDialogResult),
        On<&CEquipRaise::OnMessageBoxAnswer>(events::kMessageBoxAnswer),
    };
    return {kRows};
}

void CEquipRaise::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kHub | Need::kMessages | Need::kTables);
    if (services_.tables) costs_ = Table(services_.tables, kCostTable);
    static constexpr HookEntry kHooks[] = {
        HookMaybeWithoutRecord<&CEquipRaise::OnCellTooltip>(HookId::kCellTooltip).Only(kWashPanel),
        HookMaybeWithoutRecord<&CEquipRaise::OnCellDraw>(HookId::kCellDraw).Only(kWashPanel),
        HookMaybeWithoutRecord<&CEquipRaise::OnCellState>(HookId::kCellState).Only(kWashPanel),
        Hook<&CEquipRaise::OnCellUse>(HookId::kCellUse).Only(kWashPanel),
        HookMaybeWithoutRecord<&CEquipRaise::OnCellTooltip>(HookId::kCellTooltip).Only(kRaisePanel),
        HookMaybeWithoutRecord<&CEquipRaise::OnCellDraw>(HookId::kCellDraw).Only(kRaisePanel),
        HookMaybeWithoutRecord<&CEquipRaise::OnCellState>(HookId::kCellState).Only(kRaisePanel),
        Hook<&CEquipRaise::OnCellUse>(HookId::kCellUse).Only(kRaisePanel),
        Hook<&CEquipRaise::OnCellUse>(HookId::kCellUse).Only(ContainerId::kBag),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipRaise::LuaOpenWashUi>("lua_OpenEquipWashUI"_hidden),
        Lua<&CEquipRaise::LuaOpenRaiseUi>("lua_OpenEquipRaiseUI"_hidden),
        Lua<&CEquipRaise::LuaGetRaiseInfo>("lua_GetEquipRaiseInfo"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

RaiseCosts CEquipRaise::Costs() const {
    const ByteView row = costs_.FindRow(kCostRow, 2);
    SoftAssert(Kernel(), static_cast<bool>(row));
    return RaiseCosts::From(row);
}

int32_t CEquipRaise::Stones() const {
    int32_t count = 0;
    if (services_.hub) services_.hub->FindItemsDefault(kRaiseStone, false, nullptr, nullptr, &count);
    return count;
}

int64_t CEquipRaise::Money() const {
    // Widened before the addition: amounts of 2000000000 and 1000000000 would not fit in 32 bits
    // together.
    return services_.hub ? int64_t{services_.hub->GetCurrencyD()} + services_.hub->GetCurrencyB() : 0;
}

void CEquipRaise::ShowStones() const {
    const int32_t stones = services_.hub ? services_.hub->FindItemAnywhere(kRaiseStone) : 0;
    // The first number tells the dialog what the second one is: 0 for the stones here, 1 for the
    // success rate in RefreshRate.
    services_.ui.Call(UiCallback::kOnUpdateEquipRaiseDlg, "%d, %d", 0, stones);
}

void CEquipRaise::OnNpcServiceOpen(const HostEvent& event) {
    const int32_t service = event.p2.Int();
    if (service != kWashService && service != kRaiseService) return;
    services_.ui.Call(UiCallback::kOnOpenEquipRaiseDlg, "%d", service == kWashService ? kWashOpened : kRaiseOpened);
    ShowStones();
}

// Sets washing_ or raising_ through the reference, ahead of RefreshButton, which reads raising_.
// Closing empties the cells, so nothing held is carried over to the next opening.
void CEquipRaise::Open(bool& mode, LuaCall& call) {
    SoftAssert(Kernel(), call.Count() == 1);
    mode = call.Number(1) != 0;
    open_ = mode;
    if (open_) {
        RefreshButton();
        RefreshRate();
    } else {
        EmptyAll();
    }
}

void CEquipRaise::LuaOpenWashUi(LuaCall& call) {
    Open(washing_, call);
}

void CEquipRaise::LuaOpenRaiseUi(LuaCall& call) {
    Open(raising_, call);
}

int CEquipRaise::LuaGetRaiseInfo(LuaCall& call) const {
    SoftAssert(Kernel(), call.Count() == 1);
    IScriptTable* table = services_.ui.script_host ? services_.ui.script_host->GetScriptTable() : nullptr;
    const ByteView row = costs_.FindRow(kCostRow, 2);
    if (!table || !row) return call.Return(nullptr);
    call.PushNewTable();
    for (size_t field = 0; field < std::size(kCostFields); ++field) {
        table->SetIntField(call.State(), kCostFields[field], row.I32(2 + 4 * field));
    }
    return 1;
}

// Looks in the bag slot that cell 0 remembers, at the time of the call, so an item that has left
// the slot since is not returned. The result is null for an empty cell or for something other than
// equipment, and callers have to check.
IHostItem* CEquipRaise::BagEquipmentOfCell0() const {
    IHostItem* item =
        items_.IsFilled(kEquipmentCell) ? services_.ItemAt(BagCell(items_.SlotOf(kEquipmentCell))) : nullptr;
    return item && item->GetKind() == ItemKind::kEquipment ? item : nullptr;
}

void CEquipRaise::RefreshButton() const {
    // The dialog gets one of four states: 0 or 1 for the wash, 2 or 3 for the raise, the odd one
    // meaning that the needed cells are filled. A raise with the equipment but no material sends
    // 2.
    if (raising_) {
        const bool ready = items_.IsFilled(kEquipmentCell) && items_.IsFilled(kFirstMaterialCell);
        services_.ui.Call(UiCallback::kEnableEquipRaiseButton, "%d", ready ? 3 : 2);
    } else {
        services_.ui.Call(UiCallback::kEnableEquipRaiseButton, "%d", items_.IsFilled(kEquipmentCell) ? 1 : 0);
    }
}

void CEquipRaise::RefreshRate() const {
    const RaiseCosts costs = Costs();
    IHostItem* equipment = BagEquipmentOfCell0();
    int materials = 0;
    for (int32_t cell = kFirstMaterialCell; cell <= kLastWashCell; ++cell) materials += items_.IsFilled(cell) ? 1 : 0;
    const int32_t rate = equipment ? WashSuccessRate(costs, QualityLevelOf(equipment), materials) : 0;
    services_.ui.Call(UiCallback::kOnUpdateEquipRaiseDlg, "%d, %d", 1, rate);
}

void CEquipRaise::Place(int32_t bag_slot, int32_t cell) {
    SoftAssert(Kernel(), services_.hub && services_.ui.remind);
    IHostItem* item = services_.hub ? services_.ItemAt(BagCell(bag_slot)) : nullptr;
    if (!item || !services_.ui.remind) return;
    if (item->GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(kNotEquipment);
        return;
    }
    const TimeLimitState lock = services_.hub->GetTimeLimitState(item);
    if (lock == TimeLimitState::kLocked) {
        services_.ui.ShowMessage(TextId::kItemLocked);
        return;
    }
    const int32_t last_cell = raising_ ? kLastRaiseCell : kLastWashCell;
    if (cell < kEquipmentCell || cell > last_cell) return;
    if (cell != kEquipmentCell) {
        if (!items_.IsFilled(kEquipmentCell)) return;
        // An item whose lock is still running out may be the equipment in cell 0, but not a
        // material; one that is fully locked was turned away above for every cell.
        if (lock == TimeLimitState::kUnlocking) {
            services_.ui.ShowMessage(kStillLocked);
            return;
        }
        IHostItem* equipment = BagEquipmentOfCell0();
        const EquipDefinition own(equipment ? equipment->GetDefinition() : WritableBytes());
        const EquipDefinition material(item->GetDefinition());
        // A material has to match the equipment in name and grade, and for a raise in quality
        // level too. A mismatch ends without a message. The null test comes first because the
        // equipment may have left the bag since it was placed, and its definition is then built
        // from empty bytes.
        if (!equipment || own.Name() != material.Name() || own.Grade() != material.Grade()) return;
        if (raising_ && QualityLevelOf(equipment) != QualityLevelOf(item)) return;
    } else {
        ForgetChanged();
    }
    if (!items_.PutReference(cell, bag_slot)) return;
    RefreshButton();
    RefreshRate();
}

void CEquipRaise::Empty(int32_t cell) {
    if (cell == kEquipmentCell) {
        EmptyAll();
        return;
    }
    items_.Release(cell);
}

void CEquipRaise::EmptyAll() {
    items_.ReleaseAll();
    ForgetChanged();
}

int CEquipRaise::OnItemMoved(const HostEvent& event) {
    if (!open_) return kPassOn;
    const Cell source{ContainerId{event.p1.Int()}, event.p2.Int()};
    const Cell target{ContainerId{event.p3.Int()}, event.p4.Int()};
    const auto is_panel = [](ContainerId container) { return container == kWashPanel || container == kRaisePanel; };
    if (source.container == ContainerId::kBag && is_panel(target.container)) {
        Place(source.slot, target.slot);
        return kHandled;
    }
    // Something dragged out of a panel frees its cell here, but the event passes on, unlike a drag
    // from the bag, which is consumed even when Place refuses the item.
    if (is_panel(source.container) && source.slot >= kEquipmentCell && source.slot <= kLastWashCell) {
        Empty(source.slot);
        RefreshButton();
        RefreshRate();
    }
    return kPassOn;
}

int CEquipRaise::OnCellUse(const CellRecord& record) {
    if (!open_) return kPassOn;
    // Using a bag item does nothing here while a panel is open; items come in by dragging.
    if (record.cell.container == ContainerId::kBag) return kHandled;
    if (record.cell.slot >= kEquipmentCell && record.cell.slot <= kLastWashCell) {
        Empty(record.cell.slot);
        RefreshButton();
        RefreshRate();
    }
    return kPassOn;
}

bool CEquipRaise::MaterialsNeedWarning() const {
    for (int32_t cell = kFirstMaterialCell; cell <= kLastWashCell; ++cell) {
        const ItemInstanceRecord record = RecordOf(items_.At(cell));
        // The byte at 97 is read as signed: 1 counts, while 200 becomes -56 and does not. One such
        // material is enough, and cells without a record are passed over.
        if (record && (static_cast<int8_t>(record.Bytes().U8(97)) > 0 || record.Bytes().I32(195) > 0)) return true;
    }
    return false;
}

int CEquipRaise::OnDialogResult(const HostEvent& event) {
    const int32_t dialog = event.p1.Int();
    if (dialog != kWashDialog && dialog != kRaiseDialog) return kPassOn;
    if (MaterialsNeedWarning()) {
        services_.ui.ShowMessage(dialog == kWashDialog ? kWashWarning : kRaiseWarning);
    } else if (dialog == kWashDialog) {
        SendWash();
    } else {
        SendRaise();
    }
    return kHandled;
}

int CEquipRaise::OnMessageBoxAnswer(const HostEvent& event) {
    const TextId box{event.p1.Int()};
    if (box != kWashWarning && box != kRaiseWarning) return kPassOn;
    if (event.p2.Int() != 1) return kHandled;
    if (box == kWashWarning) {
        SendWash();
    } else {
        SendRaise();
    }
    return kHandled;
}

void CEquipRaise::SendWash() {
    // The checks run here, after any warning was answered, so they see the money and stones of
    // that moment. Money is tested first, so a player short of both gets that message alone.
    if (!items_.IsFilled(kEquipmentCell)) return;
    const RaiseCosts costs = Costs();
    if (Money() < costs.wash_money) return services_.ui.ShowMessage(kWashTooPoor);
    if (Stones() < costs.wash_stones) return services_.ui.ShowMessage(kWashTooFewStones);
    const ItemCellRef equipment = MakeItemCellRef(items_.At(kEquipmentCell));
    std::vector<ItemCellRef> materials;
    for (int32_t cell = kFirstMaterialCell; cell <= kLastWashCell; ++cell) {
        // Empty cells are left out, so filled cells 1, 3 and 5 give a list of three in that order.
        if (items_.IsFilled(cell)) materials.push_back(MakeItemCellRef(items_.At(cell)));
    }
    WriteWashRequest(request_, equipment, materials);
    SendByEvent(kWashService, request_);
}

void CEquipRaise::SendRaise() {
    if (!items_.IsFilled(kEquipmentCell)) return;
    if (!items_.IsFilled(kFirstMaterialCell)) return services_.ui.ShowMessage(kNoMaterial);
    const RaiseCosts costs = Costs();
    if (Money() < costs.raise_money) return services_.ui.ShowMessage(kRaiseTooPoor);
    if (Stones() < costs.raise_stones) return services_.ui.ShowMessage(kRaiseTooFewStones);
    const ItemCellRef equipment = MakeItemCellRef(items_.At(kEquipmentCell));
    const ItemCellRef material = MakeItemCellRef(items_.At(kFirstMaterialCell));
    request_ = RaiseRequest(equipment, material);
    SendByEvent(kRaiseService, request_);
}

// Drops an earlier display first, as it may be in the other panel's container. changed_in_ is set
// when the put succeeded, so ForgetChanged does not clear a cell that was not filled.
void CEquipRaise::ShowChanged(ContainerId panel) {
    const int32_t slot = items_.SlotOf(kEquipmentCell);
    if (slot < 0 || slot > kLastBagSlot) return;
    ForgetChanged();
    PanelCells cells(services_, panel);
    if (cells.PutReference(kEquipmentCell, BagCell(slot))) changed_in_ = panel;
}

void CEquipRaise::ForgetChanged() {
    if (changed_in_ == ContainerId::kNone) return;
    PanelCells(services_, changed_in_).Clear(kEquipmentCell);
    changed_in_ = ContainerId::kNone;
}

int CEquipRaise::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kWash, EquipOpCode::kRaise});
    if (!reply) return kPassOn;
    if (ShowIfRefused(*reply)) return kHandled;
    if (reply->code == EquipOpCode::kWash) {
        if (!reply->HasData(1)) return kHandled;
        // A wash can be answered without a refusal and still fail: the first data byte, read as
        // signed, decides. 1 is a success; 0 and 255, which reads as -1, are failures.
        const bool washed = static_cast<int8_t>(reply->data.U8(0)) > 0;
        if (washed) ShowChanged(kWashPanel);
        services_.ui.ShowLiteral(washed ? kWashed : kWashFailed);
        // Materials are released after a failed wash as well, while the equipment stays in cell 0
        // for another try.
        for (int32_t cell = kFirstMaterialCell; cell <= kLastWashCell; ++cell) items_.Release(cell);
        RefreshButton();
        RefreshRate();
        return kHandled;
    }
    ShowChanged(kRaisePanel);
    items_.Release(kFirstMaterialCell);
    RefreshButton();
    services_.ui.ShowLiteral(kRaised);
    return kHandled;
}

void CEquipRaise::OnBagUpdate() {
    if (open_) ShowStones();
}

// Takes either record type as a plain pointer. A null record is reported and the hook passed on;
// OnCellTooltip tests it before open_, so it is reported with the panels closed too.
bool CEquipRaise::HasRecord(const void* record) const {
    SoftAssert(Kernel(), record != nullptr);
    return record != nullptr;
}

int CEquipRaise::OnCellDraw(const CellDrawRecord* record) const {
    if (!HasRecord(record)) return kPassOn;
    items_.Draw(*record);
    return kHandled;
}

int CEquipRaise::OnCellState(TipRequest* record) const {
    if (!HasRecord(record)) return kPassOn;
    record->flag_a = 1;
    record->flag_b = 1;
    record->draggable = 1;
    return kHandled;
}

int CEquipRaise::OnCellTooltip(TipRequest* record) const {
    if (!HasRecord(record)) return kPassOn;
    if (!open_) return kPassOn;
    items_.CopyTooltip(*record, kTooltipSize);
    return kHandled;
}

}  // namespace orvandel::equipment
