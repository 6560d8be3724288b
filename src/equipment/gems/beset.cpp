/*
 * Takes the player from using a gem in the bag to an inlay request. OnItemUsedOn remembers the
 * gem's bag cell and starts a pick, OnPickTargetChosen checks the clicked equipment, and
 * PutIntoPanel places references to both in the panel. Where the equipment needs a confirmation
 * first, its cell waits in pending_ until OnDialogAnswer. Redraw then tells the script what the
 * cells allow, LuaSend builds the request from them, and OnEquipOpReply handles the server's
 * answer. gem_cell_ carries the gem's place from the pick to that answer, and closing the panel
 * drops it.
 */
#include "equipment/gems/beset.h"

#include <algorithm>
#include <string>

#include "equipment/shared/charms.h"
#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/lookup.h"
#include "framework/tables.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kEquipmentCell = 0;
constexpr int32_t kGemCell = 1;
constexpr int32_t kCharmSubtype = 110;
constexpr int32_t kConfirmCode = 24;
constexpr TableId kInlayCosts{22};
constexpr size_t kCostAt = 12;
constexpr size_t kTooltipSize = 1280;
constexpr size_t kEmptyTooltipSize = 128;
/// Gems of one type share their id but for the last two digits.
constexpr int32_t kGemTypeDivisor = 100;

constexpr TextId kNotEquipment{20031};
constexpr TextId kInlaid{20035};
constexpr TextId kDoesNotFit{20128};
constexpr TextId kTakesNoGems{20129};
constexpr TextId kNoFreeHole{20147};
constexpr TextId kWorn{20148};
constexpr TextId kNotEquipmentForCards{20155};

constexpr HiddenText kExpired = "物品已经过期，不能进行宝石镶嵌"_hidden;
constexpr HiddenText kSameType = "该装备已经镶嵌了同类型的宝石"_hidden;
constexpr HiddenText kOtherPanelOpen = "请先关闭其他装备面板"_hidden;
constexpr HiddenText kStateRefused = "当前状态无法进行宝石镶嵌"_hidden;
constexpr HiddenText kNoGem = "请先放入要镶嵌的宝石"_hidden;
constexpr HiddenText kNotRepairable = "此装备为不可修理装备，要进行精炼请确认。"_hidden;
constexpr HiddenText kEmptyEquipmentTip = "请放入要镶嵌宝石的装备"_hidden;
constexpr HiddenText kGemHeading = "\n/C03镶嵌属性：/C00"_hidden;
constexpr HiddenText kAttributeLine = "\n+%d%s %s"_hidden;
constexpr HiddenText kPercent = "%"_hidden;
constexpr HiddenText kDescriptionLine = "\n/C02%s/C00"_hidden;

bool IsSet(Cell cell) {
    return cell.container != ContainerId{-1} && cell.slot != kNoSlot;
}

}  // namespace

// Walks the holes by number and looks for the entry that names each one; the first entry with that
// index decides. A hole that no entry names counts as free: with three holes and gems listed for 0
// and 2, the result is 1. An empty entry list gives 0 without a look at HoleCount.
int FirstFreeHole(const EquipData& equipment) {
    const auto entries = equipment.HoleEntries();
    if (entries.empty()) return 0;
    for (int hole = 0; hole < equipment.HoleCount(); ++hole) {
        bool filled = false;
        for (const GemHole entry : entries) {
            if (entry.Index() == hole) {
                filled = entry.GemId() != 0;
                break;
            }
        }
        if (!filled) return hole;
    }
    return -1;
}

// Three levels share a grade through the integer division: levels 1 to 3 give 1, 4 to 6 give 2 and
// 7 to 9 give 3, for example (5 + 2) / 3 = 2. A level outside 1 to 9 gives 0.
int CharmGradeForGemLevel(int gem_level) {
    if (gem_level >= 1 && gem_level <= 9) return (gem_level + 2) / 3;
    return 0;
}

EventMapDesc CEquipBeset::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipBeset::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipBeset::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipBeset::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipBeset::OnPlayerMoved>(events::kPlayerMoved),
        On<&CEquipBeset::OnContainerChanged>(events::kContainerChanged),
        On<&CEquipBeset::OnItemUsedOn>(events::kItemUsedOn),
        On<&CEquipBeset::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CEquipBeset::OnPickEnded>(events::kPickEnded),
    };
    return {kRows};
}

void CEquipBeset::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kSender | Need::kHub | Need::kNotices | Need::kActors | Need::kMessages |
         Need::kTables);
    card_compose_ = Find(Kernel(), keys::kEquipCardCompose);
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipBeset::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CEquipBeset::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CEquipBeset::OnCellTooltip>(HookId::kCellTooltip),
        Hook<&CEquipBeset::pick_, &TargetPick::OnCursorQuery>(HookId::kCellCursor),
        Hook<&CEquipBeset::pick_, &TargetPick::OnPick>(HookId::kCellPick),
        Hook<&CEquipBeset::pick_, &TargetPick::OnPress>(HookId::kCellPress),
        Hook<&CEquipBeset::OnDialogAnswer>(HookId::kDialogAnswer),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipBeset::LuaSetOpen>("lua_Beset_SetOpen"_hidden),
        Lua<&CEquipBeset::LuaClearCell>("lua_Beset_ClearCell"_hidden),
        Lua<&CEquipBeset::LuaSend>("lua_Beset_Send"_hidden),
        Lua<&CEquipBeset::LuaGetCost>("lua_Beset_GetCost"_hidden),
        Lua<&CEquipBeset::LuaCancelPick>("lua_Beset_CancelPick"_hidden),
        Lua<&CEquipBeset::LuaGetCardLevel>("BesetGetCardLevel"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

bool CEquipBeset::IsCardComposeOpen() const {
    return card_compose_ && card_compose_->IsPanelOpen();
}

IEquipItem* CEquipBeset::Equipment() const {
    return ObjectOf<IEquipItem>(cells_.TargetAt(kEquipmentCell));
}

int CEquipBeset::GemLevel() const {
    IHostItem* gem = cells_.TargetAt(kGemCell);
    if (!gem || gem->GetKind() != ItemKind::kCard) return -1;
    return CardDefinition(gem->GetDefinition()).Level();
}

int32_t CEquipBeset::FindCharmForGem() const {
    const int level = GemLevel();
    return level == -1 ? kNoSlot : FindCharm(services_.hub, kCharmSubtype, CharmGradeForGemLevel(level));
}

// Prepares an empty panel but leaves open_ alone; LuaSetOpen or PutIntoPanel sets it. If the
// player cannot enter the inlaying state, the opening is refused, and LuaSetOpen leaves the state
// again on closing. Without a state set the check is skipped.
void CEquipBeset::OpenPanel() {
    if (IsCardComposeOpen()) {
        services_.ui.ShowNotice(kOtherPanelOpen);
        return;
    }
    if (services_.PlayerStates() && !services_.TryEnter(PlayerState::kInlaying)) {
        services_.ui.ShowNotice(kStateRefused);
        return;
    }
    cells_.ClearAll();
    gem_cell_.reset();
}

int CEquipBeset::OnItemUsedOn(const HostEvent& event) {
    if (pick_.IsWaiting()) {
        // A second use cancels the pick.
        pick_.Stop();
        return kPassOn;
    }
    const Cell* cell = event.p2.As<const Cell>();
    if (open_ || IsCardComposeOpen() || !cell) return kPassOn;
    IHostItem* gem = services_.ItemAt(*cell);
    if (!gem || IsFullyReferenced(gem) || cell->container != ContainerId::kBag || gem->GetKind() != ItemKind::kCard) {
        return kPassOn;
    }
    gem_cell_ = *cell;
    pick_.Start();
    return kHandled;
}

int CEquipBeset::OnPickTargetChosen(const HostEvent& event) {
    IHostItem* picked = event.p1.As<IHostItem>();
    IHostItem* clicked = event.p3.As<IHostItem>();
    const Cell* cell = event.p4.As<const Cell>();
    if (!picked || !clicked || !cell || picked->GetKind() != ItemKind::kCard || !pick_.IsWaiting()) return kPassOn;
    services_.ui.ResetCursor();

    if (cell->container == ContainerId::kEquipped) {
        services_.ui.ShowMessage(kWorn);
        return kHandled;
    }
    if (cell->container != ContainerId::kBag || !services_.hub) return kHandled;
    if (services_.hub->GetTimeLimitState(clicked) == TimeLimitState::kLocked ||
        services_.hub->GetTimeLimitState(picked) == TimeLimitState::kLocked) {
        services_.ui.ShowMessage(TextId::kItemLocked);
        return kHandled;
    }
    if (services_.hub->CheckItemExpired(clicked, false) || services_.hub->CheckItemExpired(picked, false)) {
        services_.ui.ShowLiteral(kExpired);
        return kHandled;
    }
    IEquipItem* equipment = ObjectOf<IEquipItem>(clicked);
    if (clicked->GetKind() != ItemKind::kEquipment || !equipment) {
        services_.ui.ShowMessage(IsCardComposeOpen() ? kNotEquipmentForCards : kNotEquipment);
        return kHandled;
    }

    IHostItem* gem = gem_cell_ ? services_.ItemAt(*gem_cell_) : nullptr;
    if (cells_.Container() && gem && TakesGem(*equipment, *gem)) {
        if (!equipment->GetDefinition().IsRepairable()) {
            services_.ui.ShowMessageBox({.text = kNotRepairable, .style = BoxStyle::kOk, .dialog_code = kConfirmCode});
            pending_ = *cell;
        } else {
            PutIntoPanel(*cell);
        }
        return kHandled;
    }
    // TakesGem shows a text of its own for a gem of the same type or a wrong position, but returns
    // silently when no attribute group is spare. That silent case gets its message here, which
    // tells an equipment without room from one that takes no gems.
    if (!equipment->HasSpareAttrGroups()) {
        services_.ui.ShowMessage(equipment->GetDefinition().TakesGems() ? kNoFreeHole : kTakesNoGems);
    }
    return kHandled;
}

bool CEquipBeset::TakesGem(IEquipItem& equipment, IHostItem& gem) const {
    if (!equipment.HasSpareAttrGroups()) return false;
    const int32_t gem_type = gem.GetId() / kGemTypeDivisor;
    for (const GemHole hole : equipment.GetInstanceData().HoleEntries()) {
        // Gems 120503 and 120507 both give type 1205, so the second is refused while the first
        // sits in a hole. An empty hole gives type 0, which no gem id from 100 up can match.
        if (hole.GemId() / kGemTypeDivisor == gem_type) {
            services_.ui.ShowNotice(kSameType);
            return false;
        }
    }
    const int position = equipment.GetDefinition().Position();
    const CardDefinition definition(gem.GetDefinition());
    bool fits = false;
    // The range test comes first, so an equipment whose position is negative or too large fits no
    // gem, even if one of the gem's position entries holds the same number.
    if (position >= 0 && position < CardDefinition::kPositionCount) {
        for (int i = 0; i < CardDefinition::kPositionCount; ++i) fits = fits || definition.Position(i) == position;
    }
    if (!fits) services_.ui.ShowMessage(kDoesNotFit);
    return fits;
}

void CEquipBeset::OnDialogAnswer(const DialogAnswer& answer) {
    if (answer.dialog_code != kConfirmCode) return;
    // pending_ is emptied before the answer is looked at, so a refusal forgets the equipment too,
    // and a second answer finds nothing to place.
    const std::optional<Cell> pending = pending_;
    pending_.reset();
    if (pending && answer.answer == DialogAnswer::kYes) PutIntoPanel(*pending);
}

void CEquipBeset::PutIntoPanel(Cell equipment) {
    if (!IsSet(equipment) || !gem_cell_ || !IsSet(*gem_cell_)) return;
    pick_.Stop();
    // The script is called before the cells are filled: if it reacts by calling LuaSetOpen, that
    // empties both cells, and references put in earlier would be lost.
    services_.ui.Call(UiCallback::kOnOpenEquipBesetDlg, "%d", 1);
    open_ = true;
    cells_.PutReference(kEquipmentCell, equipment);
    cells_.PutReference(kGemCell, *gem_cell_);
    Redraw();
}

// Sends the script three flags: whether the gem can go in, whether a matching charm was found, and
// whether a bound gem would go into an unbound equipment. Nothing is sent without a script host,
// an equipment reference or the equipment's data.
void CEquipBeset::Redraw() const {
    if (!services_.ui.script_host || !cells_.ReferenceAt(kEquipmentCell)) return;
    IEquipItem* equipment = Equipment();
    const EquipData data = equipment ? equipment->GetInstanceData() : EquipData();
    if (!data) return;

    IHostItem* gem = cells_.ItemAt(kGemCell);
    bool can_inlay = gem && gem->GetId() != -1;
    // A null gem has already made can_inlay false, and the && then keeps gem->GetId() from being
    // reached. The comparison is by full id, which is narrower than the type comparison in
    // TakesGem.
    for (const GemHole hole : data.HoleEntries()) can_inlay = can_inlay && hole.GemId() != gem->GetId();
    const bool charm_found = FindCharmForGem() != kNoSlot;
    const bool bind_warning =
        !RecordOf(cells_.TargetAt(kEquipmentCell)).IsBound() && RecordOf(cells_.TargetAt(kGemCell)).IsBound();
    services_.ui.Call(UiCallback::kOnUpdateEquipBeset, "%d,%d,%d", can_inlay ? 1 : 0, charm_found ? 1 : 0,
                      bind_warning ? 1 : 0);
}

void CEquipBeset::OnContainerChanged() {
    if (open_) Redraw();
}

int CEquipBeset::OnPlayerMoved(const HostEvent& event) {
    const bool too_far = walk_away_.IsTooFar(event);
    if (!open_ || !too_far) return kPassOn;
    services_.ui.InvokeByName(kClosePanelAction);
    return kHandled;
}

void CEquipBeset::LuaSend(LuaCall& call) {
    const int32_t charm = FindCharmForGem();
    const bool has_charm = charm != kNoSlot;
    // At most one of the two flags is true. A charm goes along when one is found and the first
    // argument asks for it; the second argument counts when none is found. With the arguments
    // (true, 1), a charm in the bag sets use, and no charm sets alternative.
    const bool use = call.Bool(1) && has_charm;
    const bool alternative = !has_charm && call.Number(2) != 0;
    // OnEquipOpReply resets gem_cell_ after a successful inlay, so another send without a new gem
    // ends in this notice, although the equipment is still in its cell.
    if (!gem_cell_ || !IsSet(*gem_cell_)) {
        services_.ui.ShowNotice(kNoGem);
        return;
    }
    IHostItem* equipment = cells_.ItemAt(kEquipmentCell);
    IHostItem* gem = cells_.ItemAt(kGemCell);
    if (!equipment || !gem) return;

    InlayOrder order{.equipment = BagCellRef(RecordOf(equipment).Slot()),
                     .gem = BagCellRef(RecordOf(gem).Slot()),
                     .without_charm = alternative};
    if (use) order.charm = CellRefOf(services_.hub, BagCell(charm));
    if (IEquipItem* target = Equipment()) order.hole = FirstFreeHole(target->GetInstanceData());
    SendByEvent(kServiceOfInlay, InlayRequest(order));
}

int CEquipBeset::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kInlay});
    if (!reply) return kPassOn;
    if (ShowIfRefused(*reply)) return kHandled;
    gem_cell_.reset();
    Redraw();
    cells_.Clear(kGemCell);
    services_.ui.ShowMessage(kInlaid);
    return kHandled;
}

// Both directions empty the cells, but opening returns before gem_cell_ and pending_ are dropped,
// because PutIntoPanel still reads gem_cell_ after its call to the script. Closing also leaves the
// player state that OpenPanel entered.
void CEquipBeset::LuaSetOpen(LuaCall& call) {
    open_ = call.Number(1) != 0;
    cells_.ClearAll();
    if (open_) return;
    gem_cell_.reset();
    pending_.reset();
    services_.Leave(PlayerState::kInlaying);
}

void CEquipBeset::LuaClearCell(LuaCall& call) {
    const int32_t cell = call.Int(1);
    if ((cell == kEquipmentCell || cell == kGemCell) && cells_.IsFilled(cell)) {
        if (cell == kEquipmentCell) {
            cells_.ClearAll();
            gem_cell_.reset();
            Redraw();
        } else {
            IEquipItem* equipment = Equipment();
            const auto holes = equipment ? equipment->GetInstanceData().HoleEntries() : Entries<GemHole>();
            // Once some entry names hole 0, the gem put back is the first entry's rather than that entry's: the
            // panel keeps to this rule, and with the entries in hole order, as the server sends them, the two agree.
            const bool names_hole_0 = std::ranges::any_of(holes, [](const GemHole hole) { return hole.Index() == 0; });
            const int32_t first_gem = names_hole_0 ? holes[0].GemId() : 0;
            // Taking a gem out uncovers the one already inlaid: with 120503 as the first gem and
            // 130702 in the cell, the cell changes to a newly made 120503. If the cell shows the
            // first gem already, it stays as it is; if there is no first gem, the cell ends up
            // empty.
            if (cells_.ItemAt(kGemCell)->GetId() != first_gem) {
                cells_.Clear(kGemCell);
                gem_cell_.reset();
                if (first_gem != 0) cells_.PutNew(kGemCell, ItemKind::kCard, first_gem);
            }
            Redraw();
        }
    }
    services_.ui.ResetCursor();
}

int CEquipBeset::LuaGetCost(LuaCall& call) const {
    // The gem's level is the row key, and the cost sits at byte 12; card composing reads byte 4 of
    // the same table.
    const WritableBytes row = FindTableRow(services_.tables, kInlayCosts, GemLevel());
    return call.Return(row.I32(kCostAt));
}

int CEquipBeset::LuaGetCardLevel(LuaCall& call) const {
    return call.Return(GemLevel());
}

int CEquipBeset::OnCellState(TipRequest& record) const {
    if (!open_) return kPassOn;
    if (record.cell.slot == kEquipmentCell) SetCellUsable(record, true);
    if (record.cell.slot == kGemCell)
        SetCellUsable(record, cells_.IsFilled(kEquipmentCell) && cells_.IsFilled(kGemCell));
    return kHandled;
}

int CEquipBeset::OnCellDraw(const CellDrawRecord& record) const {
    if (open_ && (record.cell.slot == kEquipmentCell || record.cell.slot == kGemCell)) {
        DrawCellIcon(cells_.ObjectAt(record.cell.slot), record);
    }
    return kPassOn;
}

int CEquipBeset::OnCellTooltip(TipRequest& record) const {
    if (!open_ || record.cell.container != ContainerId::kPanel) return kPassOn;
    if (record.cell.slot == kEquipmentCell) {
        IHostItem* target = cells_.TargetAt(kEquipmentCell);
        if (target && target->GetKind() == ItemKind::kEquipment) {
            CopyTooltip(target->GetItemObject(), record, kTooltipSize);
        } else {
            CopyTooltip(kEmptyEquipmentTip, record, kEmptyTooltipSize);
        }
    } else if (record.cell.slot == kGemCell) {
        IEquipItem* equipment = Equipment();
        const auto holes = equipment ? equipment->GetInstanceData().HoleEntries() : Entries<GemHole>();
        IHostItem* shown = cells_.ItemAt(kGemCell);
        // A gem that matches the equipment's first entry gets a text built from its definition,
        // because LuaClearCell puts such a gem back as a newly made item and not as a reference
        // into the bag. Other gems show their own tooltip.
        if (shown && !holes.empty() && holes[0].GemId() == shown->GetId()) {
            CopyGemDescription(record);
        } else {
            CopyTooltip(cells_.ObjectAt(kGemCell), record, kTooltipSize);
        }
    }
    return kHandled;
}

// The gem cell has to be filled, as shown is dereferenced at once; OnCellTooltip makes sure of
// that before it calls.
void CEquipBeset::CopyGemDescription(TipRequest& record) const {
    IHostItem* shown = cells_.ItemAt(kGemCell);
    const CardDefinition gem(services_.hub ? services_.hub->GetItemDefinition(shown->GetId()) : WritableBytes());
    std::string text(gem.Name());
    text += kGemHeading.View();
    for (const AttributeEntry attribute : gem.Attributes()) {
        if (attribute.id < 0 || attribute.value == 0) continue;
        const char* name = services_.hub ? services_.hub->GetAttributeName(attribute.id) : "";
        // A percent attribute with value 12 gives "+12%" and then the name. The percent sign is
        // passed as an argument, so the formatter does not take it for the start of a conversion.
        AppendFormat(text, kAttributeLine.View(), attribute.value, attribute.IsPercent() ? kPercent.View() : "", name);
    }
    AppendFormat(text, kDescriptionLine.View(), gem.Description());
    CopyTooltip(text.c_str(), record, kTooltipSize);
}

}  // namespace orvandel::equipment
