/*
 * Runs the panel that upgrades the skill of a piece of equipment. A bag item that is dragged or
 * used goes through PutEquipment, which remembers its bag cell in chosen_ and calls Refresh; that
 * looks up the skill's table row, shows the materials, notes whether the bag holds enough and
 * marks the bag slots concerned. LuaRequest relies on what Refresh left in row_ and
 * materials_complete_, so an item must be put in first. Server messages run Refresh again on the
 * same bag cell, and closing from the script undoes the marks and the player state.
 */
#include "equipment/forge/update_skill.h"

#include <vector>

#include "equipment/forge/work_panels.h"
#include "equipment/shared/equip_requests.h"
#include "sdk/client/data_tables.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::equipment {
namespace {

// Serves twice: as the service number that opens the panel from an NPC, and as the number that the
// request is sent under.
constexpr int32_t kUpgradeService = 156;
constexpr int32_t kEquipmentCell = 0;
constexpr int32_t kFirstMaterialCell = 1;
/// Set on a material that the bag holds too few of.
constexpr ItemAttribute kShortMark{11};
constexpr Color kShortColour = 0xFFFF0000;
constexpr Color kCountColour = 0xFFFFFFFF;
// Sent to the script in place of a row's ShownValue, with a price of 0, when the table has no row
// for the skill.
constexpr int kNoRowValue = 7;

constexpr TextId kNoSkill{20781};
constexpr TextId kTooPoor{20926};
constexpr TextId kTooFewMaterials{22815};
constexpr TextId kNoUpgrade{22816};

constexpr HiddenText kSkillTable = "resbin\\vorn\\drav_godskilldesc.bin"_hidden;
constexpr HiddenText kStateRefused = "当前状态无法执行技能升级操作！"_hidden;

// Either half being unset makes the whole cell unset; Clear writes both.
bool IsSet(Cell cell) {
    return cell.container != ContainerId{-1} && cell.slot != kNoSlot;
}

// Anything without an equipment object gives 0, which PutEquipment refuses in the same way as
// equipment without a skill.
int32_t SkillIdOf(IHostItem* equipment) {
    IEquipItem* object = ObjectOf<IEquipItem>(equipment);
    return object ? object->GetInstanceData().SkillId() : 0;
}

}  // namespace

EventMapDesc CEquipUpdateSkill::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CEquipUpdateSkill::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CEquipUpdateSkill::OnModuleShutdown>(events::kModuleShutdown),
        On<&CEquipUpdateSkill::OnEquipOpReply>(events::ServerMessage(MessageId::kEquipOp)),
        On<&CEquipUpdateSkill::OnItemMessage>(events::ServerMessage(MessageId::kItem)),
        On<&CEquipUpdateSkill::OnNpcServiceOpen>(events::kNpcServiceOpen),
    };
    return {kRows};
}

void CEquipUpdateSkill::OnAllModulesCreated() {
    Bind(Need::kHub | Need::kScriptHost | Need::kSender | Need::kDisplay | Need::kClock | Need::kNotices |
         Need::kActors | Need::kMessages | Need::kTables | Need::kRecordLoader);
    // The entries with an empty lambda keep those script calls valid while doing nothing.
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CEquipUpdateSkill::LuaRequest>("UpdateSkillEquipRequest"_hidden),
        Lua<&CEquipUpdateSkill::LuaClearEquip>("UpdateSkillClearEquip"_hidden),
        Lua<[] {}>("UpdateSkillGetMaterialCost"_hidden),
        Lua<[] {}>("UpdateSkillStopDoing"_hidden),
        Lua<&CEquipUpdateSkill::LuaClearUi>("UpdateSkillClearUI"_hidden),
    };
    // Tooltip, move and use are not limited to container 122: moves and uses start from bag cells,
    // and the tooltip handler checks the container itself.
    static constexpr HookEntry kHooks[] = {
        Hook<&CEquipUpdateSkill::OnCellState>(HookId::kCellState).Only(ContainerId{122}),
        Hook<&CEquipUpdateSkill::OnCellTooltip>(HookId::kCellTooltip),
        Hook<&CEquipUpdateSkill::OnCellDraw>(HookId::kCellDraw).Only(ContainerId{122}),
        Hook<&CEquipUpdateSkill::OnCellMove>(HookId::kCellMove),
        Hook<&Ignore>(HookId::kCellPress),
        Hook<&Ignore>(HookId::kCellRelease),
        Hook<&CEquipUpdateSkill::OnCellUse>(HookId::kCellUse),
        Hook<&Ignore>(HookId::kDialogAnswer),
    };
    RegisterLuaFirst(kHooks, kFunctions);
    if (services_.record_loader) skills_ = Table(services_.record_loader->LoadTable(kSkillTable));
}

void CEquipUpdateSkill::OpenPanel() {
    const WorkStateEntry entry = EnterWorkState(services_, PlayerState::kUpgradingEquipSkill, kStateRefused);
    if (entry == WorkStateEntry::kRefused) return;
    // The flag is only ever raised here. If the panel is opened again and no player is found, a
    // state entered the first time is still left on closing.
    entered_state_ = entered_state_ || entry == WorkStateEntry::kEntered;
    cells_.ClearAll();
    open_ = true;
    services_.ui.Call(UiCallback::kOnOpenEquipUpdateSkillDlg, "%d", 1);
}

// Opening through an NPC enters no player state, so entered_state_ stays as it was and LuaClearUi
// leaves only a state that OpenPanel entered.
int CEquipUpdateSkill::OnNpcServiceOpen(const HostEvent& event) {
    if (event.p2.Int() != kUpgradeService) return kPassOn;
    open_ = true;
    services_.ui.Call(UiCallback::kOnOpenEquipUpdateSkillDlg, "%d", 1);
    return kHandled;
}

// Gives the first row with this id, or a row that tests false, so callers must test it before
// reading costs.
GodSkillRow CEquipUpdateSkill::FindRow(int32_t skill_id) const {
    for (int32_t index = 0; index < skills_.GetRowCount(); ++index) {
        const GodSkillRow row(skills_.GetRow(index));
        if (row && row.SkillId() == skill_id) return row;
    }
    return GodSkillRow(ByteView());
}

// Looks the item up afresh on each call rather than keeping a pointer, since the bag cell may have
// changed between two messages.
IHostItem* CEquipUpdateSkill::ChosenItem() const {
    return IsSet(chosen_) ? services_.ItemAt(chosen_) : nullptr;
}

// Only a drag from the bag onto cell 0 counts. A drop on the material cells 1 to 5 is passed on,
// as Refresh alone fills those.
int CEquipUpdateSkill::OnCellMove(const CellMoveRecord& record) {
    IHostItem* item = services_.ItemAt(record.source);
    if (!item || !item->GetItemObject() || item->GetKind() != ItemKind::kEquipment) return kPassOn;
    if (record.source.container != ContainerId::kBag || record.target != Cell{cells_.Id(), kEquipmentCell}) {
        return kPassOn;
    }
    return PutEquipment(record.source);
}

// A use names no target cell, so the panel has to be open; otherwise using equipment in the bag
// would be caught here at other times too.
int CEquipUpdateSkill::OnCellUse(const CellRecord& record) {
    IHostItem* item = services_.ItemAt(record.cell);
    if (!open_ || !item || item->GetKind() != ItemKind::kEquipment || record.cell.container != ContainerId::kBag ||
        !cells_.Container()) {
        return kPassOn;
    }
    return PutEquipment(record.cell);
}

// A refusal also gives kHandled, and it comes before any change, so equipment put in earlier stays
// chosen.
int CEquipUpdateSkill::PutEquipment(Cell source) {
    IHostItem* equipment = services_.ItemAt(source);
    if (SkillIdOf(equipment) <= 0) {
        services_.ui.ShowMessage(kNoSkill);
        return kHandled;
    }
    // The bag cell is kept beside the reference in cell 0 because later refreshes and the request
    // address the bag, not the panel.
    chosen_ = source;
    cells_.Clear(kEquipmentCell);
    cells_.PutReference(kEquipmentCell, source);
    Refresh(equipment);
    return kHandled;
}

// Null equipment changes nothing, so the last row, cells and marks stay on show.
void CEquipUpdateSkill::Refresh(IHostItem* equipment) {
    if (!equipment) return;
    row_ = FindRow(SkillIdOf(equipment));
    if (row_) {
        services_.ui.Call(UiCallback::kOnUpdateEquipUpdateSkill, "%d, %d", row_.ShownValue(), row_.Money());
    } else {
        services_.ui.Call(UiCallback::kOnUpdateEquipUpdateSkill, "%d, %d", kNoRowValue, 0);
    }
    // Starts true and is cleared by the first material that falls short.
    materials_complete_ = true;
    // Without a row the function returns before the release further down, so the old marks have to
    // go here.
    if (!row_) marks_.ReleaseAll();
    if (cells_.Container()) {
        for (int32_t cell = kFirstMaterialCell; cell < kFirstMaterialCell + GodSkillRow::kMaterials; ++cell) {
            cells_.Clear(cell);
        }
    }
    if (!row_) return;

    std::vector<int32_t> found_slots;
    IItemContainer* bag = services_.hub ? services_.hub->GetContainer(ContainerId::kBag) : nullptr;
    for (int index = 0; index < GodSkillRow::kMaterials; ++index) {
        const GodSkillRow::Material material = row_.MaterialAt(index);
        // An unused entry leaves its cell empty rather than moving the rest up: the material at
        // index 2 is shown in cell 3 even if index 1 is unused.
        if (material.item_id <= 0) continue;
        const int32_t cell = kFirstMaterialCell + index;
        cells_.PutNew(cell, ItemKind::kConsumable, material.item_id);
        // Room for as many slots as the count needed. The lower bound of 0 stops a negative count
        // from turning into a huge size.
        std::vector<int32_t> slots(static_cast<size_t>(std::max(material.count, 0)), kNoSlot);
        const int32_t found = bag ? bag->FindItemCells(ItemKind::kConsumable, material.item_id, slots.data(),
                                                       static_cast<int32_t>(slots.size()))
                                  : 0;
        // Both bounds matter: slots past `found` hold no result, and a result larger than the
        // vector must not be read past its end. With 3 needed and 2 found, two slots are kept, and
        // 2 < 3 then marks the material as short.
        for (int32_t i = 0; i < found && i < static_cast<int32_t>(slots.size()); ++i) found_slots.push_back(slots[i]);
        if (found < material.count) {
            materials_complete_ = false;
            if (IHostItem* shown = cells_.ItemAt(cell)) shown->SetAttribute(kShortMark, 1);
        }
    }
    // The marks of the equipment before go even when this one finds nothing to hold.
    marks_.ReleaseAll();
    // Marking comes after the release, since a slot found now may also have been held for the last
    // refresh.
    for (const int32_t slot : found_slots) marks_.Mark(slot);
}

void CEquipUpdateSkill::Clear() {
    if (cells_.Container()) {
        for (int32_t cell = kEquipmentCell; cell < kFirstMaterialCell + GodSkillRow::kMaterials; ++cell) {
            cells_.Clear(cell);
        }
        chosen_ = {ContainerId{-1}, kNoSlot};
    }
    // The row belongs to the equipment that has gone.
    row_ = GodSkillRow(ByteView());
    marks_.ReleaseAll();
}

// Leaves the player state only if this panel entered it, then drops the flag so that a second
// close does not leave it again.
void CEquipUpdateSkill::LuaClearUi() {
    Clear();
    open_ = false;
    if (entered_state_) services_.Leave(PlayerState::kUpgradingEquipSkill);
    entered_state_ = false;
}

void CEquipUpdateSkill::LuaRequest(LuaCall& call) {
    if (row_ && services_.hub) {
        // Added in 64 bits because two large balances can pass the 32-bit limit: 2,000,000,000 and
        // 1,500,000,000 make 3,500,000,000.
        const int64_t money = int64_t{services_.hub->GetCurrencyD()} + services_.hub->GetCurrencyB();
        if (money < row_.Money()) return services_.ui.ShowMessage(kTooPoor);
        if (!materials_complete_) return services_.ui.ShowMessage(kTooFewMaterials);
        // The upgrade exists only if the table has a row whose id is one below the link: a link of
        // 31 needs a row for skill 30.
        if (!FindRow(row_.UpgradeLink() - 1)) return services_.ui.ShowMessage(kNoUpgrade);
    }
    if (!services_.sender || !open_ || call.Int(1) != 0) return;
    SendByEvent(kUpgradeService, SkillUpgradeRequest(chosen_));
}

// Passes the event on in every case, so other handlers of the same message still get it.
int CEquipUpdateSkill::OnEquipOpReply(const HostEvent& event) {
    const auto reply = EquipOpReply::For(event, {EquipOpCode::kSkillUpgrade});
    if (!reply) return kPassOn;
    if (ShowIfRefused(*reply)) return kPassOn;
    // Five bytes are needed: one for the byte at 0 and four for the number at 1. Refreshing then
    // finds the row of the skill that the item now has.
    if (reply->HasData(5) && reply->data.I8(0) == 1 && reply->data.I32(1) == 0) Refresh(ChosenItem());
    return kPassOn;
}

// Item messages can change what the bag holds, so the counts and marks are worked out again.
void CEquipUpdateSkill::OnItemMessage() {
    if (open_) Refresh(ChosenItem());
}

int CEquipUpdateSkill::OnCellState(TipRequest& record) const {
    SetWorkCellState(record);
    return kHandled;
}

int CEquipUpdateSkill::OnCellTooltip(TipRequest& record) const {
    return open_ && CopyWorkCellTooltip(services_, record) ? kHandled : kPassOn;
}

// The number drawn is the amount needed, not the amount held: with 5 needed and 3 in the bag, it
// draws 5 in the short colour. The icon goes first so that the number lies over it.
int CEquipUpdateSkill::OnCellDraw(const CellDrawRecord& record) const {
    IHostItem* item = cells_.ItemAt(record.cell.slot);
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (!object) return kPassOn;
    object->DrawIcon(record);
    const int32_t slot = record.cell.slot;
    if (slot >= kFirstMaterialCell && slot < kFirstMaterialCell + GodSkillRow::kMaterials &&
        item->GetKind() == ItemKind::kConsumable && services_.hub) {
        int32_t count = 0;
        // Without a row the loop ends at once and the count stays 0.
        for (int index = 0; index < GodSkillRow::kMaterials && row_; ++index) {
            if (row_.MaterialAt(index).item_id == item->GetId()) {
                count = row_.MaterialAt(index).count;
                break;
            }
        }
        const bool short_of = item->GetAttribute(kShortMark) != 0;
        services_.hub->DrawCountNumber(record.rect, count, short_of ? kShortColour : kCountColour, false);
    }
    return kHandled;
}

}  // namespace orvandel::equipment
