/*
 * Runs the refine panel: equipment from the bag goes into cell 0, the stones for its next level
 * into the cells after it, and a refine is played as an animated cycle. A start first asks the
 * item lock; once permitted, phase_ moves from charging through gathering and sending to waiting,
 * driven by the draws of the animation window. The server's reply then sets the result phase,
 * which settles back to idle. The stone need and the costs are shared with the automatic loop, so
 * they must be current when charging copies them.
 */
#include "equipment/refine/refine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/images.h"
#include "framework/lookup.h"
#include "framework/player.h"
#include "sdk/client/info_system.h"
#include "sdk/client/script_table.h"
#include "sdk/client/skills.h"
#include "sdk/client/time_source.h"
#include "sdk/client/ui_control.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kEquipmentCell = 0;
// Stone unit n, counted from 0, goes into cell 1 + n. The clean-up after a cycle clears cells 1 to
// 3 by literal numbers, so a change of this layout has to reach those loops too.
constexpr int32_t kFirstStoneCell = 1;
// Ties the confirmation box shown by PutInFromBag to OnDialogAnswer, which ignores answers with
// another code.
constexpr int32_t kConfirmCode = 23;
constexpr int32_t kBoundStoneDialog = 9;
// The manual start and the automatic loop both ask the item lock with the number 24, so
// OnSafeLockEvent starts a cycle for either of them.
constexpr GuardCode kRefineGuard{24};
constexpr TableId kRefineTable{25};
constexpr int32_t kLuckCharmSubtype = 120;
/// Set on the first stone cell while the bag holds fewer stones than needed.
constexpr ItemAttribute kStonesShort{11};
// Refining from one of these levels has its own display. The position in this array picks the
// entry in kSpecialOffsets, so the two must keep the same length and order.
constexpr int kSpecialLevels[] = {8, 10, 12};

constexpr Color kRed = 0xFFFF0000;
constexpr Color kWhite = 0xFFFFFFFF;

constexpr TextId kHighestLevel{20019};
constexpr TextId kNotEquipment{20014};
constexpr TextId kRefined{20022};
constexpr TextId kNotEquipmentWhileFilled{20142};
constexpr TextId kNotRefinable{20143};
constexpr TextId kWorn{20149};
constexpr TextId kLevelTooLow{20161};

constexpr HiddenText kNotRepairable = "此装备为不可修理装备，要进行精炼请确认。"_hidden;
constexpr HiddenText kExpired = "装备已过期，不可精炼"_hidden;
constexpr HiddenText kStateRefused = "当前状态无法进行装备精炼"_hidden;
constexpr HiddenText kCannotSend = "精炼材料不足，无法进行精炼"_hidden;
constexpr HiddenText kTooManyRecords = "精炼材料所在的格子太多，请先整理背包"_hidden;
constexpr HiddenText kTooManyForCharm = "提交的数量超额！"_hidden;
constexpr HiddenText kEmptyCellTip = "请放入需要精炼的装备"_hidden;
constexpr HiddenText kStoneName = "精炼石"_hidden;
constexpr HiddenText kBoundQuestion =
    "\n\n    使用已绑定的%s进行装备精炼，\t\t\t\t\t\t\t\t\t\t精炼无论成功与否，装备都将会与您绑定，\t\t\t\t\t\t\t\t\t\t"
    "绑定后的装备无法交易，您确定要进行该操作吗？"_hidden;
constexpr HiddenText kUseBound = "使用绑定%s"_hidden;
constexpr HiddenText kUseUnbound = "使用非绑定%s"_hidden;
constexpr HiddenText kBusyControl = "ExEquipRefineDlg.RefineButton"_hidden;
constexpr HiddenText kHighlightPath = "Res\\UIRes\\ExEquipDlg\\refineselect.gsa"_hidden;
// The order must match the first eight values of Image, because the images are loaded by position
// and drawn by that enum.
constexpr HiddenText kImagePaths[] = {
    "Res\\UIRes\\ExEquipDlg\\effectrefineglow.gsa"_hidden,    "Res\\UIRes\\ExEquipDlg\\effectrefinecharge.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectrefinesuccess.gsa"_hidden, "Res\\UIRes\\ExEquipDlg\\effectrefinefade.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectrefinegather.gsa"_hidden,  "Res\\UIRes\\ExEquipDlg\\effectrefinewin.gsa"_hidden,
    "Res\\UIRes\\ExEquipDlg\\effectrefinelose.gsa"_hidden,    "Res\\UIRes\\ExEquipDlg\\effectrefineshine.gsa"_hidden,
};
constexpr const char* kBlessCircle = "Res\\UIRes\\ExEquipDlg\\effectblesscircle.gsa";
constexpr const char* kBlessText = "Res\\UIRes\\ExEquipDlg\\effectblesstext.gsa";
constexpr const char* kBlessShow = "Res\\UIRes\\ExEquipDlg\\effectblessshow.gsa";

/// The images of the cycle, by their place in the animation.
enum Image : size_t {
    kGlow = 0,
    kCharge = 1,
    kSuccessShine = 2,
    kFade = 3,
    kGather = 4,
    kWin = 5,
    kLose = 6,
    kShine = 7,
    kBlessCircleImage = 8,
    kBlessTextImage = 9,
    // The image check in OnAllModulesCreated runs up to this value, so it has to stay the last one
    // or that bound must move with it.
    kBlessShowImage = 10,
};
// Horizontal distances from the window's origin, 87 apart, one for each entry of kSpecialLevels.
constexpr int32_t kSpecialOffsets[] = {-121, -34, 53};

/// The stone units, merged by their bag cells.
std::vector<ItemCellRef> MergeUnits(IHaversack* hub, const std::vector<int32_t>& units) {
    // Slots 5, 5 and 9 become two records, for 5 and 9 in that order, and the repeat raises the
    // count of the first. SendRefineRequest needs this because its limit counts records, not
    // stones.
    std::vector<ItemCellRef> records;
    for (const int32_t slot : units) {
        const auto same = std::ranges::find_if(records, [&](const ItemCellRef& r) { return r.slot == slot; });
        if (same != records.end()) {
            ++same->count;
        } else {
            records.push_back(CellRefOf(hub, BagCell(slot)));
        }
    }
    return records;
}

}  // namespace

EventMapDesc CEquipRefine::EventMap() {
    // Both item lock events share one handler, which tells them apart by the event's id. The two
    // rows with an empty lambda receive their events and do nothing.
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipRefine::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipRefine::OnShutdown>(events::kModuleShutdown),
        On<&CEquipRefine::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipRefine::OnBagUpdate>(events::ServerMessage(MessageId::kItem)),
        On<[] {}>(events::kContainerChanged),
        On<&CEquipRefine::OnNpcServiceQuery>(events::kNpcServiceQuery),
        On<&CEquipRefine::OnNpcServiceResult>(events::kNpcServiceResult),
        On<&CEquipRefine::OnNpcServiceClosed>(events::kNpcServiceClosed),
        On<&CEquipRefine::OnSafeLockEvent>(events::kSafeLockState),
        On<&CEquipRefine::OnSafeLockEvent>(events::kSafeLockPermitted),
        On<[] {}>(events::kNpcServiceLeft),
    };
    return {kRows};
}

void CEquipRefine::OnAllModulesCreated() {
    Bind(Need::kScriptHost | Need::kHub | Need::kSender | Need::kNotices | Need::kDisplay | Need::kClock |
         Need::kActors | Need::kMessages | Need::kTables);
    family_ = FamilySkillServices::Bind(Kernel());
    skills_ = Find(Kernel(), keys::kSkillService);
    // These asserts do not replace the null tests: the functions that use the skill service, the
    // script table and the item lock still test the pointer before each use.
    SoftAssert(Kernel(), skills_ != nullptr);
    script_table_ = Find(Kernel(), keys::kScriptTable);
    SoftAssert(Kernel(), script_table_ != nullptr);
    SoftAssert(Kernel(), services_.safe_lock != nullptr);

    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipRefine::LuaStart>("lua_Refine_Start"_hidden),
        Lua<&CEquipRefine::LuaSetOpen>("lua_Refine_SetOpen"_hidden),
        Lua<&CEquipRefine::LuaReset>("lua_Refine_Reset"_hidden),
        Lua<&CEquipRefine::LuaGetCostInfo>("lua_Refine_GetCostInfo"_hidden),
        Lua<&CEquipRefine::LuaIsIdle>("lua_Refine_IsIdle"_hidden),
        Lua<&CEquipRefine::LuaGetNextLevelValue>("lua_Refine_GetNextLevelValue"_hidden),
        Lua<&CEquipRefine::LuaGetRefineLevel>("lua_Refine_GetRefineLevel"_hidden),
        Lua<&CEquipRefine::LuaGetEntryValue>("lua_Refine_GetEntryValue"_hidden),
        Lua<&CEquipRefine::LuaReleaseBagLinks>("lua_Refine_ReleaseBagLinks"_hidden),
        Lua<&CEquipRefine::LuaClearBusy>("lua_Refine_ClearBusy"_hidden),
        Lua<&CEquipRefine::LuaGetSkillDiscountInfo>("lua_Refine_GetSkillDiscountInfo"_hidden),
        Lua<&CEquipRefine::LuaGetIsFamilyRefine>("lua_Refine_GetIsFamilyRefine"_hidden),
        Lua<&CEquipRefine::LuaUpdateUiStatus>("lua_Refine_UpdateUIStatus"_hidden),
        Lua<&CEquipRefine::LuaAutoSetParam>("lua_AutoRefine_SetParam"_hidden),
        Lua<&CEquipRefine::LuaAutoClearParam>("lua_AutoRefine_ClearParam"_hidden),
        Lua<&CEquipRefine::LuaAutoSetSwitch>("lua_AutoRefine_SetSwitch"_hidden),
        Lua<&CEquipRefine::LuaAutoOpenOneCycle>("lua_AutoRefine_OpenOneCycle"_hidden),
        Lua<&CEquipRefine::LuaAutoCanDo>("lua_AutoRefine_CanDo"_hidden),
    };
    // Move, press, release and use are not narrowed to the panel, because their handlers have to
    // see bag and worn cells as well.
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipRefine::OnCellState>(HookId::kCellState).Only(ContainerId::kPanel),
        Hook<&CEquipRefine::OnCellTooltip>(HookId::kCellTooltip).Only(ContainerId::kPanel),
        Hook<&CEquipRefine::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kPanel),
        Hook<&CEquipRefine::OnCellMove>(HookId::kCellMove),
        Hook<&CEquipRefine::OnCellPress>(HookId::kCellPress),
        Hook<&CEquipRefine::OnCellRelease>(HookId::kCellRelease),
        Hook<&CEquipRefine::OnCellUse>(HookId::kCellUse),
        Hook<&CEquipRefine::OnCycleWindow>(HookId::kWindowMessage).Only(DrawKind::kPanelAnimation),
        Hook<&CEquipRefine::OnResultWindow>(HookId::kWindowMessage).Only(DrawKind::kPanelResultAnimation),
        Hook<&CEquipRefine::OnDialogAnswer>(HookId::kDialogAnswer),
    };
    RegisterLuaFirst(kHooks, kFunctions);

    if (services_.display) {
        highlight_ = CreateImage(services_.display, kHighlightPath);
        animation_.Load(services_.display,
                        {kImagePaths[0], kImagePaths[1], kImagePaths[2], kImagePaths[3], kImagePaths[4], kImagePaths[5],
                         kImagePaths[6], kImagePaths[7], kBlessCircle, kBlessText, kBlessShow});
        for (size_t image = 0; image <= kBlessShowImage; ++image) SoftAssert(Kernel(), animation_.Has(image));
    }
    if (services_.tables) entries_ = Table(services_.tables, kRefineTable);
}

void CEquipRefine::OnShutdown() {
    OnModuleShutdown();
    highlight_.reset();
    animation_.Release();
}

// When the player state cannot be entered, the function returns before it touches the panel. A
// successful entry is undone in LuaSetOpen, when the script closes the panel.
void CEquipRefine::OpenPanel(int family_mode) {
    if (services_.PlayerStates() && !services_.TryEnter(PlayerState::kRefining)) {
        services_.ui.ShowNotice(kStateRefused);
        return;
    }
    family_mode_ = family_mode;
    open_ = true;
    // Cells and phase start afresh, so that a new opening does not carry on with the equipment or
    // the cycle of the last one.
    cells_.ClearAll();
    phase_ = RefinePhase::kIdle;
    services_.ui.Call(UiCallback::kOnOpenEquipRefineDlg, "%d", 1);
}

// Cell 0 holds a reference to the bag item and not the item itself, so the result is the
// reference's target. It is null while the cell is empty.
IEquipItem* CEquipRefine::Equipment() const {
    if (!cells_.ReferenceAt(kEquipmentCell)) return nullptr;
    return ObjectOf<IEquipItem>(cells_.TargetAt(kEquipmentCell));
}

// The result is 0 both for an empty cell and for equipment that has not been refined. A caller
// that must tell the two apart has to test Equipment() as well.
int CEquipRefine::WorkingLevel() const {
    IEquipItem* equipment = Equipment();
    return equipment ? equipment->GetRecordedLevel() : 0;
}

// An item that is not equipment is refused without a message, since PutInFromBag has already
// reported that case. Each later refusal shows one message and ends the checks.
bool CEquipRefine::RefineAllowed(IHostItem* item) const {
    IEquipItem* equipment = ObjectOf<IEquipItem>(item);
    if (!equipment || item->GetKind() != ItemKind::kEquipment) return false;
    const EquipDefinition definition = equipment->GetDefinition();
    const EquipData data = equipment->GetInstanceData();
    SoftAssert(Kernel(), definition && data);
    if (!definition.IsRefinable()) {
        services_.ui.ShowMessage(kNotRefinable);
        return false;
    }
    // The player may be up to five levels below the equipment's minimum: for a minimum of 60,
    // level 55 passes and level 54 is refused.
    if (LocalPlayerAttribute(services_.actors, ActorAttribute::kLevel) < definition.MinLevel() - 5) {
        services_.ui.ShowMessage(kLevelTooLow);
        return false;
    }
    if (data.RefineLevel() >= kMaxRefineLevel) {
        services_.ui.ShowMessage(kHighestLevel);
        return false;
    }
    return true;
}

int CEquipRefine::OnCellMove(const CellMoveRecord& record) {
    if (!open_ || !services_.hub || !services_.ui.remind) return kPassOn;
    const bool onto_panel = record.target.container == ContainerId::kPanel;
    // Worn equipment gets the message on whichever panel cell it is dropped, while a bag item is
    // accepted on cell 0 alone.
    if (record.source.container == ContainerId::kEquipped && onto_panel) {
        services_.ui.ShowMessage(kWorn);
        return kPassOn;
    }
    if (record.source.container != ContainerId::kBag || !onto_panel || record.target.slot != kEquipmentCell) {
        return kPassOn;
    }
    return PutInFromBag(record.source.slot);
}

// Using a bag item while the panel is open has the same effect as dragging it onto the equipment
// cell.
int CEquipRefine::OnCellUse(const CellRecord& record) {
    if (!open_ || !services_.hub || !services_.ui.remind || record.cell.container != ContainerId::kBag) return kPassOn;
    return PutInFromBag(record.cell.slot);
}

// Shared by dragging and using. An empty bag cell passes the event on; once there is an item the
// event is handled, even if that item is refused.
int CEquipRefine::PutInFromBag(int32_t slot) {
    IHostItem* item = services_.ItemAt(BagCell(slot));
    if (!item) return kPassOn;
    if (item->GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(cells_.IsFilled(kEquipmentCell) ? kNotEquipmentWhileFilled : kNotEquipment);
        return kHandled;
    }
    if (!RefineAllowed(item)) return kHandled;
    // RefineAllowed has already turned away items without the equipment interface, so the pointer
    // is not tested again.
    IEquipItem* equipment = ObjectOf<IEquipItem>(item);
    if (!equipment->GetDefinition().IsRepairable()) {
        services_.ui.ShowMessageBox({.text = kNotRepairable, .style = BoxStyle::kOk, .dialog_code = kConfirmCode});
        // The cell waits here for OnDialogAnswer. Another such item put in before the answer
        // replaces it.
        pending_ = BagCell(slot);
        return kHandled;
    }
    Place(BagCell(slot));
    return kHandled;
}

void CEquipRefine::OnDialogAnswer(const DialogAnswer& answer) {
    if (answer.dialog_code != kConfirmCode) return;
    const std::optional<Cell> pending = pending_;
    // Cleared before the answer is looked at, so a refusal uses up the waiting cell too and a
    // later answer cannot place it again.
    pending_.reset();
    if (pending && answer.answer == DialogAnswer::kYes) Place(*pending);
}

void CEquipRefine::Place(Cell cell) {
    IHostItem* item = services_.ItemAt(cell);
    if (!item || !services_.hub) return;
    // A confirmed equipment passes the same checks as any other.
    if (services_.hub->GetTimeLimitState(item) == TimeLimitState::kLocked) {
        services_.ui.ShowMessage(TextId::kItemLocked);
        return;
    }
    if (services_.hub->CheckItemExpired(item, false)) {
        services_.ui.ShowLiteral(kExpired);
        return;
    }
    // While a cycle runs the equipment must stay the same, because the phases and the server's
    // reply work on whatever cell 0 refers to.
    if (phase_ != RefinePhase::kIdle) return;
    if (!cells_.PutReference(kEquipmentCell, cell)) return;
    // An answer about bound stones belongs to one placing of equipment, so the next placing asks
    // again.
    bound_choice_ = BoundStoneChoice::kNotAsked;
    DecideOnBoundStones();
}

// Fills the stone cells at once or asks the player first. Equipment that already has the bind
// flag, equipment of a high item level and a missing info service all skip the question and prefer
// bound stones.
void CEquipRefine::DecideOnBoundStones() {
    IEquipItem* equipment = Equipment();
    if (!equipment) return;
    bound_first_ = equipment->TestBindFlag90();
    if (bound_first_ || !services_.ui.info || equipment->GetItemLevel() >= kHighItemLevel) {
        Refresh(true);
        return;
    }
    if (bound_choice_ != BoundStoneChoice::kNotAsked) {
        Refresh(bound_choice_ == BoundStoneChoice::kBound);
        return;
    }
    // From here on the stone cells wait: OnNpcServiceResult fills them after the answer, and
    // OnNpcServiceClosed empties the panel if the dialog is closed.
    const std::string name(kStoneName.View());
    const std::string question = Format(kBoundQuestion.View(), name);
    const std::string bound = Format(kUseBound.View(), name);
    const std::string unbound = Format(kUseUnbound.View(), name);
    // ShowConfirm takes C strings, so each cut text is copied into a std::string that ends it with
    // a null. These temporaries live until the call returns.
    services_.ui.info->ShowConfirm(std::string(CutText(question, 511)).c_str(),
                                   std::string(CutText(bound, 255)).c_str(), std::string(CutText(unbound, 255)).c_str(),
                                   kBoundStoneDialog);
}

void CEquipRefine::OnNpcServiceQuery(const HostEvent& event) {
    if (event.p1.Int() != kBoundStoneDialog) return;
    // Later refreshes after bag updates and cycles read this flag, while the automatic loop reads
    // bound_choice_, which OnNpcServiceResult sets.
    bound_first_ = event.p2.Int() == 1;
    PostEvent(events::kNpcServiceReply, 1);
}

void CEquipRefine::OnNpcServiceResult(const HostEvent& event) {
    if (event.p1.Int() != kBoundStoneDialog) return;
    bound_choice_ = event.p2.Int() == 1 ? BoundStoneChoice::kBound : BoundStoneChoice::kUnbound;
    Refresh(bound_choice_ == BoundStoneChoice::kBound);
}

void CEquipRefine::OnNpcServiceClosed(const HostEvent& event) {
    if (event.p1.Int() == kBoundStoneDialog) ResetPanel();
}

// A bag update can move or use up stones, so the stone cells are rebuilt from the bag and not
// adjusted.
void CEquipRefine::OnBagUpdate() {
    if (open_) Refresh(bound_first_);
}

// The order matters. The old bag links go before FillStoneCells marks new ones, and UpdatePanel
// comes last because it reads the cells and the need that the fill has set.
void CEquipRefine::Refresh(bool bound_first) {
    links_.ReleaseAll();
    FillStoneCells(bound_first);
    UpdatePanel();
}

// Looks up the stones for one level above the present one and, on the way, renews low_level_ and
// stones_needed_. Without equipment both keep their old values; without a matching entry the need
// becomes 0.
std::optional<RefineStones> CEquipRefine::NextStones(bool bound_first) {
    IEquipItem* equipment = Equipment();
    if (!equipment) return std::nullopt;
    const auto stones = RefineStonesFor(entries_, WorkingLevel() + 1, equipment->GetItemLevel(), bound_first);
    low_level_ = equipment->GetItemLevel() < kHighItemLevel;
    stones_needed_ = stones ? stones->needed : 0;
    return stones;
}

// Returns one bag slot for each stone found, with bound stones ahead of the others. A result
// shorter than the need means that the bag does not hold enough.
std::vector<int32_t> CEquipRefine::CollectStoneUnits(const RefineStones& stones) const {
    // A negative need is raised to 0 before the cast, since size_t would turn it into a huge
    // length.
    std::vector<int32_t> units(static_cast<size_t>(std::max(stones.needed, 0)), kNoSlot);
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    if (!bag || units.empty()) return {};
    size_t found = 0;
    for (const int32_t id : {stones.bound, stones.base}) {
        if (id == 0 || found == units.size()) continue;
        // Each search fills just the rest of the list. With 3 needed and 2 bound stones found, the
        // second search gets room for 1 and writes from units[2] on.
        const auto room = static_cast<int32_t>(units.size() - found);
        found += static_cast<size_t>(std::max(bag->FindItemCells(ItemKind::kConsumable, id, &units[found], room), 0));
    }
    units.resize(std::min(found, units.size()));
    return units;
}

// These counts are what OnCellDraw paints on the stone cells. AutoRefineCanContinue writes the
// same two fields from its own lookup.
void CEquipRefine::CountHeldStones(const RefineStones& stones) {
    if (!services_.hub) return;
    held_bound_ = stones.bound != 0 ? services_.hub->FindItemAnywhere(stones.bound) : 0;
    held_unbound_ = services_.hub->FindItemAnywhere(stones.base);
}

void CEquipRefine::FillStoneCells(bool bound_first) {
    IEquipItem* equipment = Equipment();
    if (!cells_.Container() || !equipment || !equipment->GetInstanceData()) return;
    if (WorkingLevel() >= kMaxRefineLevel) {
        // At the highest level the equipment leaves the panel as well, because there is no next
        // level to show stones for.
        cells_.ClearAll();
        services_.ui.ShowMessage(kHighestLevel);
        return;
    }
    IItemContainer* panel = cells_.Container();
    // The old stones go before the lookup, so that they are also gone when no entry exists. Cell 0
    // is left out because it holds the equipment.
    for (int32_t cell = kFirstStoneCell; cell < panel->GetCount(); ++cell) panel->ClearCell(cell);
    const auto stones = NextStones(bound_first);
    if (!stones) {
        services_.ui.Call(UiCallback::kOnSetRefineStoneNumber, "%d", 0);
        return;
    }

    const std::vector<int32_t> units = CollectStoneUnits(*stones);
    for (const int32_t slot : units) links_.Mark(slot);
    for (size_t unit = 0; unit < units.size(); ++unit) {
        const auto cell = static_cast<int32_t>(kFirstStoneCell + unit);
        // The held counts are the same for all stone cells, so they are taken once, with the first
        // unit. That cell alone gets the mark for a short supply.
        if (!cells_.PutReference(cell, BagCell(units[unit])) || unit != 0) continue;
        CountHeldStones(*stones);
        // std::cmp_less compares the unsigned size with the signed need by value, without
        // converting the need to unsigned.
        if (std::cmp_less(units.size(), stones->needed)) cells_.ItemAt(cell)->SetAttribute(kStonesShort, 1);
    }
    // With no stone in the bag the cell shows a new item in place of a reference. UpdatePanel
    // takes the missing reference as a missing stone, and OnCellDraw paints a red 0 on it.
    if (units.empty()) cells_.PutNew(kFirstStoneCell, ItemKind::kConsumable, stones->base);
    services_.ui.Call(UiCallback::kOnSetRefineStoneNumber, "%d", stones->needed);
}

void CEquipRefine::UpdatePanel() {
    IHostItem* target = cells_.ReferenceAt(kEquipmentCell) ? cells_.TargetAt(kEquipmentCell) : nullptr;
    if (!target) {
        services_.ui.Call(UiCallback::kOnUpdateEquipRefine, "%d, '%s', '%s', '%s', %d", 0, "", "", "", 0);
        links_.ReleaseAll();
        services_.ui.Call(UiCallback::kOnSetRefineStoneNumber, "%d", 0);
        return;
    }
    // With a need of 2, cells 1 and 2 must both hold references. A single cell without one makes
    // the dialog receive 0 as its first value.
    bool all_stones = true;
    for (int32_t cell = kFirstStoneCell; cell <= stones_needed_; ++cell) {
        all_stones = all_stones && cells_.ReferenceAt(cell) != nullptr;
    }
    const EquipData data = ItemInstanceRecord(target->GetInstanceRecord()).Equip();
    // The first three marks are shown against 8, 12 and 16, so a progress of 5 in the first one
    // reads 5/8.
    int32_t values[EquipData::kRefineMarks] = {};
    for (int mark = 0; mark < EquipData::kRefineMarks; ++mark) values[mark] = data.RefineProgress(mark);
    // The level as the record's unsigned byte.
    const int level = WorkingLevel() != 0 ? WorkingLevel() : static_cast<uint8_t>(data.RefineLevel());
    services_.ui.Call(UiCallback::kOnUpdateEquipRefine, "%d, '%s', '%s', '%s', %d", all_stones ? 1 : 0,
                      Format("%d/%d", values[0], 8), Format("%d/%d", values[1], 12), Format("%d/%d", values[2], 16),
                      level);
    if (!all_stones) services_.ui.Call(UiCallback::kOnSetRefineStoneNumber, "%d", stones_needed_);
}

// An empty panel is not updated again, but the answer about bound stones is forgotten in either
// case. The phase is not touched, which is why LuaReset tests for idle first.
void CEquipRefine::ResetPanel() {
    if (cells_.IsFilled(kEquipmentCell)) {
        cells_.ClearAll();
        pressed_ = -1;
        UpdatePanel();
    }
    bound_choice_ = BoundStoneChoice::kNotAsked;
}

// Asks for permission and changes nothing itself: phase_ stays idle until OnSafeLockEvent hears
// that the guard code was permitted.
void CEquipRefine::LuaStart() {
    if (phase_ == RefinePhase::kIdle && services_.safe_lock) {
        services_.safe_lock->GuardedSend(kRefineGuard, MessageId{0}, ByteView(), 0, 0, -1);
    }
}

// The panel is emptied on opening as well as on closing, so equipment does not carry over from one
// to the other.
void CEquipRefine::LuaSetOpen(LuaCall& call) {
    open_ = call.Number(1) != 0;
    ResetPanel();
    if (!open_) services_.Leave(PlayerState::kRefining);
}

void CEquipRefine::LuaReset() {
    if (phase_ == RefinePhase::kIdle) ResetPanel();
}

int CEquipRefine::LuaIsIdle(LuaCall& call) const {
    return call.Return(phase_ == RefinePhase::kIdle ? 1 : 0);
}

// Besides answering the script, this stores costs_, which AutoRefineCanContinue compares with the
// budget and Charge copies. They stay at the values of the last call, so the script has to ask
// again after the equipment or its level changes.
int CEquipRefine::LuaGetCostInfo(LuaCall& call) {
    IHostItem* target = cells_.ReferenceAt(kEquipmentCell) ? cells_.TargetAt(kEquipmentCell) : nullptr;
    IEquipItem* equipment = ObjectOf<IEquipItem>(target);
    // -1 tells the script that there is no equipment, while 0 stands for equipment without a
    // matching entry.
    base_cost_ = target ? 0 : -1;
    if (equipment && equipment->GetDefinition() && equipment->GetInstanceData()) {
        const auto entry = FindRefineEntry(entries_, WorkingLevel() + 1, equipment->GetItemLevel());
        base_cost_ = entry ? RefineCost(equipment->GetDefinition().Price(), entry->CostRate()) : 0;
    }
    costs_.money = base_cost_;
    costs_.third = 0;
    if (family_mode_ != 0) {
        const FamilySkillInfo skills = FamilySkills();
        const int64_t flat = skills.second.flat;
        const int64_t per_mille = skills.second.per_mille;
        if (flat != 0 || per_mille != 0) {
            // The rate is a change in thousandths and the flat amount is added after it. A base of
            // 2000 with a rate of -100 and a flat amount of -50 gives 900 * 2000 / 1000 - 50 =
            // 1750.
            const float adjusted = static_cast<float>(per_mille + 1000) * static_cast<float>(base_cost_) / 1000.0F +
                                   static_cast<float>(flat);
            costs_.money = static_cast<int64_t>(std::floor(adjusted));
        }
        // The two skills act on different costs: the first one sets this third cost, the second
        // one changes the money.
        costs_.third = skills.first.third_cost;
    }
    // The script gets the base cost without the family skills; the changed amount stays in costs_.
    return call.Return(base_cost_, low_level_ ? 1 : 0);
}

int CEquipRefine::LuaGetNextLevelValue(LuaCall& call) {
    IEquipItem* equipment = Equipment();
    const auto entry =
        equipment ? FindRefineEntry(entries_, WorkingLevel() + 1, equipment->GetItemLevel()) : std::nullopt;
    return call.Return(entry ? entry->NextLevelValue() : 0);
}

int CEquipRefine::LuaGetRefineLevel(LuaCall& call) const {
    IEquipItem* equipment = Equipment();
    return call.Return(equipment ? equipment->GetInstanceLevel() : 0);
}

int CEquipRefine::LuaGetEntryValue(LuaCall& call) const {
    const auto entry = FindRefineEntry(entries_, call.Int(1), 0);
    return call.Return(entry ? entry->EntryValue() : 0);
}

int CEquipRefine::LuaGetIsFamilyRefine(LuaCall& call) const {
    return call.Return(family_mode_);
}

// Both events for this guard code count as handled, but just the permission starts a cycle. Events
// for another code are left to their own panels.
int CEquipRefine::OnSafeLockEvent(const HostEvent& event) {
    if (GuardCode{event.p1.Int()} != kRefineGuard) return kPassOn;
    if (event.id == events::kSafeLockPermitted) {
        SetBusyControl(true);
        phase_ = RefinePhase::kCharging;
        PostEvent(events::kPlaySound, kSequenceStartSound);
    }
    return kHandled;
}

void CEquipRefine::SetBusyControl(bool busy) const {
    if (IUiControl* control = services_.ui.FindControl(kBusyControl)) {
        control->SetValue(MakeNumberValue(busy ? 1 : 0, UiValueKind::kEnabled));
    }
}

// The cycle has no timer. Each draw of this window moves it one step, so it stands still while the
// window is not drawn.
int CEquipRefine::OnCycleWindow(DrawRecord& /*record*/, IUiControl* control) {
    AdvanceCycle(RectOf(control));
    return kPassOn;
}

int CEquipRefine::OnResultWindow(DrawRecord& /*record*/, IUiControl* control) {
    // The glow runs three frames behind the gathering animation: at frame 5 it shows its frame 2.
    if (phase_ == RefinePhase::kGathering)
        animation_.Draw(kGlow, animation_.Frame(CounterOf(phase_)) - 3, RectOf(control));
    return kPassOn;
}

// Play returns true while an animation still has frames to show, so a phase changes on the draw
// where it returns false. The new phase is then first acted on at the next draw.
void CEquipRefine::AdvanceCycle(const Rect& rect) {
    const size_t step = CounterOf(phase_);
    switch (phase_) {
        case RefinePhase::kIdle: return;
        case RefinePhase::kCharging: return Charge(step, rect);
        case RefinePhase::kGathering:
            if (animation_.Play(step, kGather, rect)) return;
            phase_ = RefinePhase::kSending;
            return;
        case RefinePhase::kSending: return SendGathered(rect);
        // The last gathering frame is held until OnEquipOpReply moves the phase on.
        case RefinePhase::kWaiting: animation_.DrawLast(kGather, rect); return;
        case RefinePhase::kResult: return ShowResult(step, rect);
        case RefinePhase::kSettling: return Settle(step, rect);
        case RefinePhase::kBreakthrough: return ShowBreakthrough(step, rect);
    }
    // Each case above returns, so this is reached just by a phase value that has no case. The
    // cycle then ends and does not hang.
    phase_ = RefinePhase::kIdle;
    EndCycle();
}

void CEquipRefine::Charge(size_t step, const Rect& rect) {
    // Copied again on each draw of the charging phase and fixed after it. The reply books these
    // amounts, because by then a refresh or the script may have changed the current need and
    // costs.
    snapshot_ = {stones_needed_, costs_.money, costs_.third};
    if (animation_.Play(step, kCharge, rect)) return;
    phase_ = RefinePhase::kGathering;
    special_refine_ = SpecialRefine::kNone;
    for (size_t index = 0; index < std::size(kSpecialLevels); ++index) {
        // Level 10 gives index 1 and marks the refine as special. At a level outside the list the
        // state stays kNone and the index keeps its old value.
        if (WorkingLevel() == kSpecialLevels[index]) {
            special_index_ = static_cast<int32_t>(index);
            special_refine_ = SpecialRefine::kUnderWay;
        }
    }
}

void CEquipRefine::SendGathered(const Rect& rect) {
    const SendResult result = SendRefineRequest();
    animation_.DrawLast(kGather, rect);
    if (result == SendResult::kSent) {
        phase_ = RefinePhase::kWaiting;
        return;
    }
    phase_ = RefinePhase::kIdle;
    // Too many records ends the automatic loop, since the same bag would fail again. After another
    // failure the script may start the next cycle, where AutoRefineCanContinue decides.
    EndCycle(result == SendResult::kTooManyRecords);
}

void CEquipRefine::ShowResult(size_t step, const Rect& rect) {
    // For frames 0 to 6 the last gathering frame stays up. The fade begins at frame 7, so frame 9
    // shows its frame 2.
    const int32_t fade_frame = animation_.Frame(step) - 7;
    if (fade_frame < 0) {
        animation_.DrawLast(kGather, rect);
    } else {
        animation_.Draw(kFade, fade_frame, rect);
    }
    if (special_refine_ == SpecialRefine::kFailed) {
        const int32_t offset = kSpecialOffsets[std::clamp(special_index_, 0, 2)];
        animation_.DrawAt(kBlessShowImage, animation_.Frame(step), rect.Origin() + Point{offset - 4, 124});
    }
    if (animation_.Play(step, succeeded_ ? kWin : kLose, rect)) return;
    phase_ = RefinePhase::kSettling;
    // A noted stop is carried out here because the reply has already booked this cycle, so the
    // reported rest includes it. It also comes before Settle calls EndCycle, which then asks for
    // no further cycle.
    if (auto_.stop_pending) StopAutoRefine();
}

// The shine is drawn after a success, but its frame count sets the length of the phase after a
// failure too.
void CEquipRefine::Settle(size_t step, const Rect& rect) {
    if (succeeded_ && cells_.IsFilled(kEquipmentCell)) {
        animation_.Draw(kShine, animation_.Frame(step), rect);
        animation_.Draw(kSuccessShine, animation_.Frame(step), rect);
    }
    // With 12 frames, frames 0 to 10 tick on, and the draw at frame 11 ends the phase.
    if (animation_.Frame(step) + 1 < animation_.FrameCount(kShine)) {
        animation_.Tick(step);
        return;
    }
    animation_.ResetCounter(step);
    for (int32_t cell = 1; cell <= 3; ++cell) cells_.Clear(cell);
    Refresh(bound_first_);
    // The flag is used up here, and EndCycle is left to ShowBreakthrough so that the next
    // automatic cycle waits for that animation.
    if (breakthrough_) {
        breakthrough_ = false;
        phase_ = RefinePhase::kBreakthrough;
        return;
    }
    phase_ = RefinePhase::kIdle;
    EndCycle();
}

void CEquipRefine::ShowBreakthrough(size_t step, const Rect& rect) {
    const int32_t offset = kSpecialOffsets[std::clamp(special_index_, 0, 2)];
    // The circle follows the frame of the text animation, whose length decides when the phase
    // ends.
    animation_.DrawAt(kBlessCircleImage, animation_.Frame(step), rect.Origin() + Point{offset, 117});
    if (animation_.Play(step, kBlessTextImage, rect)) return;
    phase_ = RefinePhase::kIdle;
    EndCycle();
    UpdatePanel();
}

// Builds the request from the bag as it is now and not from the cells, because the stones may have
// changed while the animation ran.
CEquipRefine::SendResult CEquipRefine::SendRefineRequest() {
    IEquipItem* equipment = Equipment();
    IRefItem* reference = cells_.ReferenceAt(kEquipmentCell);
    if (!open_ || !services_.sender || !equipment || !reference || !cells_.IsFilled(kFirstStoneCell))
        return SendResult::kNotSent;
    const auto stones = NextStones(bound_first_);
    if (!stones) return SendResult::kNotSent;

    std::vector<int32_t> units = CollectStoneUnits(*stones);
    // A manual refine needs the full number of stones. The automatic loop may go on with fewer if
    // its own check agrees, which allows for missing stones that are paid for.
    if (std::cmp_less(units.size(), stones->needed) && !(auto_.on && AutoRefineCanContinue())) {
        services_.ui.ShowNotice(kCannotSend);
        return SendResult::kNotSent;
    }
    std::vector<ItemCellRef> records = MergeUnits(services_.hub, units);
    if (use_luck_charm_) {
        // A bound charm of the right grade is preferred to an unbound one. If neither is found,
        // the request goes out without a charm.
        const int32_t charm = [&] {
            if (!services_.hub) return kNoSlot;
            const int grade = LuckCharmGrade(WorkingLevel());
            const int32_t bound =
                services_.hub->FindItemSlotByType(ContainerId::kBag, 0, kLuckCharmSubtype, BindFilter::kBound, grade);
            return bound != kNoSlot ? bound
                                    : services_.hub->FindItemSlotByType(ContainerId::kBag, 0, kLuckCharmSubtype,
                                                                        BindFilter::kUnbound, grade);
        }();
        if (charm != kNoSlot) {
            if (records.size() >= kMaxRefineStones) WriteChannelLog(kTooManyForCharm);
            records.push_back(BagCellRef(charm));
        }
    }
    // The limit is on distinct bag cells plus the charm: three stones from one cell take one
    // record, three from different cells take three.
    if (records.size() > kMaxRefineStones) {
        services_.ui.ShowNotice(kTooManyRecords);
        return SendResult::kTooManyRecords;
    }

    RefineOrder order{
        .equipment = BagCellRef(reference->GetTargetSlot()), .stones = records, .family = family_mode_ != 0};
    // Left unset for a manual refine, so the target level and the choice to pay for stones are
    // sent by the automatic loop alone.
    if (auto_.on) order.automatic = AutoRefineAim{auto_.target_level, auto_.pay_missing_stones};
    SendByEvent(kServiceOfRefine, RefineRequest(order));
    return SendResult::kSent;
}

int CEquipRefine::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kRefine, EquipOpCode::kRefineBreakthrough});
    if (!reply) return kPassOn;
    // This reply does not end the cycle. It leaves a flag for Settle, which plays the extra
    // animation after the result.
    if (reply->code == EquipOpCode::kRefineBreakthrough) {
        IHostItem* target = cells_.ReferenceAt(kEquipmentCell) ? cells_.TargetAt(kEquipmentCell) : nullptr;
        if (target && target->GetInstanceRecord()) {
            breakthrough_ = true;
            // Levels 9, 11 and 13, one above the entries of kSpecialLevels, give 0, 1 and 2. The
            // clamp keeps other levels inside kSpecialOffsets.
            special_index_ = std::clamp((WorkingLevel() - 9) / 2, 0, 2);
        }
        return kPassOn;
    }
    if (reply->Succeeded() && !reply->HasData(1)) return kPassOn;

    if (reply->HasData(1)) {
        // The byte is read as signed, so 255 becomes -1 and fails the range test below.
        const int slot = static_cast<int8_t>(reply->data.U8(0));
        if (slot >= 0 && slot < kMaxBagSlots) {
            // The reference is set anew to the slot the server names, so that the refresh below
            // reads the equipment from there.
            cells_.Clear(kEquipmentCell);
            cells_.PutReference(kEquipmentCell, BagCell(slot));
        } else {
            SoftAssert(Kernel(), false);
        }
    }
    succeeded_ = !ShowIfRefused(*reply);
    if (succeeded_) {
        services_.ui.ShowMessage(kRefined);
        PostEvent(events::kPlaySound, kSequenceSuccessSound);
        if (special_refine_ == SpecialRefine::kUnderWay) special_refine_ = SpecialRefine::kNone;
    } else {
        PostEvent(events::kPlaySound, kSequenceFailureSound);
        if (special_refine_ == SpecialRefine::kUnderWay) special_refine_ = SpecialRefine::kFailed;
    }
    // Booked after a failure as well as after a success, with the amounts copied while charging.
    auto_.used_stones += snapshot_.stones;
    auto_.used_money += snapshot_.money;
    auto_.used_third += snapshot_.third;
    for (int32_t cell = 1; cell <= 3; ++cell) cells_.Clear(cell);
    Refresh(bound_first_);
    // This ends the waiting phase: the next draw of the window goes to ShowResult, which reads
    // succeeded_.
    phase_ = RefinePhase::kResult;
    SetBusyControl(false);
    return kHandled;
}

int CEquipRefine::OnCellDraw(const CellDrawRecord& record) {
    if (!open_) return kPassOn;
    if (pressed_ >= 0 && pressed_ <= 3 && pressed_ == record.cell.slot && highlight_ && services_.clock) {
        // At least 1, because the count is the divisor below. With 8 frames of 50 ms each, a time
        // of 1330 ms gives 26 % 8, which is frame 2.
        const int32_t frames = std::max(highlight_->GetFrameCount(), 1);
        highlight_->Draw(record.rect.Origin() + Point{-4, -4},
                         static_cast<int32_t>(services_.clock->GetTimeMs() / 50 % static_cast<uint32_t>(frames)));
    }
    IHostItem* item = cells_.ItemAt(record.cell.slot);
    if (!item) return kPassOn;
    DrawCellIcon(item->GetItemObject(), record);
    if (record.cell.slot < kFirstStoneCell || !services_.hub) return kPassOn;
    if (item->GetKind() != ItemKind::kReference) {
        services_.hub->DrawCountNumber(record.rect, 0, kRed, false);
        return kPassOn;
    }
    // Bound stones are added when they are preferred, so the number matches the stones a refine
    // would draw on.
    const int32_t held = held_unbound_ + (bound_first_ ? held_bound_ : 0);
    services_.hub->DrawCountNumber(record.rect, held, item->GetAttribute(kStonesShort) != 0 ? kRed : kWhite, false);
    return kPassOn;
}

int CEquipRefine::OnCellPress(const CellRecord& record) {
    IHostItem* item = services_.ItemAt(record.cell);
    // Pressing equipment in any container marks cell 0, the place where it can be dropped, until
    // the release sets -1 again.
    pressed_ = item && item->GetKind() == ItemKind::kEquipment ? 0 : -1;
    return kPassOn;
}

int CEquipRefine::OnCellRelease() {
    pressed_ = -1;
    return kPassOn;
}

int CEquipRefine::OnCellState(TipRequest& record) const {
    if (!open_) return kPassOn;
    record.flag_a = record.flag_b = record.draggable = 1;
    // The answer is the panel's: the item hub's own answer would follow and undo it.
    return kHandled;
}

// The text is written to the record, yet the event is passed on in each case. The hint for an
// empty cell is given for the equipment cell alone.
int CEquipRefine::OnCellTooltip(TipRequest& record) const {
    if (!open_) return kPassOn;
    if (IItem* item = cells_.ObjectAt(record.cell.slot)) {
        CopyTooltip(item, record, sizeof record.text);
    } else if (record.cell.slot == kEquipmentCell) {
        CopyTooltip(kEmptyCellTip, record, sizeof record.text);
    }
    return kPassOn;
}

}  // namespace orvandel::equipment
