/*
 * Turns client events into hub actions: keys, ground clicks, dialog answers, expired items and
 * notices become server requests, item moves or UI calls. A question's details wait in the shared
 * HubState until its answer arrives, so most answer handlers read that state rather than the
 * event. OnMessageBoxAnswer dispatches on the dialog id and leaves unknown ids to AnswerBagUse,
 * which compares them with an id kept in the state. Several handlers act and still return kPassOn,
 * so that value does not mean that nothing was done.
 */
#include "inventory/events/hub_events.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "framework/text.h"
#include "framework/ui.h"
#include "inventory/cells/containers.h"
#include "inventory/cells/hotkeys.h"
#include "inventory/hub/hub_state.h"
#include "inventory/hub/services.h"
#include "inventory/hub/use_outlets.h"
#include "inventory/loading/equipment_skills.h"
#include "inventory/moves/item_moves.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/info_system.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/skills.h"
#include "sdk/client/viewport.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_suit_system.h"
#include "sdk/modules/item.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

// Indexed by the choice of OnDialogNotice, so the order of the texts matters.
constexpr HiddenText kNoticeTexts[] = {"物品已放入背包"_hidden, "背包已满"_hidden, "物品已丢弃"_hidden};
constexpr HiddenText kChatInput = "ChatWindow.InputBox"_hidden;
constexpr HiddenText kStatusControl = "MainBar.StatusBox"_hidden;
constexpr HiddenText kClassSkillName = "%s_DefaultSkill"_hidden;

constexpr int32_t kDialogNotice = 1;
constexpr int32_t kReadyStatus = 3189;
constexpr int32_t kGuardTimeLock = 30;
constexpr int32_t kOperationNotice = 9;
constexpr TextId kOperationDone{55157};

// Ids that match an answer with its question. OnLockConfirmAnswer takes kTimeLock, kDestroy and
// kDestroyPrecious; the others arrive at OnMessageBoxAnswer.
enum DialogId : int32_t {
    kBuySlots = 20827,
    kBindOnEquip = 20150,
    kUseWithValue = 51002,
    kReservedUse = 51029,
    kReservedUseOnTarget = 51031,
    kBuyBagCells = 51030,
    kBuyGodSkillCells = 51113,
    kTimeLock = 54155,
    kDestroy = 55446,
    kDestroyPrecious = 55447,
};

constexpr int32_t kOfferedSlots = 6;
constexpr int32_t kMaxGodSkillCellsBought = 14;
constexpr int32_t kPlainUse = 0;
constexpr int32_t kUseOnTarget = 5;
constexpr int32_t kValueItemSubtype = 15;

constexpr uint32_t kTakesInput = 0x80;
constexpr uint32_t kReadOnly = 0x08;
constexpr uint32_t kMultiLine = 0x200000;
constexpr std::array kTextFieldKinds = {7, 8, 10, 28, 29};

constexpr ActorAttribute kClass{108};
// Indexed by the player's class minus one, for classes 1 to 3.
constexpr std::array kClassSkills = {31100000, 32100000, 33100000};
// Counts the terminator, so a name keeps at most 1279 characters.
constexpr size_t kSkillNameSize = 1280;

}  // namespace

int HubEvents::OnDialogNotice(const HostEvent& event) const {
    const int32_t choice = event.p2.Int();
    // The choice comes with the event and must pass the index check before it reaches the table:
    // with three texts, 0 to 2 show a notice.
    if (event.p1.Int() == kDialogNotice && IsIndexOf(choice, kNoticeTexts)) {
        parts_.services.ui.ShowNotice(kNoticeTexts[choice]);
    }
    return kPassOn;
}

// Here 0 is the go-ahead, unlike the message boxes, where 1 means yes. What to equip comes from
// the pending question, not from the event.
int HubEvents::OnEquipConfirmed(const HostEvent& event) const {
    if (event.p1.Int() != 0) return kPassOn;
    const PendingEquip& equip = parts_.state.questions.equip;
    parts_.requests.SendEquip(equip.source, equip.position);
    return kHandled;
}

int HubEvents::OnGroundClick(const HostEvent& event) const {
    // A reference, so the reset at the end clears the shared state and not a copy.
    GroundUse& ground = parts_.state.ground_use;
    if (!ground.IsPending()) return kPassOn;
    // Without a viewport the origin is (0, 0), and the clicked point is used as it stands.
    const Point origin = parts_.services.viewport ? parts_.services.viewport->GetOrigin() : Point{};
    const uint32_t position = event.p2.Uint();
    // The low 16 bits hold x and the high 16 bits y, relative to the origin: 0x00640032 is x 50, y
    // 100. The value is unsigned, so the shift brings in zeros.
    const Point at = origin + Point{static_cast<int32_t>(position & 0xFFFF), static_cast<int32_t>(position >> 16)};
    if (IActorStateSet* states = LocalPlayerStates(parts_.services.actors)) {
        states->RequestState(PlayerState::kCasting, ground.skill_id, 0, at.x, at.y);
    }
    // Cleared even when there were no states to ask for the cast, so one click ends the pending
    // use and the next one passes on.
    ground = {};
    return kHandled;
}

int HubEvents::OnKeyDown(const HostEvent& event) const {
    if (event.p2.Int() != 0) return kPassOn;
    const int32_t cell = HotkeyCell(event.p1.Int());
    if (cell == kNoSlot) return kPassOn;
    // One key serves both the shortcut cell and the preset of the same number; neither call's
    // outcome stops the other.
    parts_.use.UseCell({ContainerId::kShortcutBar, cell}, 0, 1, 0);
    if (parts_.services.presets) parts_.services.presets->EquipPresetByKey(cell);
    return kPassOn;
}

int32_t HubEvents::HotkeyCell(int32_t key) const {
    // The second argument is false only for a digit key pressed while the player types. For other
    // keys IsTyping is not even asked, so they count during typing too.
    return ShortcutCellOfKey(key, !IsDigitKey(key) || !IsTyping());
}

// True when the info system reports something active, when the chat input has the focus and takes
// input, or when the focus is on another editable multi-line field.
bool HubEvents::IsTyping() const {
    const Services& services = parts_.services;
    if (services.ui.info && services.ui.info->GetActiveCount() > 0) return true;
    IScriptHost* host = services.ui.script_host;
    IUiControl* focus = host ? host->GetFocusControl() : nullptr;
    if (!focus) return false;
    IUiControl* chat = host->FindControl(kChatInput);
    // The focus is known to be non-null here, so the equality also proves that the chat control
    // was found before its flags are read.
    if (chat == focus && (chat->GetFlags() & kTakesInput) != 0) return true;
    const uint32_t flags = focus->GetFlags();
    // The multi-line bit is read from the style, the read-only and input bits from the flags; a
    // field must pass all four tests.
    return std::ranges::count(kTextFieldKinds, focus->GetKind()) > 0 && (focus->GetStyle() & kMultiLine) != 0 &&
           (flags & kReadOnly) == 0 && (flags & kTakesInput) != 0;
}

int HubEvents::OnItemExpired(const HostEvent& event) const {
    auto* object = event.p1.As<IItem>();
    IHostItem* item = object ? object->GetHostItem() : nullptr;
    if (!item) return kPassOn;
    HubModule& hub = parts_.hub;
    if (item->GetKind() == ItemKind::kMount) hub.SendEvent(events::kMountExpired, item);
    if (item->GetKind() == ItemKind::kEquipment && RecordOf(item).Equip().TimeLimitType() != 0) {
        // These defaults remain if the search finds nothing, and the slot test below then keeps
        // the report from being sent.
        ContainerId container = ContainerId::kNone;
        int32_t slot = kNoSlot;
        int32_t page = ItemRequests::kNoPage;
        hub.FindCellOfItemHandle(item, &container, &slot, &page);
        // An item held on the cursor lies in no cell that could be reported.
        if (container != ContainerId::kCursor && slot != kNoSlot)
            parts_.requests.SendReportExpired({container, slot}, page);
    }
    auto* equipment = dynamic_cast<IEquipItem*>(object);
    IActor* player = LocalPlayer(parts_.services.actors);
    IItemContainer* worn = hub.GetContainer(ContainerId::kEquipped);
    // The look is refreshed only if the expired item is the very one worn in its equip slot; a
    // spare of the same kind in the bag changes nothing.
    if (equipment && player && player->GetAppearance() && worn && worn->GetItem(equipment->GetEquipSlot()) == item) {
        player->GetAppearance()->RefreshPart(equipment->GetEquipSlot(), player->GetClass());
    }
    return kPassOn;
}

int HubEvents::OnUseItemEvent(const HostEvent& event) const {
    parts_.hub.UseItem(event.p1.Int(), 0, ContainerId::kNone, 0, 0, 0, 0);
    return kPassOn;
}

// Binds the skills first, then announces as put on whatever the player already wears or keeps in
// the god skill bag.
int HubEvents::OnPlayerDataReady() const {
    BindPlayerSkills();
    IItemContainer* worn = parts_.hub.GetContainer(ContainerId::kEquipped);
    for (int32_t slot = 0; worn && slot < worn->GetCount(); ++slot) {
        IHostItem* item = worn->GetItem(slot);
        auto* equipment = ObjectOf<IEquipItem>(item);
        if (!item) continue;
        // Durability is passed as the learned value only if the item has a maximum of at least 1:
        // 3 of 10 passes 3, while a maximum of 0 passes -1.
        const int32_t learned = equipment && equipment->GetMaxDurability() >= 1 ? equipment->GetDurability() : -1;
        parts_.skills.Announce(*item, EquipmentChange::kPutOn, true, learned);
    }
    IItemContainer* god_skills = parts_.hub.GetContainer(ContainerId::kGodSkillBag);
    for (int32_t slot = 0; god_skills && slot < god_skills->GetCount(); ++slot) {
        IHostItem* item = god_skills->GetItem(slot);
        if (item && item->GetItemObject()) parts_.skills.Announce(*item, EquipmentChange::kPutOn, true, -1);
    }
    return kPassOn;
}

void HubEvents::BindPlayerSkills() const {
    const Services& services = parts_.services;
    IActor* player = LocalPlayer(services.actors);
    // Once the skills are bound, a repeated event leaves the player's current choice alone.
    if (parts_.state.player_skills || !services.skills || !player) return;
    IPlayerSkills* skills = services.skills->GetPlayerSkills(player->GetPlayerId());
    // Stored even when null, so a later event tries again.
    parts_.state.player_skills = skills;
    if (!skills) return;
    const int32_t stored = skills->GetStoredSkill();
    // If the current skill already equals the stored one, it is set again and no default is looked
    // for.
    if (skills->GetCurrentSkill() == stored) {
        skills->SetSkill(stored, 1);
        return;
    }
    const int32_t player_class = player->GetAttribute(kClass);
    // A default is given only to a player with no current skill and a class from 1 to 3, which
    // also keeps the table index below in range.
    if (skills->GetCurrentSkill() != 0 || player_class < 1 || player_class > 3) return;
    const std::string formatted = Format(kClassSkillName, TextOrEmpty(player->GetName()));
    const std::string name(CutText(formatted, kSkillNameSize - 1));
    const int32_t looked_up = services.text_ids ? services.text_ids->LookupId(name.c_str()) : 0;
    // An id found by name wins; 0 means that none was found or that there is no lookup. Class 2
    // then falls back to 32100000.
    skills->SetSkill(looked_up != 0 ? looked_up : kClassSkills[player_class - 1], 1);
}

int HubEvents::OnMessageBoxAnswer(const HostEvent& event) const {
    const int32_t dialog = event.p1.Int();
    // Only 1 is a yes; every other value counts as a refusal.
    const bool yes = event.p2.Int() == 1;
    switch (dialog) {
        case kBuySlots:
            if (yes) parts_.requests.SendBuyBagSlots(kOfferedSlots);
            return kHandled;
        case kBindOnEquip: return AnswerBindOnEquip(yes);
        case kUseWithValue: return AnswerUseWithValue(yes);
        case kReservedUse:
        case kReservedUseOnTarget: return AnswerReservedUse(dialog, yes);
        case kBuyBagCells:
            if (yes) parts_.use.BuyBagSlots();
            // Cleared after either answer, so that an old offer does not outlive its question.
            parts_.state.offered_bag_cells = 0;
            return kHandled;
        case kBuyGodSkillCells: {
            // Reads and clears the offer in one step. A second answer finds 0, which the range
            // test rejects.
            const int32_t count = std::exchange(parts_.state.offered_god_skill_cells, 0);
            if (yes && count >= 1 && count <= kMaxGodSkillCellsBought) parts_.requests.SendBuyGodSkillBagCells(count);
            return kHandled;
        }
        default: return AnswerBagUse(dialog, yes);
    }
}

int HubEvents::AnswerBindOnEquip(bool yes) const {
    if (!yes) return kPassOn;
    auto* presets = Find(parts_.hub.Kernel(), keys::kEquipSuitSystem);
    // With the preset option on, the preset system's item check replaces the direct move from the
    // remembered cell.
    if (presets && presets->GetOptionFlag() != 0) {
        presets->SendItemCheck();
    } else {
        const PendingEquip& bind = parts_.state.questions.bind;
        parts_.moves.EquipFromCell(bind.source.slot, bind.position, bind.source.container);
    }
    return kPassOn;
}

// A refusal leaves the item null and so sends nothing. The subtype is tested now, at the answer,
// because the cell may have changed since the question.
int HubEvents::AnswerUseWithValue(bool yes) const {
    const Cell cell = parts_.use.UseContextCell();
    IHostItem* item = yes ? parts_.hub.GetItemInCell(cell.container, cell.slot) : nullptr;
    if (item && parts_.hub.GetItemSubType(item->GetId()) == kValueItemSubtype)
        parts_.requests.SendUseWithValue(cell, 0);
    return kHandled;
}

int HubEvents::AnswerReservedUse(int32_t dialog, bool yes) const {
    // Read before the release below, which happens after either answer so that the cell does not
    // stay reserved.
    const Cell cell = parts_.use.ReservedCell();
    if (yes && parts_.hub.GetItemInCell(cell.container, cell.slot)) {
        parts_.requests.SendPlainUse(cell, 0, dialog == kReservedUse ? kPlainUse : kUseOnTarget);
    }
    parts_.hub.ReleaseReservedCell();
    return kHandled;
}

int HubEvents::AnswerBagUse(int32_t dialog, bool yes) const {
    PendingQuestions& questions = parts_.state.questions;
    // 0 means that no question is open; it is tested first so that a dialog id of 0 cannot match.
    if (questions.bag_use_dialog == 0 || dialog != questions.bag_use_dialog) return kPassOn;
    if (yes) parts_.requests.SendPlainUse(BagCell(questions.bag_use_slot), 0, kPlainUse);
    // The cell's mark is taken off on a refusal too. The slot is reset only after the request and
    // the mark have used it.
    if (questions.bag_use_slot != kNoSlot) {
        if (IItemContainer* bag = parts_.hub.GetContainer(ContainerId::kBag)) bag->MarkCell(questions.bag_use_slot, 0);
        questions.bag_use_slot = kNoSlot;
    }
    questions.bag_use_dialog = 0;
    return kHandled;
}

int HubEvents::OnItemValuesChanged() const {
    parts_.services.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    return kPassOn;
}

int HubEvents::OnMessage123(const HostEvent& event) const {
    const ByteView body = event.Body();
    // The length test comes first, so the reads stay inside the body: two zero bytes followed by 9
    // show the message.
    if (body.Holds(0, 3) && body.U16(0) == 0 && body.U8(2) == kOperationNotice) {
        parts_.services.ui.ShowMessage(kOperationDone);
    }
    return kPassOn;
}

int HubEvents::OnSafeLockEvent(const HostEvent& event) const {
    if (event.p1.Int() != kGuardTimeLock) return kPassOn;
    parts_.services.ui.Call(UiCallback::kOnShowTimeLockDlg, "%d", 0);
    return kHandled;
}

int HubEvents::OnLockConfirmAnswer(const HostEvent& event) const {
    const int32_t dialog = event.p1.Int();
    if (event.p2.Int() == 0) return kPassOn;
    if (dialog == kTimeLock) {
        // Container and slot are the low bytes of their parameters: 0x105 gives 5.
        parts_.requests.SendTimeLock({ContainerId{event.p3.Int() & 0xFF}, event.p4.Int() & 0xFF});
        return kHandled;
    }
    if (dialog != kDestroy && dialog != kDestroyPrecious) return kPassOn;
    const PendingDrop& drop = parts_.state.questions.destroy;
    // The cell, page and count are those of the question, but the drop position is found when the
    // answer comes.
    parts_.requests.SendDrop(drop.cell, drop.page, drop.count, parts_.use.FindDropPosition());
    return kHandled;
}

int HubEvents::OnNpcServiceOpen(const HostEvent& event) const {
    parts_.use.OpenSmallPanel(event.p2.Int());
    return kPassOn;
}

int HubEvents::OnUiNotice1816(const HostEvent& event) const {
    if (event.p2.Int() == kReadyStatus)
        parts_.services.ui.SetControlValue(kStatusControl, MakeNumberValue(1.0, UiValueKind::kVisible));
    return kPassOn;
}

}  // namespace orvandel::inventory
