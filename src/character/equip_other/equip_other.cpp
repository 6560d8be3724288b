/*
 * Runs the action mode in which a click on equipment offers to split it, and routes events, UI
 * hooks and script calls to the equipment panels or to `skill_`. A split passes through three
 * steps: `SetActionMode` turns the mode on, `OnCellClick` checks the item and stores its cell in
 * `split_target_`, and `LuaOpenNoticeDialog` queues the skill on that cell and ends the mode.
 * `OnAllModulesCreated` has to run before the rest, since it binds `services_` and creates
 * `skill_`. Where both are active, an armed tool of `skill_` takes the cursor query before the
 * action mode does.
 */
#include "character/equip_other/equip_other.h"

#include <algorithm>
#include <array>

#include "equipment/shared/target_pick.h"
#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/log.h"
#include "framework/lookup.h"
#include "framework/quality_colors.h"
#include "framework/text.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/item_system.h"
#include "sdk/client/skills.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/ids/text_ids.h"
#include "sdk/modules/equip_panels.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::character {
namespace {

constexpr char kSource[] = "EquipOther";
constexpr int kPropertiesLine = 540;
constexpr int kTablesLine = 543;
constexpr int kSplitPanelLine = 550;
constexpr int kSafeLockLine = 553;

/// The skill whose row names the action mode's command, and the NPC dialog that the mode ends in.
constexpr int32_t kActionSkill = 37100501;
constexpr TableId kSkillTable{3};
// Byte offset of the command's text within the skill's row.
constexpr size_t kActionCommandAt = 63;
constexpr HiddenText kEndActionCommand = "EquipActionModeEnd"_hidden;
constexpr HiddenText kTipTablePath = "ResBin\\Vorn\\equip_tips.bin"_hidden;

constexpr TextId kCursorItemCostsTooMuch{20013};
constexpr TextId kCannotSplitItem{20023};
constexpr TextId kCannotSplitEquipment{20024};
constexpr TextId kBagFull{20025};
constexpr TextId kActionDialogOpen{20110};
constexpr TextId kConfirmBinding{20150};

// The dialog style whose "yes" ends the action mode in `OnDialogAnswer`.
constexpr int32_t kCancelActionBox = 18;
constexpr int32_t kEquipmentMenu = 7;
constexpr int kMaxSplitText = 511;
// `LuaGetActionText` reads the equipped cells 0 to 5.
constexpr int kActionCells = 6;

/// The property that adds a tip line, and where the line goes among the tips.
struct TipProperty {
    int32_t property;
    // Index into `kTipTexts`, so it must stay below 10.
    int line;
};
// The order here is the order in which lines are appended, and text ids count up only for lines
// that apply. An item with just the properties 50 and 14 gets text 7 under id 4000 and then text 3
// under id 4001.
constexpr std::array<TipProperty, 5> kTipProperties = {{{5, 0}, {50, 7}, {51, 8}, {14, 3}, {11, 4}}};
constexpr int32_t kFirstTipTextId = 4000;
constexpr std::array<HiddenText, 10> kTipTexts = {
    "可以强化"_hidden, "可以镶嵌"_hidden, "可以精炼"_hidden, "可以锁定"_hidden,     "可以分解"_hidden,
    "可以洗练"_hidden, "可以转移"_hidden, "可以刺绣"_hidden, "可以附加仙力"_hidden, "可以升级技能"_hidden,
};

/// One line of the client's tip record, which begins with the number of lines.
namespace tip_line {
constexpr size_t kFirstAt = 4;
constexpr size_t kSize = 23108;
constexpr size_t kTextIdAt = 4;
constexpr size_t kTextAt = 8;
constexpr size_t kTextSize = 1024;
// The first of five 32-bit fields in a row, which end at byte 23100 and so stay inside the line.
constexpr size_t kIndexAt = 23080;
}  // namespace tip_line

// Indexed by the grade, 0 to 4; `ItemFee` multiplies the entry by 10 and gives no fee for a grade
// outside the table.
constexpr std::array<int, 5> kGradeFeeBase = {0, 1, 2, 5, 9};
// Offset in the definition of the equipment itself, whereas `kStoneKeyAt` is an offset in the
// definition of a gem set in it.
constexpr size_t kFeeRateAt = 780;
constexpr size_t kStoneKeyAt = 558;

/// The colour of the name in the split dialog.
const char* GradeColor(int grade) {
    // A grade outside 1 to 4 takes the colour of grade 1.
    return QualityColor(grade >= 1 && grade <= 4 ? grade : 1);
}

}  // namespace

EventMapDesc CEquipOther::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipOther::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipOther::OnShutdown>(events::kModuleShutdown),
        On<&CEquipOther::OnPlayerMoved>(events::kPlayerMoved),
        On<&CEquipOther::OnNpcMenuChosen>(events::kNpcMenuChosen),
        On<&CEquipOther::OnActorNotice>(events::kActorNotice),
        On<&CEquipOther::OnItemUsedOn>(events::kItemUsedOn),
        On<&CEquipOther::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CEquipOther::OnPickEnded>(events::kPickEnded),
        On<&CEquipOther::OnMessageBoxAnswer>(events::kMessageBoxAnswer),
    };
    return {kRows};
}

// Binds the services first, because the table lookup, the registrations and the tool handler below
// all draw on `services_`.
void CEquipOther::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    services_ = equipment::PanelServices::Bind(kernel);
    dialog_context_ = FindNested(RegistryOf(kernel), keys::kSkillCaster);
    // May stay null; `AddEquipTipLines` tests it before asking for a property.
    properties_ = Find(kernel, keys::kItemProperties);
    SoftAssert(kernel, properties_ != nullptr, {kSource, kPropertiesLine});
    SoftAssert(kernel, services_.tables != nullptr, {kSource, kTablesLine});
    SoftAssert(kernel, Find(GetManager(), keys::kEquipSplit) != nullptr, {kSource, kSplitPanelLine});
    SoftAssert(kernel, services_.safe_lock != nullptr, {kSource, kSafeLockLine});

    action_command_ = FindTableRow(services_.tables, kSkillTable, kActionSkill).Text(kActionCommandAt);

    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipOther::OnDialogAnswer>(HookId::kDialogAnswer), Hook<&CEquipOther::OnCellClick>(HookId::kCellClick),
        Hook<&CEquipOther::OnCursorQuery>(HookId::kCellCursor),    Hook<&CEquipOther::OnUiCommand>(HookId::kUiCommand),
        Hook<&CEquipOther::OnCellUse>(HookId::kCellUse),           Hook<&CEquipOther::OnCancel>(HookId::kCellCancel),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipOther::LuaSetActionMode>("lua_EquipOther_SetActionMode"_hidden),
        Lua<&CEquipOther::LuaOpenNoticeDialog>("lua_EquipOther_OpenNoticeDialog"_hidden),
        Lua<&CEquipOther::LuaCheckCursorItemCost>("lua_EquipOther_CheckCursorItemCost"_hidden),
        Lua<&CEquipOther::LuaOpenModulePanel>("lua_EquipOther_OpenModulePanel"_hidden),
        Lua<&CEquipOther::LuaGetActionText>("lua_EquipOther_GetActionText"_hidden),
        Lua<&CEquipOther::LuaSetKeepActionMode>("lua_EquipOther_SetKeepActionMode"_hidden),
    };
    RegisterHooks(services_.ui.script_host, GetId(), kHooks);
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);

    tip_table_ = LoadedTable(services_.record_loader, kTipTablePath);
    // Null until this point and again after `OnShutdown`, which is why the event and hook handlers
    // test `skill_` before they forward to it.
    skill_ = std::make_unique<CEquipSkill>(services_);
}

void CEquipOther::OnShutdown() {
    skill_.reset();
    if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(GetId());
}

// The pointer refers to the member's own text or to a constant, so it holds only as long as
// `action_command_` is left unchanged.
const char* CEquipOther::ActionCommand() const {
    return action_command_.empty() ? equipment::kTargetPickAction.c_str() : action_command_.c_str();
}

// Returns true only when the mode really changed. Asking for the state it already has does
// nothing, so the end command is not invoked a second time.
bool CEquipOther::SetActionMode(bool on) {
    return AtBoundary([&] {
        if (on == action_mode_) return false;
        if (!on) {
            action_mode_ = false;
            services_.ui.InvokeByName(kEndActionCommand);
            return true;
        }
        // Only a bag that is present and full refuses the mode here; `BagHasRoom` asks again at
        // each click, as the bag may have filled up since.
        IItemContainer* bag = services_.Container(ContainerId::kBag);
        if (bag && bag->GetFreeCount() == 0) {
            services_.ui.ShowMessage(kBagFull);
            return false;
        }
        // The flag is set before the command is invoked, so whatever the command reaches already
        // sees the mode as on, and a nested request to turn it on returns at the top.
        action_mode_ = true;
        services_.ui.InvokeByName(ActionCommand());
        services_.ui.ResetCursor();
        services_.ui.Call(UiCallback::kOnOpenWareDlg, "%d", 1);
        return true;
    });
}

bool CEquipOther::BagHasRoom() const {
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    // A bag that cannot be reached counts as full here.
    if (bag && bag->GetFreeCount() > 0) return true;
    services_.ui.ShowMessage(kBagFull);
    return false;
}

// Passes the click on outside the mode or for a negative container or slot. Any other click is
// consumed, even on an empty cell or an item that cannot be split, so that it does not also act as
// a normal click.
int CEquipOther::OnCellClick(CellRecord& record) {
    if (!action_mode_ || static_cast<int32_t>(record.cell.container) < 0 || record.cell.slot < 0) return kPassOn;
    services_.ui.ResetCursor();
    if (!BagHasRoom()) return kHandled;
    IHostItem* item = services_.ItemAt(record.cell);
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (!object) return kHandled;
    auto* equip = dynamic_cast<IEquipItem*>(object);
    // All three must hold: the kind, the equipment interface and the item's flag. Equipment that
    // fails one of the others gets its own message, apart from the one for other kinds of item.
    if (item->GetKind() == ItemKind::kEquipment && equip && equip->TestGradeFlag765()) {
        OpenSplitDialog(record.cell, *equip);
    } else {
        services_.ui.ShowMessage(item->GetKind() == ItemKind::kEquipment ? kCannotSplitEquipment : kCannotSplitItem);
    }
    return kHandled;
}

void CEquipOther::OpenSplitDialog(Cell cell, IEquipItem& equip) {
    // Kept because the dialog is answered later, through `LuaOpenNoticeDialog`, which gets no cell
    // of its own. A further click replaces it.
    split_target_ = cell;
    const std::string text(CutText(
        Format("%s%s/C00"_hidden.View(), GradeColor(equip.GetGrade()), equip.GetDefinition().Name()), kMaxSplitText));
    services_.ui.Call(UiCallback::kOnOpenEquipSplitDlg, "%d, '%s'", 1, text.c_str());
}

// Acts on the cell that the last split dialog was opened for. The mode ends even when the caster
// or the hub is missing and nothing is cast.
void CEquipOther::LuaOpenNoticeDialog() {
    if (dialog_context_ && services_.hub) {
        // The skill and its target are queued before the event goes out, since the event itself
        // carries only the skill.
        dialog_context_->SetQueuedSkill(kActionSkill);
        dialog_context_->SetQueuedContainer(split_target_.container);
        dialog_context_->SetQueuedSlot(split_target_.slot);
        dialog_context_->SetQueuedPage(-1);
        SendEvent(events::kCastQueuedSkill, kActionSkill, 0, 0, 0);
    }
    SetActionMode(false);
}

// The fee is (ten times the grade's base + the sum of the squared gem keys) * rate * 15 / 1000,
// rounded up. Grade 2 with one gem of key 3 and a rate of 100 gives 20 + 9 = 29, then 29 * 100 *
// 15 = 43500, and so a fee of 44.
int64_t CEquipOther::ItemFee(IHaversack* hub, IHostItem* item) {
    auto* equip = item ? dynamic_cast<IEquipItem*>(item->GetItemObject()) : nullptr;
    const EquipData data = equip ? equip->GetInstanceData() : EquipData();
    if (!data || !hub) return 0;
    const int grade = data.Grade();
    if (grade < 0 || grade >= static_cast<int>(kGradeFeeBase.size())) return 0;
    int64_t sum = int64_t{kGradeFeeBase[static_cast<size_t>(grade)]} * 10;
    for (const GemHole stone : data.HoleEntries()) {
        const ByteView definition = hub->GetItemDefinition(stone.GemId());
        // One gem without a definition makes the whole fee 0 rather than leaving that gem out of
        // the sum.
        if (!definition) return 0;
        const int64_t key = definition.I16(kStoneKeyAt);
        sum += key * key;
    }
    // Grade 0 without gems ends here, as its base is 0.
    if (sum <= 0) return 0;
    // Adding 999 before the division rounds up, and the 64-bit `sum` keeps the products in 64
    // bits.
    return (sum * ByteView(item->GetDefinition()).I32(kFeeRateAt) * 15 + 999) / 1000;
}

void CEquipOther::LuaCheckCursorItemCost(LuaCall& call) {
    // An argument of -1 skips the check and only ends the mode.
    if (call.Int(1) != -1) {
        IContainerManager* item_system = services_.ItemSystem();
        IHostItem* item = item_system ? item_system->GetCell(kCursorCell) : nullptr;
        auto* equip = item ? dynamic_cast<IEquipItem*>(item->GetItemObject()) : nullptr;
        // Without equipment on the cursor the call ends here and leaves the action mode as it was.
        if (!equip) return;
        // Only a bound item is held against its fee, and an amount equal to the fee is enough.
        // When the amount falls short, the message is shown and the cursor item is not placed.
        if (equip->IsBound() && services_.hub && services_.hub->GetCurrencyB() < ItemFee(services_.hub, item)) {
            services_.ui.ShowMessage(kCursorItemCostsTooMuch);
        } else if (item_system->GetItemObject({ContainerId::kEquipped, equip->GetEquipSlot()})) {
            // Reached when the slot that the cursor item belongs in is already taken; the bag is
            // then told to place the cursor item.
            if (IItemContainer* bag = services_.Container(ContainerId::kBag)) bag->PlaceCursorItem(0, -1);
        }
    }
    SetActionMode(false);
}

// `mode` reaches only panels 3 and 7; the others open the same way whatever it is. A number
// without a case, or a panel whose module is not found, does nothing.
void CEquipOther::OpenPanel(int number, int mode) {
    IModuleManager* manager = GetManager();
    switch (number) {
        case 1:
            if (auto* panel = Find(manager, keys::kEquipCardDecompose)) panel->OpenPanel();
            break;
        case 2:
            if (auto* panel = Find(manager, keys::kEquipUpdateSkill)) panel->OpenPanel();
            break;
        case 3:
            if (auto* panel = Find(manager, keys::kEquipRefine)) panel->OpenPanel(mode);
            break;
        case 4:
            if (auto* panel = Find(manager, keys::kEquipBeset)) panel->OpenPanel();
            break;
        case 5:
            if (auto* panel = Find(manager, keys::kEquipLock)) panel->OpenPanel();
            break;
        case 7:
            if (auto* panel = Find(manager, keys::kEquipCardCompose)) panel->OpenPanel(mode);
            break;
        case 8:
            if (auto* panel = Find(manager, keys::kEquipXianli)) panel->OpenWashPanel();
            break;
        default:
            // Panel 6 has no module.
            break;
    }
}

// Uses the same module as panel 8, but opens its stack panel instead of its wash panel.
void CEquipOther::OpenSecondPanel() {
    if (auto* panel = Find(GetManager(), keys::kEquipXianli)) panel->OpenStackPanel();
}

// Number 9 is handled here because `OpenPanel` has no case for it. Scripts cannot pass a mode, so
// panels 3 and 7 open with mode 0 from here.
void CEquipOther::LuaOpenModulePanel(LuaCall& call) {
    const int number = call.Int(1);
    if (number == 9) {
        OpenSecondPanel();
    } else {
        OpenPanel(number);
    }
}

int CEquipOther::OnNpcMenuChosen(const HostEvent& event) {
    if (event.p1.Int() != kEquipmentMenu) return kPassOn;
    struct Entry {
        int panel;
        int mode;
    };
    // The position is the menu entry. Entry 3 opens panel 3 with mode 0 and entry 8 the same panel
    // with mode 1, while entry 1 leads to number 6, which opens nothing. Reordering the rows
    // changes what the menu's entries do.
    static constexpr std::array<Entry, 9> kEntries = {
        {{7, 0}, {6, 0}, {1, 0}, {3, 0}, {2, 0}, {5, 0}, {4, 0}, {7, 1}, {3, 1}}};
    const int32_t entry = event.p2.Int();
    if (entry >= 0 && entry < static_cast<int32_t>(kEntries.size())) {
        OpenPanel(kEntries[static_cast<size_t>(entry)].panel, kEntries[static_cast<size_t>(entry)].mode);
    }
    // An entry outside the table is consumed too, since the menu is this module's own.
    return kHandled;
}

int CEquipOther::OnActorNotice(const HostEvent& event) const {
    const auto* notice = event.p1.As<const int32_t>();
    IActor* player = services_.actors ? services_.actors->GetLocalPlayer() : nullptr;
    // The notice is read as 32-bit words: word 1 is the player it concerns and word 3 the skill.
    // Notices about other players or skills show nothing, and the event is passed on in every
    // case.
    if (notice && player && notice[1] == player->GetPlayerId() && notice[3] == kActionSkill) {
        services_.ui.ShowMessage(kActionDialogOpen);
    }
    return kPassOn;
}

// Invokes the command of whichever mode is active, without changing `action_mode_` here. The keep
// flag switches this off for the action mode, and the check then falls through to an armed tool.
int CEquipOther::OnPlayerMoved() {
    if (ClientState(Kernel()) != states::kInGame) return kPassOn;
    if (action_mode_ && !keep_action_mode_) {
        services_.ui.InvokeByName(ActionCommand());
        return kHandled;
    }
    if (HasPendingSkillAction()) {
        // `skill_` needs no test here, as `HasPendingSkillAction` is true only when it exists.
        services_.ui.InvokeByName(skill_->CursorName());
        return kHandled;
    }
    return kPassOn;
}

int CEquipOther::OnItemUsedOn(const HostEvent& event) {
    return skill_ ? skill_->OnItemUsedOn(event) : kPassOn;
}

int CEquipOther::OnPickTargetChosen(const HostEvent& event) {
    return skill_ ? skill_->OnPickTargetChosen(event) : kPassOn;
}

int CEquipOther::OnPickEnded() {
    // Disarms however the pick ended; a question that is already open keeps its own copy of the
    // cells and can still be answered.
    if (skill_) skill_->Disarm();
    return kPassOn;
}

int CEquipOther::OnMessageBoxAnswer(const HostEvent& event) {
    return skill_ ? skill_->OnMessageBoxAnswer(event) : kPassOn;
}

int CEquipOther::OnCursorQuery(CursorRecord& record) {
    // The armed tool comes first, so its cursor shows even while the action mode is on.
    if (HasPendingSkillAction()) return skill_->OnCursorQuery(record);
    if (!action_mode_) return kPassOn;
    // With the keep flag set the query is consumed but no cursor is chosen.
    if (keep_action_mode_) return kHandled;
    record.chosen = 1;
    services_.ui.SetCursorMode(ActionCommand());
    return kHandled;
}

int CEquipOther::OnCancel(CancelRecord& record) {
    if (!action_mode_) return kPassOn;
    record.cancelled = 1;
    SetActionMode(false);
    return kHandled;
}

int CEquipOther::OnDialogAnswer(DialogAnswer& answer) {
    if (static_cast<int32_t>(answer.style) == kCancelActionBox && answer.answer == DialogAnswer::kYes) {
        // Ends the mode but still passes the answer on, so other listeners receive it as well.
        SetActionMode(false);
    }
    return kPassOn;
}

int CEquipOther::OnUiCommand(UiCommandRecord& record) {
    // A query is only answered, with handled for a nonzero value; the command goes out as an event
    // in the run step.
    if (record.step == UiCommandRecord::Step::kQuery) return record.value != 0 ? kHandled : kPassOn;
    if (record.step == UiCommandRecord::Step::kRun) SendEvent(events::kActorCommand, record.value, 0, 0, 0);
    return kPassOn;
}

// `Disarm` tells whether a tool was armed, so using a cell is consumed only when it cancelled
// something.
int CEquipOther::OnCellUse() {
    return skill_ && skill_->Disarm() ? kHandled : kPassOn;
}

// True means that the question was shown, not that anything was bound. Items that are not
// equipment, carry flag 90 or are bound already return false without a question.
bool CEquipOther::AskBindConfirm(int32_t /*ignored*/, ContainerId container, int32_t slot) {
    return AtBoundary([&] {
        IHostItem* item = services_.ItemAt({container, slot});
        auto* equip = item ? dynamic_cast<IEquipItem*>(item->GetItemObject()) : nullptr;
        if (!equip || equip->TestBindFlag90() || ItemInstanceRecord(item->GetInstanceRecord()).IsBound()) return false;
        services_.ui.ShowText(RemindMode::kQuestion, kConfirmBinding, "%d", item->GetId());
        return true;
    });
}

// Appends to the lines already in the record, whose first 32-bit value is their count. An id
// without a row in the tip table adds nothing.
void CEquipOther::AddEquipTipLines(void* tip_record, int capacity, int32_t id, bool own, int kind) {
    AtBoundary([&] {
        if (!tip_record || capacity <= 0 || !tip_table_.FindRow(id)) return 0;
        const WritableBytes record(tip_record, tip_line::kFirstAt + static_cast<size_t>(capacity) * tip_line::kSize);
        int32_t text_id = kFirstTipTextId;
        for (const TipProperty& tip : kTipProperties) {
            // For an item that is not the player's own, `kind` matching the property is enough;
            // otherwise the property service decides, and without it the line is left out.
            const bool applies =
                (!own && kind == tip.property) || (properties_ && properties_->HasProperty(id, tip.property));
            if (!applies) continue;
            const int32_t count = record.I32(0);
            // Stops at a full record or a negative count, before anything is written beyond
            // `capacity`; lines appended earlier in the loop stay.
            if (count < 0 || count >= capacity) return 0;
            record.Set32(0, count + 1);
            const WritableBytes line = record.Sub(tip_line::kFirstAt + static_cast<size_t>(count) * tip_line::kSize);
            line.Set32(0, 0);
            line.Set32(tip_line::kTextIdAt, text_id++);
            line.SetText(tip_line::kTextAt, tip_line::kTextSize, kTipTexts[static_cast<size_t>(tip.line)].c_str());
            // A zero byte just behind the text area, at 8 + 1024 = 1032, ends the text even if it
            // fills the area.
            line.Set8(tip_line::kTextAt + tip_line::kTextSize, 0);
            line.Set32(tip_line::kIndexAt, tip.line);
            line.Set32(tip_line::kIndexAt + 4, 7);
            line.Set32(tip_line::kIndexAt + 8, 0);
            line.Set32(tip_line::kIndexAt + 12, 0);
            line.Set32(tip_line::kIndexAt + 16, 3);
        }
        return 0;
    });
}

// The script gets 1 only when the mode changed, so a 0 may mean a full bag or a mode that was
// already as asked.
int CEquipOther::LuaSetActionMode(LuaCall& call) {
    return call.Return(SetActionMode(call.Number(1) != 0) ? 1 : 0);
}

// Returns an empty text and the lowest refine level among the six cells. An empty cell counts as
// level 0, so levels 7, 5, 9, 6, 8, 5 give 5, but 0 once one of those items is taken off.
int CEquipOther::LuaGetActionText(LuaCall& call) {
    int32_t lowest = 0;
    for (int32_t cell = 0; cell < kActionCells; ++cell) {
        IHostItem* item = services_.ItemAt({ContainerId::kEquipped, cell});
        const int32_t level = item ? ItemInstanceRecord(item->GetInstanceRecord()).Equip().RefineLevel() : 0;
        // The first cell sets the starting value; comparing it with the initial 0 would hold the
        // result at 0.
        lowest = cell == 0 ? level : std::min(lowest, level);
    }
    return call.Return("", lowest);
}

// Changes only how the action mode reacts to movement and to cursor queries; it does not turn the
// mode on or off.
void CEquipOther::LuaSetKeepActionMode(LuaCall& call) {
    keep_action_mode_ = call.Number(1) != 0;
}

}  // namespace orvandel::character
