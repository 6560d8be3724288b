#include "equipment/forge/equip_split.h"

#include "equipment/shared/equip_requests.h"
#include "framework/tables.h"
#include "sdk/client/ui_control.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr ContainerId kRefineInput{1513};
constexpr ContainerId kRefinePreview{1514};
constexpr ContainerId kMaterialInput{1515};
constexpr ContainerId kMaterialPreview{1516};
constexpr ContainerId kPanelContainers[] = {kRefineInput, kRefinePreview, kMaterialInput, kMaterialPreview};

constexpr int32_t kMaterialService = 60;
constexpr int32_t kRefineService = 61;
constexpr int32_t kRefineDialog = 66201;
constexpr int32_t kMaterialDialog = 66202;
constexpr int32_t kFirstDialog = 66200;
constexpr int32_t kLastDialog = 66298;
constexpr TableId kSplitTable{64};

constexpr TextId kMaterialRefused{54100};
constexpr TextId kRefineNotEquipment{54101};
constexpr TextId kRefineLevel{54102};
constexpr TextId kRefineNotAllowed{54103};
constexpr TextId kRefineNoRow{54104};
constexpr TextId kMaterialNoRow{54105};

constexpr HiddenText kDialogs[] = {"UI.gameui.SplitDlg_Refine"_hidden, "UI.gameui.SplitDlg_Material"_hidden};
constexpr HiddenText kConfirmButtons[] = {"UI.gameui.SplitDlg_Refine.ConfirmButton"_hidden,
                                          "UI.gameui.SplitDlg_Material.ConfirmButton"_hidden};

/// A row of the split table.
class SplitRowView {
public:
    static constexpr int kMaterials = 4;

    explicit SplitRowView(ByteView row) : row_(row) {}

    int32_t MaterialId(int index) const { return row_.I32(1 + 6 * static_cast<size_t>(index)); }
    int MaterialCount(int index) const { return row_.I16(5 + 6 * static_cast<size_t>(index)); }
    bool HasMaterial() const {
        for (int i = 0; i < kMaterials; ++i) {
            if (MaterialId(i) > 0 && MaterialCount(i) > 0) return true;
        }
        return false;
    }
    int32_t OutputId() const { return row_.I32(25); }
    int OutputCount(int level) const {
        return level >= 0 && level <= 16 ? row_.I16(27 + 2 * static_cast<size_t>(level)) : 0;
    }

private:
    ByteView row_;
};

bool IsInput(ContainerId container) {
    return container == kRefineInput || container == kMaterialInput;
}

bool IsPreview(ContainerId container) {
    return container == kRefinePreview || container == kMaterialPreview;
}

}  // namespace

EventMapDesc CEquipSplit::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipSplit::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipSplit::OnShutdown>(events::kModuleShutdown),
        On<&CEquipSplit::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipSplit::OnItemMoved>(events::kItemMoved),
        On<&CEquipSplit::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipSplit::OnDialogResult>(events::kDialogResult),
    };
    return {kRows};
}

void CEquipSplit::OnAllModulesCreated() {
    Bind(Needs(0));
    static constexpr auto kHooks = [] {
        std::array<HookEntry, 17> hooks{};
        size_t next = 0;
        for (const ContainerId container : kPanelContainers) {
            hooks[next++] = Hook<&CEquipSplit::OnCellTooltip>(HookId::kCellTooltip).Only(container);
        }
        for (const ContainerId container : kPanelContainers) {
            hooks[next++] = Hook<&CEquipSplit::OnCellDraw>(HookId::kCellDraw).Only(container);
        }
        for (const ContainerId container : kPanelContainers) {
            hooks[next++] = Hook<&CEquipSplit::OnCellState>(HookId::kCellState).Only(container);
        }
        for (const ContainerId container : kPanelContainers) {
            hooks[next++] = Hook<&CEquipSplit::OnCellUse>(HookId::kCellUse).Only(container);
        }
        hooks[next] = Hook<&CEquipSplit::OnCellUse>(HookId::kCellUse).Only(ContainerId::kBag);
        return hooks;
    }();
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipSplit::LuaOpenUi>("lua_EquipSplit_OpenUI"_hidden),
        Lua<&CEquipSplit::LuaCloseUi>("lua_EquipSplit_CloseUI"_hidden),
        Lua<&CEquipSplit::LuaGetEquipCardNum>("lua_EquipSplit_GetEquipCardNum"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

void CEquipSplit::OnShutdown() {
    OnModuleShutdown();
    ReleaseAll();
}

CEquipSplit::Group CEquipSplit::GroupOf(ContainerId container) {
    if (container == kRefineInput) return Group::kRefineInput;
    if (container == kMaterialInput) return Group::kMaterialInput;
    if (container == kRefinePreview) return Group::kRefinePreview;
    if (container == kMaterialPreview) return Group::kMaterialPreview;
    return Group::kNone;
}

IHostItem* CEquipSplit::CellItem(Group group, int32_t slot) const {
    if (group == Group::kNone || slot < 0 || slot >= static_cast<int32_t>(kCells)) return nullptr;
    return cells_[static_cast<size_t>(group)][static_cast<size_t>(slot)].get();
}

void CEquipSplit::SetCell(Group group, int32_t slot, IHostItem* item) {
    if (group == Group::kNone || slot < 0 || slot >= static_cast<int32_t>(kCells)) {
        if (item) item->Release();
        return;
    }
    cells_[static_cast<size_t>(group)][static_cast<size_t>(slot)].reset(item);
}

void CEquipSplit::ReleaseGroup(Group group) {
    for (int32_t slot = 0; slot < static_cast<int32_t>(kCells); ++slot) SetCell(group, slot, nullptr);
}

void CEquipSplit::ReleaseAll() {
    for (auto& group : cells_) {
        for (auto& cell : group) cell.reset();
    }
}

void CEquipSplit::OnNpcServiceOpen(const HostEvent& event) const {
    const int32_t service = event.p2.Int();
    if (service != kMaterialService && service != kRefineService) return;
    const HiddenText dialog = kDialogs[service == kRefineService ? 0 : 1];
    if (IUiControl* control = services_.ui.FindControl(dialog)) {
        control->SetValue(MakeNumberValue(1.0, UiValueKind::kVisible));
    }
}

void CEquipSplit::SetConfirmButton(int32_t mode, bool enabled) const {
    if (mode < 0 || mode > 3) return;
    if (IUiControl* control = services_.ui.FindControl(kConfirmButtons[mode % 2])) {
        control->SetValue(MakeNumberValue(enabled ? 1 : 0, UiValueKind::kEnabled));
    }
}

ByteView CEquipSplit::SplitRow(IHostItem* item) const {
    const EquipDefinition definition = DefinitionOf<EquipDefinition>(item);
    if (!definition) return {};
    return Table(services_.tables, kSplitTable).FindRow(definition.SplitKey(), 1);
}

bool CEquipSplit::PutIn(Mode mode, int32_t bag_slot, bool by_drag) {
    if (mode != Mode::kRefine && mode != Mode::kMaterial) return false;
    if (IsHeldBack(bag_slot, by_drag)) return false;
    IHostItem* item = services_.hub ? services_.hub->GetItemInCell(ContainerId::kBag, bag_slot) : nullptr;
    if (!item) return false;
    const bool equipment = item->GetKind() == ItemKind::kEquipment;
    const EquipDefinition definition = DefinitionOf<EquipDefinition>(item);
    const bool accepted = mode == Mode::kRefine ? AcceptsForRefine(*item, equipment, definition)
                                                : AcceptsForMaterials(*item, equipment, definition);
    if (!accepted) return false;

    const auto group = static_cast<Group>(mode);
    SetCell(group, 0, nullptr);
    IHostItem* reference = services_.hub->CreateItem(ItemKind::kReference, item->GetId());
    if (IRefItem* object = ObjectOf<IRefItem>(reference)) object->SetTarget(BagCell(bag_slot));
    SetCell(group, 0, reference);
    SetConfirmButton(static_cast<int32_t>(mode), true);
    RefreshPreview(mode);
    return true;
}

bool CEquipSplit::IsHeldBack(int32_t bag_slot, bool by_drag) const {
    if (!services_.hub || !services_.ui.remind) return false;
    // A locked item never goes in; one with any time limit only not by dragging.
    const TimeLimitState state = services_.hub->GetTimeLimitState(services_.ItemAt(BagCell(bag_slot)));
    if (state != TimeLimitState::kLocked && (!by_drag || state == TimeLimitState::kNone)) return false;
    services_.ui.ShowMessage(TextId::kItemLocked);
    return true;
}

bool CEquipSplit::Refuse(TextId text) const {
    services_.ui.ShowMessage(text);
    return false;
}

bool CEquipSplit::AcceptsForRefine(IHostItem& item, bool equipment, EquipDefinition definition) const {
    if (!equipment) return Refuse(kRefineNotEquipment);
    if (!definition) return false;
    if (!definition.CanBeSplit()) return Refuse(kRefineNotAllowed);
    IEquipItem* object = ObjectOf<IEquipItem>(&item);
    const int level = object ? object->GetInstanceLevel() : 0;
    if (level < 1 || level > 16) return Refuse(kRefineLevel);
    const ByteView row = SplitRow(&item);
    if (!row) return Refuse(kRefineNoRow);
    if (SplitRowView(row).OutputCount(level) == 0) return Refuse(kRefineLevel);
    return true;
}

bool CEquipSplit::AcceptsForMaterials(IHostItem& item, bool equipment, EquipDefinition definition) const {
    if (!equipment) return Refuse(kMaterialRefused);
    if (!definition) return false;
    const ByteView row = SplitRow(&item);
    if (!row) return Refuse(kMaterialNoRow);
    if (!SplitRowView(row).HasMaterial()) return Refuse(kMaterialRefused);
    return true;
}

IItem* CEquipSplit::TargetOf(IHostItem* input) {
    IRefItem* reference = ObjectOf<IRefItem>(input);
    return reference ? reference->GetTargetItem() : nullptr;
}

void CEquipSplit::RefreshPreview(Mode mode) {
    if (!services_.ui.script_host || !services_.hub) return;
    IHostItem* input = CellItem(static_cast<Group>(mode), 0);
    if (mode == Mode::kMaterial) {
        RefreshMaterialPreview(input);
    } else {
        RefreshRefinePreview(input);
    }
}

void CEquipSplit::RefreshMaterialPreview(IHostItem* input) {
    if (!input) {
        ReleaseGroup(Group::kMaterialPreview);
        return;
    }
    IItem* target = TargetOf(input);
    const ByteView row = target ? SplitRow(target->GetHostItem()) : ByteView();
    if (!row) return;
    // The materials of the equipment before go, also where this one has none.
    ReleaseGroup(Group::kMaterialPreview);
    const SplitRowView materials(row);
    for (int i = 0; i < SplitRowView::kMaterials; ++i) {
        if (materials.MaterialId(i) <= 0) continue;
        IHostItem* material = services_.hub->CreateItemById(materials.MaterialId(i));
        if (material) material->SetAttribute(ItemAttribute::kStackCount, materials.MaterialCount(i));
        SetCell(Group::kMaterialPreview, i, material);
    }
}

void CEquipSplit::RefreshRefinePreview(IHostItem* input) {
    if (!input || !input->GetItemObject()) {
        ReleaseGroup(Group::kRefinePreview);
        services_.ui.Call(UiCallback::kOnEquipSplitUpdateUI, "%d, %d, %d", 0, 0, 0);
        return;
    }
    IItem* target = TargetOf(input);
    const ByteView row = target ? SplitRow(target->GetHostItem()) : ByteView();
    if (!row) return;
    IEquipItem* equipment = dynamic_cast<IEquipItem*>(target);
    const int level = equipment ? equipment->GetInstanceLevel() : 0;
    if (level == 0 || level > 16) return;
    const int count = SplitRowView(row).OutputCount(level);
    IHostItem* output = services_.hub->CreateItemById(SplitRowView(row).OutputId());
    if (output) output->SetAttribute(ItemAttribute::kStackCount, count >= 1 ? 1 : 0);
    SetCell(Group::kRefinePreview, 0, output);
    services_.ui.Call(UiCallback::kOnEquipSplitUpdateUI, "%d, %d, %d", 0, 0, count);
}

int CEquipSplit::TakeOut(Cell cell) {
    const Group group = GroupOf(cell.container);
    if (IsInput(cell.container)) {
        SetCell(group, cell.slot, nullptr);
        RefreshPreview(static_cast<Mode>(group));
        SetConfirmButton(static_cast<int32_t>(group), false);
    } else {
        SetCell(group, cell.slot, nullptr);
    }
    return kHandled;
}

int CEquipSplit::OnItemMoved(const HostEvent& event) {
    if (!services_.ui.remind || !services_.hub) return kPassOn;
    const Cell source{ContainerId{event.p1.Int()}, event.p2.Int()};
    const Cell target{ContainerId{event.p3.Int()}, event.p4.Int()};
    const bool from_panel = GroupOf(source.container) != Group::kNone;
    if (!from_panel && source.container != ContainerId::kBag && !IsInput(target.container)) return kPassOn;
    if (IsPreview(target.container)) return kHandled;
    if (from_panel) return TakeOut(source);
    if (source.container != ContainerId::kBag || !open_ || !IsInput(target.container)) return kPassOn;
    PutIn(static_cast<Mode>(GroupOf(target.container)), source.slot, true);
    return kHandled;
}

int CEquipSplit::OnCellUse(const CellRecord& record) {
    if (!services_.hub || !services_.ui.remind) return kHandled;
    if (record.cell.container == ContainerId::kBag) {
        if (!open_) return kPassOn;
        PutIn(mode_, record.cell.slot, false);
        return kHandled;
    }
    return TakeOut(record.cell);
}

int CEquipSplit::OnCellTooltip(TipRequest& record) const {
    const Group group = GroupOf(record.cell.container);
    if (group == Group::kNone) return kPassOn;
    IHostItem* item = CellItem(group, record.cell.slot);
    if (IItem* object = item ? item->GetItemObject() : nullptr) {
        CopyText(record.text, sizeof record.text, TextOrEmpty(object->GetTipText(&record, false)));
    }
    return kHandled;
}

int CEquipSplit::OnCellDraw(const CellDrawRecord& record) const {
    const Group group = GroupOf(record.cell.container);
    if (group == Group::kNone) return kPassOn;
    IHostItem* item = CellItem(group, record.cell.slot);
    if (IItem* object = item ? item->GetItemObject() : nullptr) object->DrawIcon(record);
    return kHandled;
}

int CEquipSplit::OnCellState(TipRequest& record) const {
    if (GroupOf(record.cell.container) == Group::kNone) return kPassOn;
    record.flag_b = 1;
    record.SetFlagE(true);
    if (IsInput(record.cell.container)) record.draggable = 1;
    return kHandled;
}

void CEquipSplit::LuaOpenUi(LuaCall& call) {
    if (call.Count() == 0) return;
    const int32_t mode = call.Int(1);
    if (mode != 0 && mode != 1) return;
    open_ = true;
    mode_ = static_cast<Mode>(mode);
    SetConfirmButton(mode, false);
}

void CEquipSplit::LuaCloseUi(LuaCall& call) {
    if (call.Count() == 0) return;
    const int32_t mode = call.Int(1);
    if (mode != 0 && mode != 1) return;
    open_ = false;
    ReleaseAll();
    SetConfirmButton(mode, false);
}

int CEquipSplit::LuaGetEquipCardNum(LuaCall& call) const {
    // Without a mode to ask about the script gets no answer at all, not a count of 0.
    if (call.Count() == 0) return 0;
    const int32_t mode = call.Int(1);
    IHostItem* input = mode == 0 || mode == 1 ? CellItem(static_cast<Group>(mode), 0) : nullptr;
    IRefItem* reference = ObjectOf<IRefItem>(input);
    auto* equipment = reference ? dynamic_cast<IEquipItem*>(reference->GetTargetItem()) : nullptr;
    return call.Return(equipment ? equipment->GetInstanceData().GemCount() : 0);
}

ItemCellRef CEquipSplit::CellRefOfInput(Group group) const {
    IHostItem* item = CellItem(group, 0);
    IRefItem* reference = ObjectOf<IRefItem>(item);
    if (!reference) return {};
    return {static_cast<uint8_t>(reference->GetTargetContainer()), 255,
            static_cast<uint8_t>(reference->GetTargetSlot()),
            static_cast<uint8_t>(item->GetAttribute(ItemAttribute::kStackCount))};
}

int CEquipSplit::OnDialogResult(const HostEvent& event) {
    const int32_t dialog = event.p1.Int();
    if (dialog < kFirstDialog || dialog > kLastDialog) return kPassOn;
    if (dialog == kRefineDialog || dialog == kMaterialDialog) {
        const bool refine = dialog == kRefineDialog;
        const EquipOpRequest request =
            SplitRequest(refine ? EquipOpCode::kRefineSplit : EquipOpCode::kSplitIntoMaterials,
                         CellRefOfInput(refine ? Group::kRefineInput : Group::kMaterialInput));
        SendByEvent(refine ? kRefineService : kMaterialService, request);
    }
    return kHandled;
}

int CEquipSplit::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kRefineSplit, EquipOpCode::kSplitIntoMaterials});
    if (!reply) return kPassOn;
    if (ShowIfRefused(*reply)) return kHandled;
    const Mode mode = reply->code == EquipOpCode::kRefineSplit ? Mode::kRefine : Mode::kMaterial;
    ReleaseGroup(static_cast<Group>(mode));
    SetConfirmButton(static_cast<int32_t>(mode), false);
    RefreshPreview(mode);
    return kHandled;
}

}  // namespace orvandel::equipment
