/*
 * Answers server messages about actors and the script's calls for a rename. OnActorItemMessage
 * picks a handler by the first byte of the body, and each handler decodes its fields at fixed
 * offsets before it changes an actor, a container or the interface. Renaming takes several steps:
 * Rename sends a name for checking and remembers it in pending_name_, OnNameCheckAnswer updates
 * the window, and a second call of Rename sends the remembered name. Most handlers find their
 * actor by its guid and drop the message when it is not found.
 */
#include "inventory/events/actor_messages.h"

#include <optional>
#include <string>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/lua_call.h"
#include "framework/player.h"
#include "framework/text.h"
#include "inventory/hub/money_text.h"
#include "inventory/hub/services.h"
#include "inventory/hub/use_outlets.h"
#include "inventory/requests/item_requests.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/effect_placement.h"
#include "sdk/client/effects.h"
#include "sdk/ids/events.h"
#include "sdk/modules/equip_suit_system.h"

namespace orvandel::inventory {
namespace {

// The first byte of message 15, which selects the handler.
enum SubType : uint8_t { kRenamed = 25, kPresetSwitched = 41, kExtraUnits = 44, kPetCells = 46, kValueChanged = 54 };

/// Where the status of the longer forms of message 15 lies.
constexpr size_t kStatusAt = 10251;
// The status takes two bytes, so a long form needs at least 10253 bytes.
constexpr size_t kLongFormSize = kStatusAt + 2;
// The name field covers bytes 5 to 36, and the actor's guid follows at 37.
constexpr size_t kNameAt = 5;
constexpr size_t kNameFieldSize = 32;

/// What the name-check answer says.
enum NameCheck : int16_t { kNameFree = 0, kNameTaken = 1033, kNameRefused = 21223, kNameForbidden = 21228 };

constexpr HiddenText kRenameEffect = "TX00_00210.eff"_hidden;
constexpr HiddenText kPresetEffect = "TX00_00211.eff"_hidden;
constexpr int32_t kEffectPriority = 100;

// The offer of further units: the limit by the player's level, and the price of each.
constexpr TableId kOfferTable{73};
constexpr int32_t kLimitRow = 3110;
constexpr int32_t kPriceRow = 3109;
constexpr int32_t kHighestOfferLevel = 150;
constexpr TextId kNoMoreUnits{24692};
constexpr HiddenText kOfferQuestion = "第%d次购买需花费%s，确定购买吗？（每日上限%d次）"_hidden;
/// The answer comes back to the dialog hook under this code.
constexpr int32_t kOfferDialog = 30;

constexpr TextId kValueChangedText{55402};

// The name check's window.
constexpr HiddenText kNameOkMark = "RenameDlg.OkMark"_hidden;
constexpr HiddenText kNameHint = "RenameDlg.Hint"_hidden;
constexpr HiddenText kNameConfirm = "RenameDlg.Confirm"_hidden;
constexpr HiddenText kNameTakenText = "该名字已被使用"_hidden;
constexpr HiddenText kNameForbiddenText = "名字中含有非法字符"_hidden;

constexpr int32_t kCheckMode = 0;
// This mode sends the name kept by an earlier check; it reads none from the script.
constexpr int32_t kRenameMode = 1;
/// What is kept of a checked name for the rename itself.
constexpr size_t kKeptNameSize = 11;

constexpr size_t kPetCellsAt = 41768;

struct Renamed {
    int32_t result;
    std::string name;
    uint64_t actor;
};

std::optional<Renamed> DecodeRenamed(ByteView body) {
    // 5 + 32 + 8 = 45 bytes are the least that holds the result, the name and the guid.
    if (!body.Holds(0, kNameAt + kNameFieldSize + 8)) return std::nullopt;
    return Renamed{body.I32(1), std::string(body.Text(kNameAt, kNameFieldSize)), body.U64(kNameAt + kNameFieldSize)};
}

/// The fields of the forms of message 15 that end in a status.
struct StatusForm {
    int16_t status;
    int32_t value;
    uint64_t actor;
};

// The forms share the place of the status but not of the other two fields, so the caller gives
// those offsets. The one length check covers them as well, because they lie near the start.
std::optional<StatusForm> DecodeStatusForm(ByteView body, size_t value_at, size_t actor_at) {
    if (!body.Holds(0, kLongFormSize)) return std::nullopt;
    return StatusForm{body.I16(kStatusAt), body.I32(value_at), body.U64(actor_at)};
}

/// The int32 at `offset` of a row, or nothing when the row is missing or too short.
std::optional<int32_t> RowValue(ByteView row, int64_t offset) {
    // The sign is tested before the cast, since a negative offset would turn into a huge size_t.
    if (!row || offset < 0 || !row.Holds(static_cast<size_t>(offset), 4)) return std::nullopt;
    return row.I32(static_cast<size_t>(offset));
}

}  // namespace

int ActorMessages::OnActorItemMessage(const HostEvent& event) const {
    const ByteView body = event.Body();
    if (body.empty() || !services_.actors) return kPassOn;
    switch (body.U8(0)) {
        case kRenamed: OnRenamed(body); return kPassOn;
        case kPresetSwitched: OnPresetSwitched(body); return kPassOn;
        case kExtraUnits: return OnExtraUnitsOffered(body);
        case kPetCells: return OnPetCellsGranted(body);
        case kValueChanged: OnValueChanged(body); return kPassOn;
        default: return kPassOn;
    }
}

void ActorMessages::OnRenamed(ByteView body) const {
    const std::optional<Renamed> renamed = DecodeRenamed(body);
    // Any result but 0 means that the rename failed, and an empty name is never applied.
    if (!renamed || renamed->result != 0 || renamed->name.empty()) return;
    IActor* actor = services_.actors->FindActorByGuid(renamed->actor);
    if (!actor) return;
    actor->SetName(renamed->name.c_str());
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    // The new name is set on whichever actor the message names, but the effect is played only for
    // players.
    if (actor->IsPlayer()) PlayEffect(*actor, kRenameEffect);
}

// Byte 1 is the preset's index, followed by the value at 2 and the actor at 6. Every actor gets
// the new preset, while the effect and the refresh of the preset module are for the local player
// alone.
void ActorMessages::OnPresetSwitched(ByteView body) const {
    const std::optional<StatusForm> form = DecodeStatusForm(body, 2, 6);
    if (!form || form->status != 0) return;
    IActor* actor = services_.actors->FindActorByGuid(form->actor);
    if (!actor) return;
    const uint8_t index = body.U8(1);
    actor->SetActivePreset(index);
    actor->SetPresetValue(form->value);
    // The event gets a pointer into the message body, starting at the index byte, and not a copy.
    // It is sent after the actor is updated, so that the value passed with it is the new one.
    hub_.SendEvent(events::kPresetSwitched, body.data() + 1, actor->GetPresetEventValue(), 0, 0);
    services_.ui.Call(UiCallback::kOnUpdateValue, "%d", 0);
    if (actor != services_.actors->GetLocalPlayer()) return;
    PlayEffect(*actor, kPresetEffect);
    if (IEquipSuitSystem* presets = Find(hub_.Kernel(), keys::kEquipSuitSystem)) presets->RefreshPresets(index);
}

// Asks the player whether to buy one more unit. The index counts the units from 0, so index 2 asks
// about the third purchase.
int ActorMessages::OnExtraUnitsOffered(ByteView body) const {
    if (!body.Holds(0, 2) || !LocalPlayer(services_.actors)) return kPassOn;
    const int32_t index = body.U8(1);
    const int32_t level = LocalPlayerAttribute(services_.actors, ActorAttribute::kLevel);
    IResourceMgr* tables = services_.resources;
    const bool has_table = tables && tables->GetTable(kOfferTable);

    int32_t limit = 0;
    int32_t price = 0;
    if (has_table) {
        // A level or an index that the rows do not reach counts as a missing row.
        const std::optional<int32_t> reached =
            level < kHighestOfferLevel ? RowValue(tables->FindRow(kOfferTable, kLimitRow), 4 + 4 * int64_t{level})
                                       : std::nullopt;
        // The limit row is read by level and the price row by index: level 80 reads offset 4 + 320
        // = 324, and index 2 reads 8 + 8 = 16. With a limit of 3, index 2 is still offered and
        // index 3 is refused. Levels of 150 and above find no limit and are refused too.
        if (!reached || index >= *reached) {
            services_.ui.ShowMessage(kNoMoreUnits);
            return kHandled;
        }
        limit = *reached;
        price = RowValue(tables->FindRow(kOfferTable, kPriceRow), 8 + 4 * int64_t{index}).value_or(0);
    }
    // Too little money does not hold the question back; it only sets the value that goes with the
    // box to 0.
    const bool affordable = hub_.GetCurrencyD() >= price;
    const std::string question =
        Format(kOfferQuestion, index + 1, FormatMoneyText(static_cast<uint32_t>(price)), limit);
    // The box is given a pointer into `question`, so the string must live until the call returns.
    services_.ui.ShowMessageBox({.text = question.c_str(),
                                 .style = BoxStyle::kYesNo,
                                 .ui_code = kOfferDialog,
                                 .dialog_code = kOfferDialog,
                                 .cell = use_.LevelBoundCell(),
                                 .value = affordable ? 1 : 0});
    return kPassOn;
}

int ActorMessages::OnPetCellsGranted(ByteView body) const {
    const int count = body.I8(1);
    // Only a status of 0 together with 4 or 5 cells is accepted; anything else is passed on and
    // changes nothing.
    if (!body.Holds(0, kLongFormSize) || body.I16(kStatusAt) != 0 || (count != 4 && count != 5)) return kPassOn;
    // The container and the player's record both hold the cell count and are set together, before
    // the interface is told to redraw.
    if (IItemContainer* pets = hub_.GetContainer(ContainerId::kPets)) pets->Resize(count);
    if (IActor* player = LocalPlayer(services_.actors)) player->GetRecord().Set8(kPetCellsAt, count);
    services_.ui.Call(UiCallback::kOnPetActive);
    return kHandled;
}

void ActorMessages::OnValueChanged(ByteView body) const {
    // This form has no index byte, so the value and the actor each lie one byte earlier than in
    // OnPresetSwitched.
    const std::optional<StatusForm> form = DecodeStatusForm(body, 1, 5);
    if (!form || form->status != 0) return;
    IActor* actor = services_.actors->FindActorByGuid(form->actor);
    if (!actor) return;
    actor->SetPresetValue(form->value);
    services_.ui.ShowMessage(kValueChangedText);
}

// Plays the file once above the actor's head. The effect is created only when both modules are
// there, since without the placement module it could not be shown.
void ActorMessages::PlayEffect(IActor& actor, const char* effect_file) const {
    IEffectMgr* effects = Find(hub_.Kernel(), keys::kEffectMgr);
    IEffectPlacement* placement = Find(hub_.Kernel(), keys::kEffectPlacement);
    if (!effects || !placement) return;
    if (IEffect* effect = effects->CreateEffect(effect_file, EffectPlay::kOnce, kEffectPriority)) {
        placement->PlaceEffect(effect, &actor, AttachmentPoint::kAboveHead);
    }
}

// The answer carries only a code and not the name, so it is taken to be about the name in
// pending_name_.
int ActorMessages::OnNameCheckAnswer(const HostEvent& event) const {
    const ByteView body = event.Body();
    if (!body.Holds(0, 2)) return kPassOn;
    const Ui& ui = services_.ui;
    switch (body.I16(0)) {
        case kNameFree:
            ui.SetControlValue(kNameOkMark, MakeNumberValue(0.0, UiValueKind::kVisible));
            ui.SetControlValue(kNameHint, MakeTextValue(""));
            // The confirm control appears only when a checked name is waiting, as the rename would
            // otherwise have nothing to send.
            if (!pending_name_.empty()) ui.SetControlValue(kNameConfirm, MakeNumberValue(1.0, UiValueKind::kVisible));
            break;
        case kNameTaken:
        // Both codes show the same text, so the player cannot tell them apart.
        case kNameRefused: ui.SetControlValue(kNameHint, MakeTextValue(kNameTakenText)); break;
        case kNameForbidden: ui.SetControlValue(kNameHint, MakeTextValue(kNameForbiddenText)); break;
        default: break;
    }
    return kPassOn;
}

// The script calls this twice: mode 0 with a name to check it, then mode 1 to carry the rename
// out. Other modes do nothing.
int ActorMessages::Rename(LuaCall& call) {
    const int32_t mode = call.Int(1);
    if (mode == kCheckMode) {
        // Without a name there is nothing to check.
        if (!call.IsText(2)) return 0;
        const std::string_view name = call.Text(2);
        requests_.SendNameCheck(name);
        // Kept because the second call brings no name of its own. A further check replaces it.
        pending_name_ = CutText(name, kKeptNameSize);
    } else if (mode == kRenameMode) {
        requests_.SendRename(use_.RenameSlot(), pending_name_);
    }
    return 0;
}

}  // namespace orvandel::inventory
