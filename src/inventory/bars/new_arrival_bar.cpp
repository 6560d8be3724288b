/*
 * Holds newly gained items and newly learned skills in a five-cell bar, with a queue behind it for
 * those that find no free cell. An obtained item is announced as text and then offered to the bar,
 * while a learned-skill list goes to the bar directly; both paths end in AddToBar, which stores a
 * copy. Dragging an item out, or asking for the next batch in the dialog, refills the cells from
 * the queue, and the window is hidden once neither has anything left. The cell hooks draw icon,
 * highlight and cooldown, and turn a drop on the shortcut bar into a request. OnAllModulesCreated
 * has to run first, because it looks up the services that the rest relies on.
 */
#include "inventory/bars/new_arrival_bar.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "inventory/hub/haversack.h"
#include "inventory/queries/item_search.h"
#include "sdk/client/effects.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_system.h"
#include "sdk/client/script_host.h"
#include "sdk/client/skills.h"
#include "sdk/client/time_source.h"
#include "sdk/client/ui_control.h"
#include "sdk/client/window_service.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/item.h"
#include "sdk/modules/shortcut_mgr.h"
#include "sdk/records/definitions.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

using events::ServerMessage;

// Valid cells are 0 to 4, and the same number indexes cells_, so a slot from a hook record is
// range-checked before use.
constexpr int32_t kCellCount = 5;
// The comparison is strict: a cell still glows at 9,999 ms and no longer does at 10,000 ms.
constexpr uint32_t kHighlightMs = 10'000;
constexpr HiddenText kWindowName = "NewArrivalBar"_hidden;
constexpr HiddenText kHighlightEffect = "TX00_00102.eff"_hidden;
constexpr int32_t kHighlightPriority = 100;
constexpr HiddenText kGainedOne = "%s%s"_hidden;
constexpr HiddenText kGainedMany = "%s%s x%d"_hidden;
constexpr HiddenText kGainedManyInChat = "%s%s %d个"_hidden;
constexpr HiddenText kDefaultColor = "#cfff"_hidden;
constexpr HiddenText kQuickUseHint = "NewArrivalBar.QuickUseHint"_hidden;
constexpr TextId kGainedNotice{54106};
constexpr TextId kGainedInChat{20401};
/// Consumables of this subtype make the bar point at their quick use.
constexpr int32_t kQuickUseSubtype = 78;

/// The bar's dialog answers.
constexpr int32_t kClearNewArrivals = 77000;
constexpr int32_t kShowNextNewArrivals = 77001;

constexpr int32_t kLearnedSkillsMark = 2;
constexpr int kMaxLearnedSkills = 80;

/// The list of skills that message 28 announces.
class LearnedSkills {
public:
    // Four bytes of skill id, one byte that is 1 for a new skill, and four bytes that are not read
    // here.
    static constexpr size_t kRecordSize = 9;

    explicit LearnedSkills(ByteView body) : body_(body) {}
    // The four-byte header holds a 16-bit zero, the mark and the record count; a body that differs
    // in the first two is some other use of the message and is ignored.
    bool IsList() const { return body_.U16(0) == 0 && body_.U8(2) == kLearnedSkillsMark; }
    /// 0 when the server's count is outside 1 to 80, and never more than the body holds.
    int Count() const {
        // A negative count, as the server writes it, is above the limit too.
        const int count = body_.U8(3);
        if (count < 1 || count > kMaxLearnedSkills) return 0;
        // A body of 22 bytes that claims 5 records yields (22 - 4) / 9 = 2. The inner minimum
        // keeps the unsigned subtraction from wrapping when the body is shorter than the header;
        // the result is then 0.
        return std::min(count, static_cast<int>((body_.size() - std::min<size_t>(body_.size(), 4)) / kRecordSize));
    }
    // The index has to be below Count(), which is what keeps the read inside the body.
    int32_t SkillId(int index) const { return body_.I32(At(index)); }
    bool IsNew(int index) const { return body_.U8(At(index) + 4) == 1; }

private:
    // Record 2 starts at 4 + 9 × 2 = 22, so its new flag is byte 26.
    static size_t At(int index) { return 4 + kRecordSize * static_cast<size_t>(index); }
    ByteView body_;
};

// Whether an obtained item may enter the bar. The flag's offset depends on the kind, because each
// group of kinds has its own definition layout. Learned skills do not pass through here;
// OnSkillListUpdate has its own conditions.
bool IsCandidate(IHostItem& item) {
    const ByteView definition = item.GetDefinition();
    if (!definition) return false;
    switch (item.GetKind()) {
        case ItemKind::kConsumable:
        case ItemKind::kTaskItem:
        case ItemKind::kMaterial:
        case ItemKind::kSkillItem:
        case ItemKind::kMount:
        // Byte 583 is the flag that SendShortcut tests again before it asks for a shortcut to a
        // bag item.
        case ItemKind::kTrump: return definition.I32(616) > 0 && definition.U8(583) != 0;
        case ItemKind::kEquipment: return definition.U8(770) != 0;
        case ItemKind::kPet: return definition.U8(566) != 0;
        case ItemKind::kCard: return definition.U8(568) != 0;
        default: return false;
    }
}

/// The skill's level, 1 for the first.
int32_t SkillIdSuffix(int32_t id) {
    // An id without a level counts as the first level, so that OnSkillListUpdate accepts it as
    // newly learned.
    const int32_t level = SkillLevelOf(id);
    return level == 0 ? 1 : level;
}

}  // namespace

EventMapDesc CNewArrivalBarLogic::EventMap() {
    // Static, so that the rows outlive the call that hands them out.
    static constexpr EventMapEntry kRows[] = {
        On<&CNewArrivalBarLogic::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CNewArrivalBarLogic::OnModuleShutdown>(events::kModuleShutdown),
        On<&CNewArrivalBarLogic::OnItemObtained>(events::kItemObtained),
        On<&CNewArrivalBarLogic::OnSkillListUpdate>(ServerMessage(MessageId::kSkillList)),
        On<&CNewArrivalBarLogic::OnDialogAnswer>(events::kDialogResult),
    };
    return {kRows};
}

void CNewArrivalBarLogic::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    ui_ = Ui::Bind(kernel);
    hub_ = dynamic_cast<CHaversack*>(Find(kernel, keys::kHaversack));
    skills_ = Find(kernel, keys::kSkillService);
    // The container is reached through hub_, so the lookup above has to come first; without a hub
    // the bar stays null and AddToBar does nothing.
    bar_ = hub_ ? hub_->GetContainer(ContainerId::kNewArrivals) : nullptr;
    effects_ = Find(kernel, keys::kEffectMgr);
    window_ = Find(kernel, keys::kWindowService);
    clock_ = Find(kernel, keys::kTimeSource);
    if (effects_) {
        // One effect object serves all cells: OnCellDraw moves it to a cell just before drawing it
        // there.
        highlight_.reset(effects_->CreateEffectObject(kHighlightEffect, {0, 0}, kHighlightPriority, 0xFFFFFFFF));
    }
    // Only the draw hook is limited to this container. The move hook must also see drags that
    // begin elsewhere, since OnCellMove answers drops onto the bar, and the state and press
    // handlers compare the container themselves.
    static constexpr HookEntry kHooks[] = {
        Hook<&CNewArrivalBarLogic::OnCellDraw>(HookId::kCellDraw).Only(ContainerId::kNewArrivals),
        Hook<&CNewArrivalBarLogic::OnCellState>(HookId::kCellState),
        Hook<&CNewArrivalBarLogic::OnCellMove>(HookId::kCellMove),
        Hook<&CNewArrivalBarLogic::OnCellPress>(HookId::kCellPress),
        Hook<&CNewArrivalBarLogic::OnCellRelease>(HookId::kCellRelease),
    };
    RegisterHooks(ui_.script_host, GetId(), kHooks);
}

void CNewArrivalBarLogic::OnModuleShutdown() {
    if (ui_.script_host) ui_.script_host->UnregisterHooks(GetId());
    highlight_.reset();
}

int CNewArrivalBarLogic::Update(int32_t elapsed_ms) {
    // Time advances here and not while drawing, so the animation's speed does not depend on how
    // many cells glow.
    if (highlight_) highlight_->Advance(elapsed_ms);
    return 1;
}

// Cells are filled only when the container has exactly the expected size; otherwise AddToBar puts
// everything in the queue.
bool CNewArrivalBarLogic::HasFiveCells() const {
    return bar_ && bar_->GetCount() == kCellCount;
}

void CNewArrivalBarLogic::SetWindowShown(bool shown) const {
    ui_.Call(UiCallback::kOnShowWindow, "'%s', %d", kWindowName.c_str(), shown ? 1 : 0);
}

// The source stays the caller's and is only copied. Duplicates are not looked for here;
// ShowNewArrival does that beforehand.
void CNewArrivalBarLogic::AddToBar(IHostItem& source) {
    if (!hub_ || !bar_ || !clock_) return;
    int32_t cell = kNoSlot;
    if (HasFiveCells()) {
        // Stops at the first free cell: with 0, 1 and 3 occupied, the item goes to 2.
        for (int32_t index = 0; index < kCellCount && cell == kNoSlot; ++index) {
            if (!bar_->IsOccupied(index)) cell = index;
        }
    }
    Owned<IHostItem> copy(hub_->CreateItem(source.GetKind(), source.GetId()));
    if (!copy) return;
    // Kind and id alone make a generic item; the record and guid tie the copy to the particular
    // one that was gained.
    copy->SetInstanceRecord(source.GetInstanceRecord());
    copy->SetGuid(source.GetGuid());
    if (cell == kNoSlot) {
        queue_.push_back(std::move(copy));
    } else {
        // A skill item shows the count that the hub's search reports, any other kind shows 1.
        int32_t count = 1;
        if (copy->GetKind() == ItemKind::kSkillItem)
            hub_->FindItemsDefault(copy->GetId(), false, nullptr, nullptr, &count);
        // The container owns what it holds, and releases what it cannot take.
        bar_->PutItem(cell, copy.release(), count);
        // Resets what the cell's previous item left behind. The time is that of placement, so an
        // item that waited in the queue still gets its full highlight.
        cells_[static_cast<size_t>(cell)] = {.seen = false, .added_at_ms = clock_->GetTimeMs()};
    }
    SetWindowShown(true);
}

// The count is an upper limit; an empty queue ends the loop early.
void CNewArrivalBarLogic::TakeFromQueue(size_t count) {
    for (size_t taken = 0; taken < count && !queue_.empty(); ++taken) {
        // The item leaves the queue before AddToBar runs, because AddToBar appends to the same
        // queue when no cell is free. The fixed count then still ends the loop.
        const Owned<IHostItem> next = std::move(queue_.front());
        queue_.pop_front();
        AddToBar(*next);
    }
}

// Empties a cell and lets the oldest queued item move up, into the first free cell, which need not
// be this one. The window is hidden only when the queue is empty and all five cells are free.
void CNewArrivalBarLogic::RemoveFromBar(int32_t cell) {
    if (cell < 0 || cell >= kCellCount || !bar_) return;
    bar_->ClearCell(cell);
    if (!queue_.empty()) {
        TakeFromQueue(1);
    } else if (bar_->GetFreeCount() == kCellCount) {
        SetWindowShown(false);
        queue_.clear();
        bar_->ClearAll();
    }
}

// Compares item ids and not guids, so a second stack of an item already in the queue, the bar or
// the shortcut bar is not added again.
bool CNewArrivalBarLogic::IsShownOrQueued(int32_t item_id) const {
    if (std::ranges::any_of(queue_, [&](const Owned<IHostItem>& item) { return item->GetId() == item_id; }))
        return true;
    for (int32_t cell = 0; bar_ && cell < bar_->GetCount(); ++cell) {
        IHostItem* item = bar_->GetItem(cell);
        if (item && item->GetId() == item_id) return true;
    }
    IItemContainer* shortcuts = hub_ ? hub_->GetContainer(ContainerId::kShortcutBar) : nullptr;
    for (int32_t cell = 0; shortcuts && cell < shortcuts->GetCount(); ++cell) {
        IHostItem* item = shortcuts->GetItem(cell);
        if (item && item->GetId() == item_id) return true;
    }
    return false;
}

void CNewArrivalBarLogic::OnItemObtained(const HostEvent& event) {
    if (!hub_) return;
    const uint64_t guid = JoinHalves(event.p3.Uint(), event.p2.Uint());
    IHaversack::ItemList found;
    hub_->FindItemsByGuid(guid, ContainerId::kBag, true, &found, nullptr, nullptr);
    // An item that is not found in the bag is neither announced nor added.
    if (found.empty() || !found.front()) return;
    IHostItem& item = *found.front();
    ShowNewArrival({item.GetGuid(), item.GetId(), item.GetAttribute(ItemAttribute::kStackCount)}, event.p4.Int());
}

void CNewArrivalBarLogic::ShowNewArrival(const Obtained& obtained, int32_t number) {
    if (!hub_ || !ui_.remind || obtained.id < 1 || obtained.stack_count < 1) return;
    const ItemKind kind = hub_->GetItemKind(obtained.id);
    Owned<IHostItem> temp(hub_->CreateItemById(obtained.id));
    const char* name = hub_->GetItemName(obtained.id);
    if (!temp) return;
    // With the instance record, name and color are those of this very item; its first eight bytes
    // are the guid. Without one, the generic item is announced.
    if (ByteView record = ui_.info ? ui_.info->FindInstanceRecord(obtained.guid) : ByteView(); record) {
        temp->SetInstanceRecord(record);
        temp->SetGuid(record.U64(0));
    }
    // The table name serves only as a check; the text uses the name that the item object gives.
    if (!name) return;

    char color[5] = {};
    CopyText(color, sizeof color, kDefaultColor);
    char item_name[64] = {};
    if (IItem* object = temp->GetItemObject())
        object->GetNameAndColor(item_name, sizeof item_name, color, sizeof color);
    char text[260] = {};
    if (number > 1) {
        FormatString(text, sizeof text, kGainedMany, color, item_name, number);
    } else {
        FormatString(text, sizeof text, kGainedOne, color, item_name);
    }
    const auto low = static_cast<uint32_t>(LowHalf(obtained.guid));
    const auto high = static_cast<uint32_t>(HighHalf(obtained.guid));
    ui_.ShowText(RemindMode::kGain, kGainedNotice, "%s %d %u %u", text, obtained.id, low, high);
    // For a single item the text from above is still in the buffer and is used for both messages;
    // for a stack only the wording of the number changes.
    if (number > 1) FormatString(text, sizeof text, kGainedManyInChat, color, item_name, number);
    ui_.ShowText(RemindMode::kGain, kGainedInChat, "%s %d %u %u", text, obtained.id, low, high);

    // Comes after the messages, so an item that is refused or already present is still announced.
    if (IsCandidate(*temp) && !IsShownOrQueued(temp->GetId())) AddToBar(*temp);
    // Independent of the bar: the hint appears even if the item was not added.
    if (kind == ItemKind::kConsumable &&
        ConsumableDefinition(hub_->GetItemDefinition(obtained.id)).Subtype() == kQuickUseSubtype) {
        IUiControl* hint = ui_.script_host ? ui_.script_host->FindControl(kQuickUseHint) : nullptr;
        if (hint) hint->SetValue(MakeNumberValue(1.0, UiValueKind::kVisible));
    }
}

void CNewArrivalBarLogic::OnSkillListUpdate(const HostEvent& event) {
    const LearnedSkills list(event.Body());
    if (!skills_ || !list.IsList()) return;
    for (int index = 0; index < list.Count(); ++index) {
        if (!list.IsNew(index)) continue;
        const int32_t id = list.SkillId(index);
        ISkillEntry* entry = skills_->FindSkillEntry(PlainSkillKey(id), 1, 0);
        IHostItem* item = entry ? entry->GetHostItem() : nullptr;
        const ByteView definition = item ? ByteView(item->GetDefinition()) : ByteView();
        // Requires the first level, so that raising a known skill does not bring it back to the
        // bar. SendShortcut tests the field at 178 too.
        if (definition && definition.U8(46) == 1 && definition.I16(178) != 0 && SkillIdSuffix(id) == 1) AddToBar(*item);
    }
}

void CNewArrivalBarLogic::OnDialogAnswer(const HostEvent& event) {
    if (!bar_) return;
    switch (event.p1.Int()) {
        case kClearNewArrivals:
            queue_.clear();
            bar_->ClearAll();
            break;
        case kShowNextNewArrivals: {
            // What is still shown is dropped to make room. With 7 queued items, the first answer
            // shows 5, the next shows 2, and the one after that hides the window.
            bar_->ClearAll();
            const size_t count = std::min<size_t>(kCellCount, queue_.size());
            if (count == 0) {
                SetWindowShown(false);
            } else {
                TakeFromQueue(count);
            }
            break;
        }
        default: break;
    }
}

int CNewArrivalBarLogic::OnCellDraw(const CellDrawRecord& record) {
    const int32_t cell = record.cell.slot;
    if (record.cell.container != ContainerId::kNewArrivals || cell < 0 || cell >= kCellCount) return 0;
    if (!bar_ || !skills_ || !window_ || !clock_) return 0;
    IHostItem* item = bar_->GetItem(cell);
    if (!item) return 0;
    int32_t cooldown_id = 0;
    // A skill is drawn from the player's current skill entry, which also supplies the id for the
    // cooldown. If there is no entry, the stored copy is drawn without a cooldown.
    if (item->GetKind() == ItemKind::kSkill) {
        const int32_t id = item->GetId();
        ISkillEntry* entry = skills_->FindSkillEntry(id <= 10'000'000 ? id : PlainSkillKey(id), 1, 0);
        if (entry) {
            item = entry->GetHostItem();
            cooldown_id = entry->GetSkillIdAt(entry->GetCurrentIndex());
        }
    }
    IItem* object = item ? item->GetItemObject() : nullptr;
    if (!object) return 0;
    object->DrawIcon(record, 0, record.flags);

    const CellState& state = cells_[static_cast<size_t>(cell)];
    if (highlight_ && !state.seen && clock_->GetTimeMs() - state.added_at_ms < kHighlightMs) {
        const Rect window = window_->GetWindowRect();
        // The cell's position is relative to the window, so the window's origin is added: a cell
        // at (100, 50) in a window at (300, 200) puts the effect at (398, 248), two pixels up and
        // left of the cell.
        highlight_->SetPosition(record.rect.Origin() + window.Origin() + Point{-2, -2});
        highlight_->Draw();
    }
    if (cooldown_id != 0 && hub_) {
        if (ICoolDownMgr2* cooldowns = hub_->GetCoolDownMgr()) {
            cooldowns->CooldownSweepDrawAlt(record.rect, cooldown_id, skills_->GetSkillOwner(cooldown_id), 0);
        }
    }
    return 0;
}

int CNewArrivalBarLogic::OnCellPress(const CellRecord& record) {
    const int32_t cell = record.cell.slot;
    if (record.cell.container != ContainerId::kNewArrivals || cell < 0 || cell >= kCellCount) return 0;
    // Pressing an occupied cell ends its highlight early.
    if (bar_ && bar_->IsOccupied(cell)) cells_[static_cast<size_t>(cell)].seen = true;
    return 0;
}

// Fills in the state for the bar's own cells and returns 1; for other containers the record stays
// untouched and the result is 0.
int CNewArrivalBarLogic::OnCellState(CellStateRecord& record) const {
    if (record.cell.container != ContainerId::kNewArrivals) return 0;
    record.flag_a = 1;
    record.flag_b = 1;
    record.draggable = 1;
    record.SetFlagE(true);
    return 1;
}

// Dropping something on the bar, or moving it between the bar's cells, changes nothing and returns
// 1. Dragging an item out to any other container removes it from the bar, whether or not a
// shortcut was requested.
int CNewArrivalBarLogic::OnCellMove(const CellMoveRecord& record) {
    if (!hub_ || !bar_) return 0;
    const ContainerId target = record.target.container;
    IHostItem* item =
        record.source.container == ContainerId::kNewArrivals ? bar_->GetItem(record.source.slot) : nullptr;
    if (!item) return target == ContainerId::kNewArrivals ? 1 : 0;
    if (target == ContainerId::kNewArrivals) return 1;
    if (target == ContainerId::kShortcutBar) {
        IShortCutMgr* sets = hub_->GetShortcutMgr();
        // Returns before the removal, so the item stays in the bar.
        if (sets && sets->IsBarSaved()) return 1;
        if (item->GetKind() == ItemKind::kSkill) {
            SendShortcut(*item, true, record.target.slot);
        } else if (item->GetKind() == ItemKind::kSkillItem) {
            // The bar holds only a copy, so the shortcut is requested for the matching item that
            // the hub finds; if there is none, nothing is sent.
            IHostItem* found = nullptr;
            int32_t slot = kNoSlot;
            if (hub_->FindFirstItemDefault(item->GetId(), &found, &slot) && found) {
                SendShortcut(*found, false, record.target.slot);
            }
        }
    }
    // Has to come last: the item belongs to the container, and clearing the cell may end its life.
    RemoveFromBar(record.source.slot);
    return 1;
}

// Sends a request only if the skill record or item definition permits a shortcut. The id sent is
// the item's own, even where the skill entry was looked up by its plain key.
void CNewArrivalBarLogic::SendShortcut(IHostItem& item, bool skill, int32_t bar_slot) const {
    if (!hub_ || !skills_) return;
    const ItemRequests& requests = hub_->GetRequests();
    const int32_t id = item.GetId();
    if (skill) {
        ISkillEntry* entry = skills_->FindSkillEntry(id < 1'000'000 ? id : PlainSkillKey(id), 1, 0);
        const ByteView record = entry ? ByteView(entry->GetRecord()) : ByteView();
        if (record && record.I16(178) != 0) requests.SendSetShortcut(ShortcutSource::kSkill, bar_slot, id);
    } else {
        const ByteView definition = item.GetDefinition();
        if (definition && definition.U8(583) != 0) requests.SendSetShortcut(ShortcutSource::kBagItem, bar_slot, id);
    }
}

}  // namespace orvandel::inventory
