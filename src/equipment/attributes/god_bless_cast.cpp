/*
 * Holds one piece of equipment for a blessing cast, which needs a charm from the bag and money,
 * and shows its blessings with the range each may take. Accept checks a bag item and makes
 * preview_, a reference to it, which the other steps read; charm_choice_ says which charms may be
 * used. SendCast sends the cast, whose reply is kept in latest_ and shown from OnCellDraw once
 * cast_ yields its result. SendConfirm then sends the confirmation, and the reply to it brings the
 * current blessings up to date.
 */
#include "equipment/attributes/god_bless_cast.h"

#include "equipment/shared/equip_requests.h"
#include "equipment/shared/panel_cells.h"
#include "equipment/shared/panel_items.h"
#include "framework/format.h"
#include "framework/quality_colors.h"
#include "framework/tables.h"
#include "framework/text.h"
#include "sdk/client/info_system.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

constexpr int32_t kBlessService = 90;
constexpr ContainerId kBlessPanel{1652};
// The id that AskForCharms gives the question; the query, result and closed events carry it back
// in p1, and those with another id are passed on.
constexpr int32_t kCharmDialog = -2;
constexpr int32_t kCastDialog = 66300;
constexpr int32_t kConfirmDialog = 66302;
constexpr TableId kBlessRanges{77};
// Entry n of a row starts at byte 46 + 8 * n, so entry 3 is at 70, and the 40 entries end at byte
// 366. Byte 0 of an entry holds the attribute id, and bytes 2 and 3 the base of its range.
constexpr size_t kRangeEntriesAt = 46;
constexpr size_t kRangeEntrySize = 8;
constexpr int kRangeEntries = 40;
constexpr int kRangeRows = 2;
constexpr int kBlessQuality = 6;
constexpr int64_t kCastPrice = 1000;
constexpr size_t kTextSize = 1279;
constexpr size_t kTooltipSize = 4095;

constexpr TextId kNotEquipment{54136};
constexpr TextId kCannotBless{55104};
constexpr TextId kNoCharm{20176};
constexpr TextId kTooPoor{20175};

/// The charms of the three families, unbound and bound.
constexpr struct {
    int bless_type;
    int32_t unbound;
    int32_t bound;
} kCharms[] = {{197, 20497010, 20497011}, {246, 20301010, 20301011}, {283, 20304010, 20304011}};

constexpr HiddenText kLine = "%s%-12s＋%-5s(%d-%d)\n"_hidden;
constexpr HiddenText kValue = "%d%c"_hidden;
constexpr HiddenText kHighColour = "/C012000"_hidden;
constexpr HiddenText kLowColour = "/C011000"_hidden;
constexpr HiddenText kCharmQuestion = "\n\n使用已绑定的天赐铸造符进行天赐铸造，铸造后的装备将变成绑定。"_hidden;
constexpr HiddenText kPreferBound = "优先使用/C20已绑定/C00的天赐铸造符"_hidden;
constexpr HiddenText kUseUnbound = "使用/C20未绑定/C00的天赐铸造符"_hidden;
constexpr HiddenText kPreferredCharm = "优先使用材料：%s×1"_hidden;
constexpr HiddenText kCurrentCharm = "当前使用材料：%s×1"_hidden;
constexpr HiddenText kNoCharmChosen = "当前使用材料：未选择铸造材料"_hidden;

/// The entries of a count byte and up to two blessings after it.
Entries<AttributeEntry> LatestEntries(const std::array<uint8_t, 9>& latest) {
    const ByteView bytes(latest.data(), latest.size());
    return bytes.Entries<AttributeEntry>(1, bytes.I8(0), EquipData::kMaxBlessings);
}

}  // namespace

// Writes a line for a blessing found in the ranges table, with its value and the span from 60 to
// 160 percent of the table's base. Row 1 is searched when row 0 lacks the attribute or gives an
// upper end of 0. Without a table or hub, or with no blessings, the text is empty.
std::string FormatBlessAttributeLines(Entries<AttributeEntry> blessings, const EquipDefinition& equipment,
                                      IRecordTable* ranges, IHaversack* hub) {
    std::string text;
    if (!ranges || !hub || blessings.empty()) return text;
    for (const AttributeEntry blessing : blessings) {
        const char suffix = blessing.IsPercent() ? '%' : ' ';
        for (int row_index = 0; row_index < kRangeRows; ++row_index) {
            const ByteView row = ranges->FindRow(equipment.BlessingRowKey(row_index), 4);
            // The base is read as an unsigned 16-bit value, 0 to 65535, so -1 can only mean that
            // the row is missing or has no entry for the attribute.
            int32_t base = -1;
            for (int entry = 0; entry < kRangeEntries && row; ++entry) {
                const ByteView bytes = row.Sub(kRangeEntriesAt + kRangeEntrySize * entry, kRangeEntrySize);
                if (bytes.I8(0) == blessing.id) {
                    base = bytes.U16(2);
                    break;
                }
            }
            if (base == -1) continue;
            std::string value;
            AppendFormat(value, kValue.View(), blessing.value, suffix);
            // Whole-number division drops the fraction: a base of 33 gives 19 and 52, from 1980 /
            // 100 and 5280 / 100.
            AppendFormat(text, kLine.View(), QualityColor(kBlessQuality),
                         TextOrEmpty(hub->GetAttributeName(blessing.id)), value.c_str(), 60 * base / 100,
                         160 * base / 100);
            if (160 * base / 100 != 0) break;
        }
    }
    return std::string(CutText(text, kTextSize));
}

EventMapDesc CEquipGodBlessCast::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipGodBlessCast::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipGodBlessCast::OnShutdown>(events::kModuleShutdown),
        On<&CEquipGodBlessCast::OnNpcServiceOpen>(events::kNpcServiceOpen),
        On<&CEquipGodBlessCast::OnItemMoved>(events::kItemMoved),
        On<&CEquipGodBlessCast::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipGodBlessCast::OnDialogResult>(events::kDialogResult),
        On<&CEquipGodBlessCast::OnNpcServiceQuery>(events::kNpcServiceQuery),
        On<&CEquipGodBlessCast::OnNpcServiceClosed>(events::kNpcServiceClosed),
        On<&CEquipGodBlessCast::OnNpcServiceResult>(events::kNpcServiceResult),
    };
    return {kRows};
}

void CEquipGodBlessCast::OnAllModulesCreated() {
    Bind(Needs(0));
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipGodBlessCast::OnCellTooltip>(HookId::kCellTooltip).Only(kBlessPanel),
        HookWithoutRecord<kHandled, &CEquipGodBlessCast::OnCellDraw>(HookId::kCellDraw).Only(kBlessPanel),
        Hook<&CEquipGodBlessCast::OnCellState>(HookId::kCellState).Only(kBlessPanel),
        Hook<&CEquipGodBlessCast::OnCellUse>(HookId::kCellUse).Only(kBlessPanel),
        Hook<&CEquipGodBlessCast::OnCellUse>(HookId::kCellUse).Only(ContainerId::kBag),
    };
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipGodBlessCast::LuaOpenUi>("lua_EquipGodBlessCast_OpenUI"_hidden),
        Lua<&CEquipGodBlessCast::LuaCloseUi>("lua_EquipGodBlessCast_CloseUI"_hidden),
    };
    RegisterHooksFirst(kHooks, kFunctions);
}

void CEquipGodBlessCast::OnShutdown() {
    OnModuleShutdown();
    cast_.Stop();
    preview_.reset();
}

void CEquipGodBlessCast::OnNpcServiceOpen(const HostEvent& event) {
    if (event.p2.Int() == kBlessService) services_.ui.Call(UiCallback::kOnOpenGodBlessCastDlg, "%d", 1);
}

// Follows the reference to the item in the bag, so that readers get the blessings of the item
// itself and not of the preview. The result is null when nothing is placed or the target is not
// equipment.
IEquipItem* CEquipGodBlessCast::Equipment() const {
    IRefItem* reference = ObjectOf<IRefItem>(preview_.get());
    IItem* target = reference ? reference->GetTargetItem() : nullptr;
    return target ? dynamic_cast<IEquipItem*>(target) : nullptr;
}

int CEquipGodBlessCast::OnCellUse(const CellRecord& record) {
    if (record.cell.container == kBlessPanel) {
        Remove();
        return kPassOn;
    }
    if (!open_ || record.cell.container != ContainerId::kBag) return kPassOn;
    // The use of a bag item is consumed whether or not Accept takes it, while a use in the panel's
    // cell passes on after emptying it.
    Accept(record.cell.slot);
    return kHandled;
}

int CEquipGodBlessCast::OnItemMoved(const HostEvent& event) {
    const ContainerId source{event.p1.Int()};
    const ContainerId target{event.p3.Int()};
    if (source == kBlessPanel) {
        Remove();
        return kHandled;
    }
    if (!open_ || source != ContainerId::kBag || target != kBlessPanel) return kPassOn;
    Accept(event.p2.Int());
    return kHandled;
}

int CEquipGodBlessCast::Accept(int32_t bag_slot) {
    IHostItem* item = services_.hub ? services_.hub->GetItemInCell(ContainerId::kBag, bag_slot) : nullptr;
    if (!item) return kPassOn;
    if (item->GetKind() != ItemKind::kEquipment) {
        services_.ui.ShowMessage(kNotEquipment);
        return kPassOn;
    }
    if (services_.hub->GetTimeLimitState(item) == TimeLimitState::kLocked) {
        services_.ui.ShowMessage(TextId::kItemLocked);
        return kPassOn;
    }
    const EquipDefinition definition(item->GetDefinition());
    if (definition && definition.BlessingType() == 0) {
        services_.ui.ShowMessage(kCannotBless);
        return kPassOn;
    }
    // The checks come before this line, so a refused item leaves the equipment placed before it
    // untouched.
    ReleasePreview();
    preview_.reset(services_.hub->CreateItem(ItemKind::kReference, item->GetId()));
    if (!preview_) return kPassOn;
    preview_slot_ = bag_slot;
    if (IRefItem* reference = ObjectOf<IRefItem>(preview_.get())) reference->SetTarget(BagCell(bag_slot));
    bless_type_ = definition.BlessingType();
    // Needs the target and bless_type_ set above: the first leads to the blessings, the second
    // picks their colour.
    ShowCurrentBlessings();
    services_.ui.Call(UiCallback::kOnShowLatestGodBless, "'%s'", "");
    services_.ui.Call(UiCallback::kOnShowGodBlessBtn, "%d", 1);
    // A bound charm binds the equipment, as the question says. That changes nothing for equipment
    // already bound, so bound charms are preferred without asking; for the rest the player
    // chooses.
    if (RecordOf(item).IsBound()) {
        charm_choice_ = CharmChoice::kPreferBound;
        ShowCharmChoice();
    } else {
        charm_choice_ = CharmChoice::kNotChosen;
        AskForCharms();
    }
    services_.ui.Call(UiCallback::kEnableGodBlessButton, "%d", 1);
    return kHandled;
}

void CEquipGodBlessCast::ReleasePreview() {
    preview_.reset();
    preview_slot_ = kNoSlot;
    // A cast of the equipment before has nothing more to show.
    cast_.Forget();
}

// charm_choice_ is left alone, as Accept sets it anew for the next equipment.
void CEquipGodBlessCast::Remove() {
    ReleasePreview();
    services_.ui.Call(UiCallback::kEnableGodBlessButton, "%d", 0);
    services_.ui.Call(UiCallback::kOnShowChooseCharm, "'%s'", "");
    services_.ui.Call(UiCallback::kOnShowCurrentGodBless, "'%s', '%s'", "", "");
}

void CEquipGodBlessCast::LuaCloseUi() {
    open_ = false;
    charm_choice_ = CharmChoice::kNotChosen;
    ReleasePreview();
}

void CEquipGodBlessCast::ShowCurrentBlessings() const {
    IEquipItem* equipment = Equipment();
    if (!equipment) return;
    const std::string lines =
        FormatBlessAttributeLines(equipment->GetInstanceData().Blessings(), equipment->GetDefinition(),
                                  Table(services_.tables, kBlessRanges).Get(), services_.hub);
    const bool high = bless_type_ == 246 || bless_type_ == 283;
    services_.ui.Call(UiCallback::kOnShowCurrentGodBless, "'%s', '%s'", lines.c_str(),
                      high ? kHighColour.c_str() : kLowColour.c_str());
}

void CEquipGodBlessCast::AskForCharms() const {
    if (services_.ui.info) services_.ui.info->ShowConfirm(kCharmQuestion, kPreferBound, kUseUnbound, kCharmDialog);
}

void CEquipGodBlessCast::ShowCharmChoice() const {
    if (!services_.hub || !services_.ui.script_host) return;
    std::string text;
    for (const auto& charm : kCharms) {
        // A row is used when its type is that of the equipment. For type 246 the bound preference
        // names charm 20301011 and the unbound choice 20301010; with no choice, or a type outside
        // the table, the text stays empty and the line for no charm is shown.
        if (charm.bless_type != bless_type_ || charm_choice_ == CharmChoice::kNotChosen) continue;
        const bool bound = charm_choice_ == CharmChoice::kPreferBound;
        AppendFormat(text, (bound ? kPreferredCharm : kCurrentCharm).View(),
                     TextOrEmpty(services_.hub->GetColoredItemNameText(bound ? charm.bound : charm.unbound)));
    }
    if (text.empty()) text = kNoCharmChosen.View();
    services_.ui.Call(UiCallback::kOnShowChooseCharm, "'%s'", std::string(CutText(text, kTextSize)).c_str());
}

int CEquipGodBlessCast::OnNpcServiceQuery(const HostEvent& event) {
    if (event.p1.Int() != kCharmDialog) return kPassOn;
    PostEvent(events::kNpcServiceReply, 1);
    return kHandled;
}

int CEquipGodBlessCast::OnNpcServiceResult(const HostEvent& event) {
    if (event.p1.Int() != kCharmDialog) return kPassOn;
    // Any answer but 1 means unbound charms alone; after 1, FindBlessCharmCell may still fall back
    // to an unbound one.
    charm_choice_ = event.p2.Int() == 1 ? CharmChoice::kPreferBound : CharmChoice::kUnbound;
    ShowCharmChoice();
    return kHandled;
}

int CEquipGodBlessCast::OnNpcServiceClosed(const HostEvent& event) {
    if (event.p1.Int() != kCharmDialog) return kPassOn;
    // Closing the question leaves the choice open, so SendCast asks again before it sends.
    charm_choice_ = CharmChoice::kNotChosen;
    ShowCharmChoice();
    return kHandled;
}

int CEquipGodBlessCast::OnDialogResult(const HostEvent& event) {
    switch (event.p1.Int()) {
        case kCastDialog: SendCast(); return kHandled;
        case kConfirmDialog: SendConfirm(); return kHandled;
        default: return kPassOn;
    }
}

// Searches the bag in up to two passes, bound charms and then unbound ones, the lowest slot
// winning in each. With bound charms preferred, an unbound charm in slot 3 loses to a bound one in
// slot 10 and is taken if there is none; with kUnbound the first pass is skipped.
ItemCellRef CEquipGodBlessCast::FindBlessCharmCell() const {
    IItemContainer* bag = services_.Container(ContainerId::kBag);
    const EquipDefinition definition(preview_ ? preview_->GetDefinition() : WritableBytes());
    if (!preview_ || !services_.hub || !bag || definition.BlessingType() == 0) return {};
    for (const bool bound : {true, false}) {
        if (bound && charm_choice_ != CharmChoice::kPreferBound) continue;
        for (int32_t slot = 0; slot < bag->GetCount(); ++slot) {
            IHostItem* item = bag->GetItem(slot);
            const ItemInstanceRecord record = RecordOf(item);
            if (!item || item->GetKind() != ItemKind::kConsumable || !item->GetDefinition() || !record) continue;
            // Compared with exactly 1 or 0, so a charm with another value in this byte is found by
            // neither pass.
            if (record.BoundByte() != (bound ? 1 : 0)) continue;
            if (ConsumableDefinition(item->GetDefinition()).Subtype() != definition.BlessingType()) continue;
            return BagCellRef(slot, preview_->GetAttribute(ItemAttribute::kStackCount));
        }
    }
    return {};
}

void CEquipGodBlessCast::SendCast() {
    // Comes first, so a cast pressed with no choice made turns into the question, and the player
    // has to cast again after answering.
    if (charm_choice_ == CharmChoice::kNotChosen) {
        AskForCharms();
        return;
    }
    if (!preview_ || !services_.hub) return;
    const ItemCellRef charm = FindBlessCharmCell();
    // Page 255 marks a cell that was found; the empty result of the search counts as no charm.
    if (charm.page != 255) {
        services_.ui.ShowMessage(kNoCharm);
        return;
    }
    // Both currencies count together, added in 64 bits: 600 and 399 make 999 and are refused, 600
    // and 400 are enough.
    if (int64_t{services_.hub->GetCurrencyB()} + services_.hub->GetCurrencyD() < kCastPrice) {
        services_.ui.ShowMessage(kTooPoor);
        return;
    }
    SendByEvent(kBlessService, BlessCastRequest(charm, MakeItemCellRef(preview_.get())));
}

void CEquipGodBlessCast::SendConfirm() {
    if (!preview_) return;
    SendByEvent(kBlessService, BlessCastConfirm(MakeItemCellRef(preview_.get())));
}

int CEquipGodBlessCast::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kBlessCast, EquipOpCode::kBlessCastSecond});
    if (!reply) return kPassOn;
    if (!reply->Succeeded()) {
        ShowIfRefused(*reply);
        return kHandled;
    }
    if (reply->code == EquipOpCode::kBlessCast) {
        if (!reply->HasData(latest_.size())) return kHandled;
        cast_.Start();
        // Copied, because the text is made later, in OnCellDraw, when this event is over.
        for (size_t i = 0; i < latest_.size(); ++i) latest_[i] = reply->data.U8(i);
        return kHandled;
    }
    // The second reply closes the cast: the current blessings are read again, the latest are
    // emptied and the buttons go back to state 1.
    ShowCurrentBlessings();
    services_.ui.Call(UiCallback::kOnShowLatestGodBless, "'%s'", "");
    services_.ui.Call(UiCallback::kOnShowGodBlessBtn, "%d", 1);
    return kHandled;
}

int CEquipGodBlessCast::OnCellDraw(const CellDrawRecord& record) {
    IItem* object = preview_ ? preview_->GetItemObject() : nullptr;
    if (record.cell.container != kBlessPanel || !object) return kPassOn;
    object->DrawIcon(record);
    cast_.MoveTo(record);
    // Drawing drives the effect, so a result shows up when the cell is drawn with equipment in it.
    // Button state 2 tells the dialog that a cast result is there, in place of the 1 that Accept
    // and the second reply send.
    if (cast_.TakeResult()) {
        services_.ui.Call(UiCallback::kEnableGodBlessButton, "%d", 1);
        IEquipItem* equipment = Equipment();
        const std::string latest =
            equipment ? FormatBlessAttributeLines(LatestEntries(latest_), equipment->GetDefinition(),
                                                  Table(services_.tables, kBlessRanges).Get(), services_.hub)
                      : std::string();
        services_.ui.Call(UiCallback::kOnShowLatestGodBless, "'%s'", latest.c_str());
        services_.ui.Call(UiCallback::kOnShowGodBlessBtn, "%d", 2);
        ShowCurrentBlessings();
    }
    return kHandled;
}

int CEquipGodBlessCast::OnCellTooltip(TipRequest& record) const {
    if (!open_ || !preview_) return kPassOn;
    IItem* object = preview_->GetItemObject();
    CopyTooltip(object, record, kTooltipSize);
    return kHandled;
}

int CEquipGodBlessCast::OnCellState(TipRequest& record) const {
    record.flag_a = 1;
    record.flag_b = 1;
    record.draggable = 1;
    return kHandled;
}

}  // namespace orvandel::equipment
