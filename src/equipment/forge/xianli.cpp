/*
 * Runs the wash and stack panels for blanks, and a separate pick that applies a blank or a booster
 * from the bag to other equipment. In the panel, PutBlank checks a blank against mode_, remembers
 * its bag cell and calls Refresh, which copies its lines and counts for the script to read;
 * LuaRequest then checks materials and limits before sending. The pick works only while the panel
 * is closed: OnItemUsedOn stores the used cell, and OnPickTargetChosen checks the target and sends
 * both cells. Server replies and item messages refresh the panel from the remembered cell.
 */
#include "equipment/forge/xianli.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "equipment/forge/work_panels.h"
#include "equipment/shared/equip_requests.h"
#include "framework/format.h"
#include "framework/text.h"
#include "sdk/client/data_tables.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kWashService = 154;
constexpr int32_t kStackService = 155;
// The script's types 0 to 3 are sent as operations 1 to 4. The pick's two operations follow as 5
// and 6, so a reply's number tells which of the two it answers.
constexpr int kXianliOperations = 4;
constexpr int kBlankToEquipment = 5;
constexpr int kBoostEquipment = 6;
// A wash count that has reached this stops further requests, and it is also one of the two
// conditions for the bonus text.
constexpr int kMaxCountB = 20;
constexpr int kFullLines = 6;
constexpr Color kCountColour = 0xFFFF0000;
constexpr size_t kTextSize = 1279;
constexpr size_t kAttrRowSize = 24;

// The blanks and their refusals share an index, so both arrays must keep the same order and
// length: 15440298 is at index 1 and is refused with text 25104.
constexpr int32_t kBlanks[] = {15340198, 15440298, 14940398};
constexpr TextId kBlankRefusals[] = {TextId{25103}, TextId{25104}, TextId{25105}};
constexpr int32_t kBooster = 20747825;

constexpr TextId kWashNotBlank{25091};
constexpr TextId kStackEmpty{25098};
constexpr TextId kNoFourthMaterial{25097};
constexpr TextId kFourthAtLimit{25099};
constexpr TextId kStackAtLimit{25109};
constexpr TextId kBoostingBlank{25106};
constexpr TextId kNothingToBoost{25107};
constexpr TextId kBoostingNonEquipment{25108};

/// The wash materials and the stack materials that have a message of their own when the bag has none.
struct NamedMaterial {
    int32_t item_id;
    TextId missing;
};
constexpr NamedMaterial kWashMaterials[] = {
    {20747821, TextId{25094}}, {20747822, TextId{25095}}, {20747823, TextId{25096}}};
constexpr NamedMaterial kStackMaterials[] = {
    {20747819, TextId{25092}}, {20747818, TextId{25093}}, {20747820, TextId{25093}}};

/// What the player is told of a material that the bag lacks, where it has a text of its own.
std::optional<TextId> MissingText(std::span<const NamedMaterial> named, int32_t item_id) {
    // Compares by the item_id member. An item without an entry gives no text, and HasMaterial then
    // fails without a message.
    const auto found = std::ranges::find(named, item_id, &NamedMaterial::item_id);
    return found == named.end() ? std::nullopt : std::optional<TextId>(found->missing);
}

constexpr HiddenText kXianliAttrTable = "resbin\\vorn\\drav_arm_xianli_attr.bin"_hidden;
constexpr HiddenText kXianliTable = "resbin\\vorn\\drav_arm_xianli.bin"_hidden;
constexpr HiddenText kXianliDescTable = "resbin\\vorn\\drav_arm_xianli_desc.bin"_hidden;
constexpr HiddenText kWashRefused = "当前状态无法执行仙力洗胚操作！"_hidden;
constexpr HiddenText kStackRefused = "当前状态无法执行仙力叠加操作！"_hidden;
constexpr HiddenText kGradeHeadings[] = {"/C01【仙力】"_hidden, "/C02【仙力·精】"_hidden, "/C03【仙力·极】"_hidden,
                                         "/C04【仙力·神】"_hidden};
constexpr HiddenText kHeading = "\n/C00仙力属性：\n"_hidden;
constexpr HiddenText kValueLabel = "仙力值："_hidden;
// The arguments must come in this order: attribute name, label, raw value as an int, scaled value
// as a long long.
constexpr HiddenText kLine = "/C00%-12s/C42%s%d/C34(＋%lld)\n"_hidden;
constexpr HiddenText kFullBonus[] = {"/C01物理攻击     ＋100"_hidden, "/C01法术攻击     ＋120"_hidden,
                                     "/C01生命         ＋1000"_hidden, "/C01战斗力       ＋60"_hidden};

int BlankIndex(int32_t item_id) {
    for (size_t index = 0; index < std::size(kBlanks); ++index) {
        if (kBlanks[index] == item_id) return static_cast<int>(index);
    }
    return -1;
}

// Null is not a blank, so callers may pass a lookup's result straight in.
bool IsBlank(IHostItem* item) {
    return item && BlankIndex(item->GetId()) != -1;
}

// Anything that is not equipment gives an empty record, which Refresh tests for before reading.
EquipData DataOf(IHostItem* item) {
    IEquipItem* object = ObjectOf<IEquipItem>(item);
    return object ? object->GetInstanceData() : EquipData();
}

/// The lines in use; at most six fit the record.
Entries<SpecialAttribute> LinesOf(const EquipData& data) {
    return data.SpecialAttributes();
}

int LineCountOf(const EquipData& data) {
    return data.Bytes().U16(251);
}

/// The heading of an equipment by its grade: grades 2 to 4 have their own, the rest share the first.
HiddenText GradeHeading(int grade) {
    // Grade 3 takes index 2, while grades 0, 1 and 5 all take index 0.
    return grade >= 2 && grade <= 4 ? kGradeHeadings[grade - 1] : kGradeHeadings[0];
}

}  // namespace

// The first factor becomes a double before multiplying, so the product cannot overflow an int. A
// divisor of 0 counts as 1, and halves round away from zero: 7 * 5 / 2 is 17.5 and gives 18, and
// -7 gives -18.
int64_t ShownXianliValue(int value, int32_t multiplier, int32_t divisor) {
    const double scaled = static_cast<double>(value) * multiplier / (divisor == 0 ? 1 : divisor);
    return static_cast<int64_t>(std::round(scaled));
}

EventMapDesc CEquipXianli::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipXianli::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipXianli::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipXianli::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipXianli::OnItemMessage>(events::ServerMessage(MessageId::kItem)),
        On<&CEquipXianli::OnItemUsedOn>(events::kItemUsedOn),
        On<&CEquipXianli::OnPickEnded>(events::kPickEnded),
        On<&CEquipXianli::OnPickTargetChosen>(events::kPickTargetChosen),
        On<&CEquipXianli::pick_, &TargetPick::OnPlayerMoved>(events::kPlayerMoved),
        On<&CEquipXianli::OnNpcServiceOpen>(events::kNpcServiceOpen),
    };
    return {kRows};
}

void CEquipXianli::OnAllModulesCreated() {
    Bind(Need::kHub | Need::kScriptHost | Need::kSender | Need::kDisplay | Need::kClock | Need::kNotices |
         Need::kActors | Need::kMessages | Need::kTables | Need::kRecordLoader);
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipXianli::LuaRequest>("XianliEquipRequest"_hidden),
        Lua<&CEquipXianli::LuaClearEquip>("XianliClearEquip"_hidden),
        Lua<&CEquipXianli::LuaGetMaterialCost>("XianliGetMaterialCost"_hidden),
        Lua<[] {}>("XianliStopDoing"_hidden),
        Lua<&CEquipXianli::LuaGetPropertyBySn>("XianliGetPropertyBySN"_hidden),
        Lua<&CEquipXianli::LuaGetPeiziInfo>("XianliGetPeiziInfo"_hidden),
        Lua<&CEquipXianli::LuaClearUi>("XianliClearUI"_hidden),
        Lua<&CEquipXianli::LuaGetProcessCount>("XianliGetProcessCount"_hidden),
    };
    // State and draw are limited to the panel's own container. Move and use are not, because they
    // begin at bag cells and their handlers check the container. The cursor hook goes straight to
    // pick_, which has to answer while the panel is closed.
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipXianli::OnCellState>(HookId::kCellState).Only(ContainerId{121}),
        Hook<&CEquipXianli::OnCellTooltip>(HookId::kCellTooltip).Only(ContainerId::kPanel),
        Hook<&CEquipXianli::OnCellDraw>(HookId::kCellDraw).Only(ContainerId{121}),
        Hook<&CEquipXianli::OnCellMove>(HookId::kCellMove),
        Hook<&Ignore>(HookId::kCellPress),
        Hook<&Ignore>(HookId::kCellRelease),
        Hook<&CEquipXianli::OnCellUse>(HookId::kCellUse),
        Hook<&Ignore>(HookId::kDialogAnswer),
        Hook<&CEquipXianli::pick_, &TargetPick::OnCursorQuery>(HookId::kCellCursor),
    };
    RegisterLuaFirst(kHooks, kFunctions);
    if (IRecordLoader* loader = services_.record_loader) {
        attributes_ = Table(loader->LoadTable(kXianliAttrTable));
        descriptions_ = Table(loader->LoadTable(kXianliDescTable));
        xianli_ = Table(loader->LoadTable(kXianliTable));
    }
}

void CEquipXianli::Open(int mode) {
    const WorkStateEntry entry =
        EnterWorkState(services_, PlayerState::kWashingXianli, mode == kStack ? kStackRefused : kWashRefused);
    if (entry == WorkStateEntry::kRefused) return;
    // Noted before the script host is tested, so that a state already entered is still left later,
    // even if no dialog could be opened.
    entered_state_ = entered_state_ || entry == WorkStateEntry::kEntered;
    cells_.ClearAll();
    if (!services_.ui.script_host) return;
    mode_ = mode;
    services_.ui.Call(mode == kStack ? UiCallback::kOnOpenEquipXianliDJDlg : UiCallback::kOnOpenEquipXianliXPDlg, "%d",
                      1);
}

// This way in sets the mode and opens the dialog but enters no player state, so entered_state_ is
// left as it was.
int CEquipXianli::OnNpcServiceOpen(const HostEvent& event) {
    const int32_t service = event.p2.Int();
    if (service != kWashService && service != kStackService) return kPassOn;
    mode_ = service == kStackService ? kStack : kWash;
    services_.ui.Call(mode_ == kStack ? UiCallback::kOnOpenEquipXianliDJDlg : UiCallback::kOnOpenEquipXianliXPDlg, "%d",
                      1);
    return kHandled;
}

CEquipXianli::DescRow CEquipXianli::FindDescRow(int32_t blank_id) const {
    for (int32_t index = 0; index < descriptions_.GetRowCount(); ++index) {
        const DescRow row(descriptions_.GetRow(index));
        if (row && row.BlankId() == blank_id) return row;
    }
    return DescRow();
}

ByteView CEquipXianli::FindAttrRow(int attribute) const {
    for (int32_t index = 0; index < attributes_.GetRowCount(); ++index) {
        // Cut to the first 24 bytes of the row; the reads at 0, 8 and 12 all fall inside them.
        const ByteView row = attributes_.GetRow(index).Sub(0, kAttrRowSize);
        if (row && row.I32(0) == attribute) return row;
    }
    return {};
}

IHostItem* CEquipXianli::ChosenItem() const {
    // A cleared cell is no cell at all, and in particular not the cursor's.
    if (chosen_.container == ContainerId{-1} && chosen_.slot == kNoSlot) return nullptr;
    return services_.ItemAt(chosen_);
}

// Without a hub the count is 0, so the checks built on it treat the material as missing.
int32_t CEquipXianli::CountOf(int32_t item_id) const {
    int32_t count = 0;
    if (services_.hub) services_.hub->FindItemsDefault(item_id, false, nullptr, nullptr, &count);
    return count;
}

int CEquipXianli::OnCellMove(const CellMoveRecord& record) {
    IHostItem* blank = services_.ItemAt(record.source);
    if (!blank || !blank->GetItemObject() || !IsBlank(blank) || record.source.container != ContainerId::kBag) {
        return kPassOn;
    }
    // Dragging a blank from the bag onto the worn equipment ends here as handled, with nothing put
    // in. The test must come before the next one, which would pass the move on.
    if (record.target.container == ContainerId::kEquipped) return kHandled;
    // Slots 0 and 1 are both accepted as targets, but PutBlank places the blank in PanelCell()
    // whichever of them was hit.
    if (record.target.container != cells_.Id() || record.target.slot < 0 || record.target.slot > 1) return kPassOn;
    return PutBlank(record.source);
}

// A use carries no target, so the panel must be open for it to mean putting the blank in.
int CEquipXianli::OnCellUse(const CellRecord& record) {
    IHostItem* blank = services_.ItemAt(record.cell);
    if (!blank || !blank->GetItemObject() || !IsBlank(blank) || !IsPanelOpen() || !cells_.Container() ||
        record.cell.container != ContainerId::kBag) {
        return kPassOn;
    }
    return PutBlank(record.cell);
}

// The source must hold a blank, which both callers have checked. Stacking needs at least one line;
// washing needs every line's value to be 0, so one line of value 12 is enough to refuse it. A
// refusal changes nothing, and the blank put in earlier stays.
int CEquipXianli::PutBlank(Cell source) {
    IHostItem* blank = services_.ItemAt(source);
    const EquipData data = DataOf(blank);
    if (mode_ == kStack && LineCountOf(data) <= 0) {
        services_.ui.ShowMessage(kStackEmpty);
        return kHandled;
    }
    if (mode_ != kStack) {
        for (const SpecialAttribute line : LinesOf(data)) {
            if (line.Value() != 0) {
                services_.ui.ShowMessage(kWashNotBlank);
                return kHandled;
            }
        }
    }
    chosen_ = source;
    cells_.Clear(PanelCell());
    cells_.PutReference(PanelCell(), source);
    if (const DescRow row = FindDescRow(blank->GetId())) row_ = row;
    Refresh(blank);
    return kHandled;
}

// Copies what the script and LuaRequest read later. If the chosen cell no longer holds equipment,
// it returns early and the previous counts and lines remain.
void CEquipXianli::Refresh(IHostItem* blank) {
    const EquipData data = DataOf(blank);
    if (!data) return;
    count_a_ = data.XianliStackCount();
    count_b_ = data.XianliWashCount();
    size_t copied = 0;
    for (const SpecialAttribute line : LinesOf(data)) {
        // The cast keeps the number within 0 to 255: a byte read as -56 becomes 200, the form in
        // which names and table rows are looked up.
        const int attribute = static_cast<uint8_t>(line.Attribute());
        // Lines without an attribute are left out and the others close up: attributes 12, 0 and 30
        // fill entries 0 and 1. The bound keeps the copy within the array.
        if (attribute == 0 || copied >= properties_.size()) continue;
        properties_[copied++] = {attribute, line.Value(), line.SecondValue()};
    }
    // The script is told how many entries belong to this blank; entries after them are not reset
    // here.
    services_.ui.Call(mode_ == kStack ? UiCallback::kOnUpdateEquipXianliDJ : UiCallback::kOnUpdateEquipXianliXP, "%d",
                      static_cast<int>(copied));
}

// Leaves row_ in place. LuaRequest still stops after a clear, because ChosenItem then gives null.
void CEquipXianli::Clear() {
    if (!cells_.IsFilled(PanelCell())) return;
    cells_.Clear(PanelCell());
    chosen_ = {ContainerId{-1}, kNoSlot};
}

// The state is left only if Open entered it, and dropping the flag keeps a second close from
// leaving it again.
void CEquipXianli::LuaClearUi() {
    Clear();
    mode_ = kClosed;
    if (entered_state_) services_.Leave(PlayerState::kWashingXianli);
    entered_state_ = false;
}

// Returns how many of the current mode's material are found, not a price; 0 also stands for no row
// yet.
int CEquipXianli::LuaGetMaterialCost(LuaCall& call) const {
    if (!row_) return call.Return(0);
    return call.Return(CountOf(mode_ == kStack ? row_.StackMaterial() : row_.WashMaterial()));
}

// The index counts from 0 into the lines that Refresh copied. A bad index still returns three
// values, so the script can unpack the result in the same way.
int CEquipXianli::LuaGetPropertyBySn(LuaCall& call) const {
    const int32_t index = call.Int(1);
    if (index < 0 || index >= static_cast<int32_t>(properties_.size()) || !services_.hub) return call.Return("", 0, 0);
    const XianliProperty& property = properties_[static_cast<size_t>(index)];
    return call.Return(TextOrEmpty(services_.hub->GetAttributeName(property.attribute)), property.value,
                       property.second_value);
}

// Takes a container and a slot, so it can describe equipment outside the panel. Blanks, items that
// are not equipment and equipment without lines give an empty string.
int CEquipXianli::LuaGetPeiziInfo(LuaCall& call) const {
    const Cell cell{ContainerId{call.Int(1)}, call.Int(2)};
    IHostItem* item = services_.hub ? services_.hub->GetItemInCell(cell.container, cell.slot) : nullptr;
    IContainerManager* item_system = services_.ItemSystem();
    IEquipItem* equipment =
        item && !IsBlank(item) && item_system ? dynamic_cast<IEquipItem*>(item_system->GetItemObject(cell)) : nullptr;
    if (!equipment || LineCountOf(equipment->GetInstanceData()) <= 0) return call.Return("");
    return call.Return(DescribeEquipment(*equipment));
}

std::string CEquipXianli::DescribeEquipment(IEquipItem& equipment) const {
    const EquipData data = equipment.GetInstanceData();
    std::string text(GradeHeading(equipment.GetGrade()).View());
    text += kHeading.View();
    for (const SpecialAttribute line : LinesOf(data)) {
        const int attribute = static_cast<uint8_t>(line.Attribute());
        if (attribute == 0) continue;
        const ByteView row = FindAttrRow(attribute);
        // An attribute without a row scales by 1/1 and so shows its raw value twice. With
        // multiplier 3 and divisor 2, a value of 40 is shown as 40 and 60.
        const int32_t divisor = row ? row.I32(8) : 1;
        const int32_t multiplier = row ? row.I32(12) : 1;
        AppendFormat(text, kLine.View(), TextOrEmpty(services_.hub ? services_.hub->GetAttributeName(attribute) : ""),
                     kValueLabel.c_str(), line.Value(),
                     static_cast<long long>(ShownXianliValue(line.Value(), multiplier, divisor)));
    }
    // The bonus lines need exactly six lines in use and a wash count of exactly 20; five lines at
    // count 20 do not get them.
    if (LineCountOf(data) == kFullLines && data.XianliWashCount() == kMaxCountB) {
        text += "\n";
        for (const HiddenText bonus : kFullBonus) {
            text += bonus.View();
            text += "\n";
        }
    }
    // Cut only after everything is joined, so an overlong text loses its end, where the bonus
    // lines are.
    return std::string(CutText(text, kTextSize));
}

// The material is checked before the limit, so a player who lacks it is told of that first. The
// numbers sent come from the type and not from mode_: type 0 goes under 154 as operation 1, type 3
// under 155 as operation 4.
void CEquipXianli::LuaRequest(LuaCall& call) {
    const int32_t type = call.Int(1);
    if (!services_.hub || !ChosenItem() || !row_) return;
    if (!HasMaterialFor(type)) return;
    if (!services_.sender || !IsPanelOpen()) return;
    // The limit stops every type, but only types 3 and 1 have a message; types 0 and 2 end
    // silently.
    if (count_b_ >= kMaxCountB) {
        if (type == 3) services_.ui.ShowMessage(kFourthAtLimit);
        if (type == 1) services_.ui.ShowMessage(kStackAtLimit);
        return;
    }
    SendByEvent(type == 0 ? kWashService : kStackService, XianliRequest(type + 1, chosen_));
}

// Also guards the range of types: anything outside 0 to 3 is false, so LuaRequest sends nothing
// for it. Type 2 uses no material.
bool CEquipXianli::HasMaterialFor(int32_t type) const {
    switch (type) {
        case 0: {
            const int32_t wash = row_.WashMaterial();
            return HasMaterial(wash, MissingText(kWashMaterials, wash));
        }
        case 1: {
            const int32_t stack = row_.StackMaterial();
            return HasMaterial(stack, MissingText(kStackMaterials, stack));
        }
        case 2: return true;
        case 3: return HasMaterial(row_.FourthMaterial(), kNoFourthMaterial);
        default: return false;
    }
}

// One piece is enough; the amount is not compared with any cost.
bool CEquipXianli::HasMaterial(int32_t item_id, std::optional<TextId> missing) const {
    if (CountOf(item_id) > 0) return true;
    if (missing) services_.ui.ShowMessage(*missing);
    return false;
}

int CEquipXianli::OnItemUsedOn(const HostEvent& event) {
    // Using any item while a pick is waiting cancels the pick, and the use then goes on to other
    // handlers.
    if (pick_.IsWaiting()) {
        pick_.Stop();
        return kPassOn;
    }
    // With the panel open, using a blank means putting it in, which OnCellUse handles.
    if (IsPanelOpen()) return kPassOn;
    IHostItem* item = event.p1.As<IHostItem>();
    const Cell* cell = event.p2.As<const Cell>();
    if (!item || !cell || cell->container != ContainerId::kBag ||
        item->GetAttribute(ItemAttribute::kLinkCount) == item->GetAttribute(ItemAttribute::kStackCount) ||
        (!IsBlank(item) && item->GetId() != kBooster)) {
        return kPassOn;
    }
    // Keeps the cell and not the item, because the target arrives in a later event and the request
    // names both by cell.
    pick_cell_ = {ContainerId::kBag, cell->slot};
    pick_.Start();
    return kHandled;
}

// The target may be null, which brings up a refusal text, whereas a missing used item or target
// cell ends the call silently. Every path passes the event on.
int CEquipXianli::OnPickTargetChosen(const HostEvent& event) {
    IHostItem* used = event.p1.As<IHostItem>();
    IHostItem* target = event.p3.As<IHostItem>();
    const Cell* target_cell = event.p4.As<const Cell>();
    if (!pick_.IsWaiting() || !used || !target_cell) return kPassOn;
    const int blank = BlankIndex(used->GetId());
    if (blank != -1) {
        IEquipItem* own = ObjectOf<IEquipItem>(used);
        IEquipItem* equipment = target ? ObjectOf<IEquipItem>(target) : nullptr;
        // A blank goes only onto equipment that is not itself a blank and has the same equip slot.
        // All failures share the text of the blank used, so 14940398 at index 2 shows 25105.
        if (!target || target->GetKind() != ItemKind::kEquipment || !equipment || !own || IsBlank(target) ||
            equipment->GetEquipSlot() != own->GetEquipSlot()) {
            services_.ui.ShowMessage(kBlankRefusals[blank]);
            return kPassOn;
        }
        SendPick(kBlankToEquipment, *target_cell);
    } else if (used->GetId() == kBooster) {
        // The tests run from general to specific so that the message fits: not equipment, then a
        // blank, then equipment without lines.
        if (!target || target->GetKind() != ItemKind::kEquipment) {
            services_.ui.ShowMessage(kBoostingNonEquipment);
        } else if (IsBlank(target)) {
            services_.ui.ShowMessage(kBoostingBlank);
        } else if (LineCountOf(DataOf(target)) <= 0) {
            services_.ui.ShowMessage(kNothingToBoost);
        } else {
            SendPick(kBoostEquipment, *target_cell);
        }
    }
    return kPassOn;
}

// Both pick operations go under the stack service; the sub-operation alone tells them apart.
void CEquipXianli::SendPick(int sub_operation, Cell target) {
    SendByEvent(kStackService, XianliPickRequest(sub_operation, pick_cell_, target));
}

int CEquipXianli::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kXianli});
    if (!reply) return kPassOn;
    // A refusal is shown, and still ends the pick or refreshes the panel that it answers.
    ShowIfRefused(*reply);
    // The sub-operation is the first data byte, so a reply without data has nothing to act on.
    if (!reply->HasData(1)) return kPassOn;
    const int sub_operation = reply->data.I8(0);
    // Pick replies end the drag on the cursor and leave the panel alone; replies 1 to 4 read the
    // chosen blank again for its new lines and counts.
    if (sub_operation == kBlankToEquipment || sub_operation == kBoostEquipment) {
        if (services_.hub) services_.hub->EndItemDrag();
    } else if (sub_operation >= 1 && sub_operation <= kXianliOperations) {
        Refresh(ChosenItem());
    }
    return kPassOn;
}

// The blank may have changed in the bag, so its lines are copied again while the panel is open.
void CEquipXianli::OnItemMessage() {
    if (IsPanelOpen()) Refresh(ChosenItem());
}

int CEquipXianli::OnCellState(TipRequest& record) const {
    SetWorkCellState(record);
    return kHandled;
}

int CEquipXianli::OnCellTooltip(TipRequest& record) const {
    return IsPanelOpen() && CopyWorkCellTooltip(services_, record) ? kHandled : kPassOn;
}

int CEquipXianli::OnCellDraw(const CellDrawRecord& record) const {
    IHostItem* item = cells_.ItemAt(record.cell.slot);
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (!object) return kPassOn;
    object->DrawIcon(record);
    // A cell that holds a reference gets its icon without a number, as does slot 0 whatever it
    // holds.
    if (record.cell.slot != 0 && item->GetKind() != ItemKind::kReference && services_.hub) {
        services_.hub->DrawCountNumber(record.rect, 0, kCountColour, false);
    }
    return kHandled;
}

}  // namespace orvandel::equipment
