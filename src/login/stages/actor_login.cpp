/*
 * Runs the character selection screen: it shows the role page, sends the requests to create a
 * role, enter the world and answer the queue, and turns the server's replies into boxes, control
 * values and events. Replies come in through OnServerMessage, which sorts them by id while the
 * client is in role selection, and their lengths are checked before their values are used. A
 * successful entry is forwarded to the registry and sets forwarding_, after which messages unknown
 * here go there too. OnAllModulesCreated has to run first, because it finds the sink, the
 * resources and the place table used later.
 */
#include "login/stages/actor_login.h"

#include <array>
#include <optional>
#include <string>

#include "framework/format.h"
#include "framework/sending.h"
#include "login/enter_game.h"
#include "login/manager/login_mgr.h"
#include "login/messages.h"
#include "login/peers.h"
#include "login/roles/role_records.h"
#include "platform/desktop.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/network.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/ui_control.h"
#include "sdk/ids/client_states.h"

namespace orvandel::login {
namespace {

constexpr HiddenText kStageCaption = "角色"_hidden;
constexpr HiddenText kLocationTablePath = "data\\client\\maplocation.tab"_hidden;

constexpr int kEnterGameBanned = 21219;
constexpr int kEnterGameNotice = 21221;
constexpr int kServerIsFull = 1035;

// The server's refusals of a new role, of a deletion and of a name; the name check reads two of the codes otherwise
// than the creation does.
constexpr int kCreateServerFull = 1021;
constexpr int kCreateNameTaken = 21223;
constexpr int kCreateNameTakenToo = 21232;
constexpr int kCreateNameInvalid = 21224;
constexpr int kCreateTooManyRoles = 21225;
constexpr int kCreateNameForbidden = 21228;
constexpr int kDeleteLevelTooHigh = 21237;
constexpr int kCheckNameInUse = 21228;
constexpr int kCheckNameNotAllowed = 1033;
constexpr int kCheckNameNotAllowedToo = 21223;
constexpr HiddenText kBanFormat = "该角色已被封停，剩余时间：%u天%u小时%u分%u秒"_hidden;
constexpr HiddenText kNoticeFormat = "%s"_hidden;
constexpr HiddenText kServerFull = "服务器人数已满，请稍后再试"_hidden;

constexpr HiddenText kNameTaken = "该名字已被使用"_hidden;
constexpr HiddenText kNameInvalid = "名字中含有不允许的字符"_hidden;
constexpr HiddenText kTooManyRoles = "角色数量已达上限"_hidden;
constexpr HiddenText kNameForbidden = "名字中含有禁用词"_hidden;
constexpr HiddenText kDeleted = "角色%s已删除"_hidden;
constexpr HiddenText kNoSuchRole = "找不到要删除的角色"_hidden;
constexpr HiddenText kDeleteTooSoon = "角色等级过高，暂时不能删除"_hidden;
constexpr HiddenText kDeleteFailed = "删除角色失败"_hidden;

constexpr HiddenText kNameResultControl = "roleui.create.nameresult"_hidden;
constexpr HiddenText kCreateButton = "roleui.create.ok"_hidden;
constexpr HiddenText kNameAccepted = "名字可以使用"_hidden;
constexpr HiddenText kNameInUse = "名字已被使用"_hidden;
constexpr HiddenText kNameNotAllowed = "名字不合法"_hidden;
constexpr HiddenText kCreateButtonText = "创建"_hidden;

constexpr HiddenText kQueueNoticeControl = "roleui.queue"_hidden;
constexpr HiddenText kQueueTextControl = "roleui.queue.text"_hidden;
constexpr HiddenText kQueueMinutes = "排队中：%d号，第%d位，约%d分钟"_hidden;
constexpr HiddenText kQueueSeconds = "排队中：%d号，第%d位，约%d秒"_hidden;
constexpr HiddenText kQueueReady = "轮到您了，是否进入游戏？"_hidden;

constexpr HiddenText kDefaultLocation = "未知地点"_hidden;
constexpr HiddenText kZoneSeparator = "·"_hidden;
constexpr HiddenText kPlaceSeparator = " "_hidden;

constexpr uint32_t kFrameClockWrap = 4026531839U;

constexpr int kNameFieldSize = 32;
constexpr size_t kResultSize = 2;

/// A row of the table of places: the map that it names, and the place's name.
struct LocationRow {
    // A row starts with a two-byte map id, so the name begins at offset 2.
    uint16_t MapId() const { return bytes.U16(0); }
    std::string_view Name() const { return bytes.Text(2); }

    ByteView bytes;
};

/// The result that every reply to this stage begins with; none for a body too short for it.
std::optional<int> ReplyResult(ByteView body) {
    if (!body.Holds(0, kResultSize)) return std::nullopt;
    return body.U16(0);
}

/// The answer to creating a role. A created role comes with its whole record, or the reply says nothing.
struct CreateRoleReply {
    static std::optional<CreateRoleReply> Decode(ByteView body) {
        const std::optional<int> result = ReplyResult(body);
        // A refusal needs only its two-byte code, while a success must hold the record behind it.
        // A success cut short gives nothing, so OnCreateReply returns false and create_pending_
        // stays as it was.
        if (!result || (*result == 0 && !body.Holds(kResultSize, ServerRoleRecord::kSize))) return std::nullopt;
        return CreateRoleReply{.result = *result, .role = body.Sub(kResultSize)};
    }

    int result;
    /// The new role's record, for a success.
    ByteView role;
};

/// The answer to deleting a role. The deleted role is named by the reply's whole name field: a name cut off by its
/// end may be the start of another role's.
struct DeleteRoleReply {
    static std::optional<DeleteRoleReply> Decode(ByteView body) {
        const std::optional<int> result = ReplyResult(body);
        if (!result) return std::nullopt;
        // A refusal ends the decoding here with an empty name. A success goes on to need 2 + 32 =
        // 34 bytes.
        if (*result != 0) return DeleteRoleReply{.result = *result};
        if (!body.Holds(kResultSize, kNameFieldSize)) return std::nullopt;
        return DeleteRoleReply{.result = 0, .name = std::string(body.Text(kResultSize, kNameFieldSize))};
    }

    int result;
    /// The deleted role's name, for a success.
    std::string name;
};

/// The answer to entering the world. A success carries the player's whole record, which the game reads once the
/// client has switched to it, so a success too short for that record is no answer at all.
struct EnterGameReply {
    static constexpr size_t kBanSize = 6;
    static constexpr size_t kNoticeAt = 6;
    static constexpr size_t kSuccessSize = 842;

    static std::optional<EnterGameReply> Decode(ByteView body) {
        if (!body.Holds(0, kResultSize)) return std::nullopt;
        const int result = body.U16(0);
        // The result decides how much must be there: a ban needs the code and four bytes of
        // seconds, 2 + 4 = 6, and a success needs 842, because its last value starts at 838 and
        // takes four bytes. A notice may be empty, so 6 bytes are enough for it, and other codes
        // need just their own two.
        const size_t needed = result == 0                  ? kSuccessSize
                              : result == kEnterGameBanned ? kBanSize
                              : result == kEnterGameNotice ? kNoticeAt
                                                           : kResultSize;
        if (!body.Holds(0, needed)) return std::nullopt;
        // The fields are read by offset whatever the result is, and they overlap: byte 6 is the
        // first letter of a notice but the power level of a success. Look at result before using
        // any of the others.
        return EnterGameReply{.result = result,
                              .ban_seconds = body.U32(2),
                              .notice = body.Text(kNoticeAt),
                              .gm_power = body.U8(6),
                              .sink_values = {body.U32(834), body.U32(838)}};
    }

    int result;
    uint32_t ban_seconds;
    // Points into the message body and owns nothing, so it must be copied if it is to outlive the
    // event.
    std::string_view notice;
    uint8_t gm_power;
    std::array<uint32_t, 2> sink_values;
};

}  // namespace

EventMapDesc CActorLogin::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CActorLogin::OnServerMessage>(events::kAnyServerMessage),
        On<&CActorLogin::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CActorLogin::OnShutdown>(events::kModuleShutdown),
    };
    return {kRows};
}

// The login countdown is stopped only when ShowOwnPage reports success; otherwise the wait for the
// server goes on. The window size is sent in either case, provided there is a kernel.
int CActorLogin::ShowStage() {
    if (ShowOwnPage(pages::kRoles)) peers::StopLoginCountdown();
    IClientKernel* kernel = Kernel();
    if (!kernel) return 0;
    return SendWindowSize(platform::DesktopOf(kernel).GetWindowRect(kernel->GetMainWindow()));
}

int CActorLogin::Update(int32_t elapsed_ms) {
    // An elapsed time of 0 counts as 1, so the clock still moves on. The sum is made in 64 bits
    // because it could overflow 32 before the remainder is taken; the clock stays below
    // kFrameClockWrap, so 4026531838 plus 1 becomes 0.
    frame_clock_ = static_cast<uint32_t>(
        (uint64_t{frame_clock_} + (elapsed_ms == 0 ? 1U : static_cast<uint32_t>(elapsed_ms))) % kFrameClockWrap);
    return 0;
}

int CActorLogin::OnDeviceReset(int32_t /*value*/) {
    // Repeats the reset that the scene got in OnAllModulesCreated; without a scene there is
    // nothing to do.
    if (ISceneObject* scene = FindNested(Registry(), keys::kRoleScene)) scene->Reset(0, 0x10000);
    return 0;
}

// Looks up what the stage works with, then picks the first page. The sink, the resources and the
// place table are fetched before the early return, so they are set even when the registry or the
// script host is missing.
void CActorLogin::OnAllModulesCreated() {
    forwarding_ = false;
    enter_game_sink_ = Find(Kernel(), keys::kEnterGameSink);
    resources_ = Find(GetManager(), keys::kResourceModule);
    if (IRecordLoader* loader = Find(Kernel(), keys::kRecordLoader)) locations_ = loader->LoadTable(kLocationTablePath);

    IModuleRegistry* registry = Registry();
    IScriptHost* script_host = ScriptHost();
    if (!registry || !script_host) return;
    if (ISceneObject* scene = FindNested(registry, keys::kRoleScene)) {
        scene->AttachModule(Find(GetManager(), keys::kAvatarView));
        // Uses the module found above, so that lookup has to stay ahead of this block.
        scene->SetResourceModule(resources_);
        scene->Reset(0, 0x10000);
    }
    RegisterWithScriptHost(*script_host);

    CLoginMgr* manager = CLoginMgr::Instance();
    // A zone still pending means that the client is on its way to another zone, so a loading or
    // waiting view takes the place of the role page. Game input is turned off before the zone is
    // applied.
    if (manager && manager->Zones().HasPendingZone()) {
        if (script_host->IsPageShown(UiPage::kGame)) {
            Ui{script_host}.Call(UiCallback::kOnGotoLoading, "%d", 1);
        } else {
            script_host->ShowPage(pages::kWaiting);
        }
        script_host->SetGameInput(false);
        manager->Zones().ApplyPendingZone();
    } else {
        ShowStage();
    }
}

void CActorLogin::OnShutdown() {
    // Drawing is switched off and the hooks are removed before the images are emptied; keep the
    // images last, so that nothing still hooked in can reach for one that is gone.
    draw_enabled_ = false;
    UnregisterHooks();
    for (OwnedImage& image : images_) image = {};
}

void CActorLogin::ShowStageBox(const char* text, BoxStyle style) {
    Ui{ScriptHost()}.ShowMessageBox({.text = text, .caption = kStageCaption, .style = style});
}

// Answers kHandled for the four replies that belong to this stage, even when their body is too
// short to decode. Queue notices and unknown messages return kPassOn, so other modules see them as
// well.
int CActorLogin::OnServerMessage(const HostEvent& event) {
    // The message's header ends with its id.
    constexpr size_t kHeaderSize = 6;
    constexpr size_t kMessageIdAt = 4;
    const ByteView header(event.p1.As<const uint8_t>(), kHeaderSize);
    if (!event.p1.As<const uint8_t>() || !event.p2.As<const uint8_t>() || !Kernel()) return kPassOn;
    const int message = header.I16(kMessageIdAt);
    // The same ids are left alone in any other client state, so a late reply does not open boxes
    // over another screen.
    if (ClientState(Kernel()) != states::kRoleSelection) return kPassOn;

    const ByteView body = event.Body();
    const MessageId id{message};
    if (id == messages::kEnterGame) {
        OnEnterGameReply(event, body);
    } else if (id == messages::kCreateRole) {
        // A refusal clears the flag just as a success does, since either one answers the request.
        // Only a body that cannot be decoded leaves it set.
        if (OnCreateReply(body)) create_pending_ = false;
    } else if (id == messages::kDeleteRole) {
        OnDeleteReply(body);
    } else if (id == messages::kCheckName) {
        OnNameCheckReply(body);
    } else if (id == messages::kQueue) {
        OnQueueNotice(body);
        return kPassOn;
    } else {
        // forwarding_ is set by a successful entry, so before that the registry gets none of these
        // messages from here.
        if (forwarding_ && Registry()) Registry()->ForwardEvent(&event, 0);
        return kPassOn;
    }
    return kHandled;
}

void CActorLogin::OnEnterGameReply(const HostEvent& event, ByteView body) {
    const auto reply = EnterGameReply::Decode(body);
    if (!reply) return;
    // The loading wait and the link are told of every reply that decodes, refusals included,
    // before the result is looked at.
    peers::BeginLoadingWait(false);
    if (IGameServerLink* link = Link()) link->OnRoleLoginReply();

    ILoginMgr* manager = Manager();
    if (reply->result == 0) {
        if (manager) Registry()->SendEventTo(GetId(), manager->GetId(), events::kLoginMoment, 3, {}, {}, {});
    } else if (reply->result == kEnterGameBanned) {
        const uint32_t seconds = reply->ban_seconds;
        // Splits the seconds into days, hours, minutes and seconds, each from the remainder of the
        // larger unit: 100000 gives 1 day, 3 hours, 46 minutes and 40 seconds.
        ShowStageBox(
            Format(kBanFormat, seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60).c_str(),
            BoxStyle::kOk);
    } else if (reply->result == kEnterGameNotice) {
        // The server's text goes in as an argument to "%s" and not as the format itself, so a
        // percent sign in it is shown as it is.
        ShowStageBox(Format(kNoticeFormat, std::string(CutText(reply->notice, 255))).c_str(),
                     BoxStyle::kRestartLauncher);
    }

    if (reply->result == 0) {
        if (manager) {
            // The stored level is only ever raised here: with 3 stored, a reply of 2 changes
            // nothing. A stored 0 takes whatever the reply says, including 0, which also clears
            // the first state byte.
            if (manager->GetStateByte3() == 0 || manager->GetStateByte3() < reply->gm_power) {
                manager->SetStateByte1(reply->gm_power != 0);
                manager->SetStateByte3(reply->gm_power);
            }
            manager->SetRsInfoMode(0);
        }
        if (enter_game_sink_) enter_game_sink_->OnEnterGame(reply->sink_values[0], reply->sink_values[1]);
        // Sent on after the manager's state and the sink are up to date, so receivers of the
        // forwarded reply find the new values in place.
        Registry()->ForwardEvent(&event, 0);
        forwarding_ = true;
    } else if (reply->result == kServerIsFull) {
        ShowStageBox(kServerFull, BoxStyle::kRestartLauncher);
    }
}

// Returns whether the body was a usable reply, not whether the role was created; the caller clears
// create_pending_ by it.
bool CActorLogin::OnCreateReply(ByteView body) {
    const std::optional<CreateRoleReply> reply = CreateRoleReply::Decode(body);
    if (!reply) return false;
    switch (reply->result) {
        case 0:
            if (ILoginMgr* manager = Manager()) {
                // The manager gets the new record before the role page is shown, so the page can
                // list the role.
                SendSizedEvent(manager->GetId(), events::kRoleCreated, reply->role.size(), reply->role.data());
            }
            ShowPage(Ui{ScriptHost()}, pages::kRoles);
            break;
        case kCreateServerFull:
            ShowStageBox("本服务器人数已经爆满，请选择其它服务器创建角色"_hidden, BoxStyle::kOk);
            break;
        case kCreateNameTaken:
        case kCreateNameTakenToo: ShowStageBox(kNameTaken, BoxStyle::kOk); break;
        case kCreateNameInvalid: ShowStageBox(kNameInvalid, BoxStyle::kOk); break;
        case kCreateTooManyRoles: ShowStageBox(kTooManyRoles, BoxStyle::kOk); break;
        case kCreateNameForbidden: ShowStageBox(kNameForbidden, BoxStyle::kOk); break;
        // An unknown code shows no box but still counts as an answer.
        default: break;
    }
    return true;
}

void CActorLogin::OnDeleteReply(ByteView body) {
    const std::optional<DeleteRoleReply> reply = DeleteRoleReply::Decode(body);
    if (!reply) return;
    if (reply->result == 0) {
        const std::string& name = reply->name;
        ILoginMgr* manager = Manager();
        // The server has already deleted the role; this takes it out of the local list. The page
        // is shown again before the box, so the list behind the box no longer has the role.
        if (manager && manager->RemoveRole(name.c_str())) {
            ShowStage();
            ShowStageBox(Format(kDeleted, name).c_str(), BoxStyle::kOk);
        } else {
            ShowStageBox(kNoSuchRole, BoxStyle::kOk);
        }
    } else {
        ShowStageBox(reply->result == kDeleteLevelTooHigh ? kDeleteTooSoon.c_str() : kDeleteFailed.c_str(),
                     BoxStyle::kOk);
    }
}

void CActorLogin::OnNameCheckReply(ByteView body) {
    const std::optional<int> reply = ReplyResult(body);
    if (!reply) return;
    const Ui ui{ScriptHost()};
    IUiControl* result_control = ui.FindControl(kNameResultControl);
    // Without the result label nothing else happens: the button keeps its state and no role is
    // created automatically.
    if (!result_control) return;

    const int result = *reply;
    const bool accepted = result == 0;
    // Stays empty for a code not listed below, which clears the label while the button is still
    // disabled.
    const char* text = "";
    if (accepted) {
        text = kNameAccepted;
    } else if (result == kCheckNameInUse) {
        text = kNameInUse;
    } else if (result == kCheckNameNotAllowed || result == kCheckNameNotAllowedToo) {
        text = kNameNotAllowed;
    }
    result_control->SetValue(MakeTextValue(text, UiValueKind::kCaption));
    if (IUiControl* button = ui.FindControl(kCreateButton)) {
        button->SetValue(MakeNumberValue(accepted ? 1.0 : 0.0, UiValueKind::kEnabled));
        button->SetValue(MakeTextValue(kCreateButtonText.View(), UiValueKind::kButtonText));
    }
    // With auto_create_ on, an accepted name sends the creation at once. The pending flag keeps a
    // second accepted check from sending another before the first is answered.
    if (accepted && auto_create_ && !create_pending_) {
        SendCreateRole();
        create_pending_ = true;
    }
}

void CActorLogin::OnQueueNotice(ByteView body) {
    ByteReader notice(body);
    // Every notice starts with a four-byte status and a one-byte kind; a status other than 0 is
    // ignored.
    const int32_t status = notice.I32();
    const int kind = notice.U8();
    if (!notice.Ok() || status != 0) return;

    const Ui ui{ScriptHost()};
    const auto show_notice = [&] {
        IUiControl* control = ui.FindControl(kQueueNoticeControl);
        // The low byte of the state is read as signed, so a set top bit makes it negative: a state
        // of 0x80 becomes -128 and the control is not made visible.
        if (control && static_cast<int8_t>(control->GetState()) >= 0) {
            control->SetValue(MakeNumberValue(1.0, UiValueKind::kVisible));
        }
    };
    if (kind == 2) {
        const int32_t a = notice.I32();
        const int32_t b = notice.I32();
        // The waiting time lies between the second and third values of the ticket, so the order of
        // these reads must match the message. It is left out of queue_, which keeps just what
        // AnswerQueue sends back.
        const int32_t seconds = notice.I32();
        const int32_t c = notice.I32();
        const int d = notice.U16();
        const int e = notice.U16();
        // One check covers the whole group of reads, and it comes before queue_ changes, so a
        // short notice leaves the earlier ticket intact.
        if (!notice.Ok()) return;
        queue_ = {a, b, c};
        has_queue_ = true;
        show_notice();
        // More than 60 seconds is shown in minutes, with one added after the division: 61 gives 2
        // minutes and 150 gives 3, while 60 is still shown as seconds. The position counts from 0
        // in the message and from 1 on screen.
        std::string text =
            seconds > 60 ? Format(kQueueMinutes, e, d + 1, seconds / 60 + 1) : Format(kQueueSeconds, e, d + 1, seconds);
        text.resize(CutText(text, 511).size());
        ui.SetControlValue(kQueueTextControl, MakeTextValue(text));
    } else if (kind == 3) {
        // This kind has no waiting time or position, so the three ticket values follow one another
        // directly.
        const int32_t a = notice.I32();
        const int32_t b = notice.I32();
        const int32_t c = notice.I32();
        if (!notice.Ok()) return;
        queue_ = {a, b, c};
        has_queue_ = true;
        show_notice();
        ui.SetControlValue(kQueueTextControl, MakeTextValue(kQueueReady.View()));
    }
}

void CActorLogin::SendCreateRole() {
    if (!Link()) return;
    SendToServer(Manager(), messages::kCreateRole, [&](ByteWriter& body) {
        // An option of 0 is sent as 1, so the server does not get 0 for an option that was not
        // set.
        const auto option = static_cast<uint8_t>(new_role_option_ == 0 ? 1 : new_role_option_);
        body.Put8(new_role_.gender).Put8(new_role_.profession).Put8(0).Put8(option);
        body.Put32(Manager()->GetNamedInt(new_role_.gender, new_role_.profession, new_role_.appearance));
        // The whole name array is written, not just the letters in use, so the weapon set is at
        // the same offset for every name.
        body.PutBytes({new_role_.name, sizeof new_role_.name}).Put8(new_role_.weapon_set);
    });
}

void CActorLogin::EnterGame(int index) {
    IGameServerLink* link = Link();
    ILoginMgr* manager = Manager();
    if (!link || !manager || index < 0 || index >= manager->GetRoleCount()) return;

    // The selection is made first and its answer decides the way in: a role in the same zone
    // enters over the present link, and one in another zone is handed to the zone code to move.
    const int selection = manager->SelectRole(index);
    RoleEntry* role = manager->GetRoleAt(index);
    if (!role) return;
    if (selection == ILoginMgr::kSameZone) {
        // Writes into the manager's own send buffer, which is why the send below takes no body;
        // nothing else may use that buffer in between.
        ByteWriter body(manager->GetSendBuffer());
        if (WriteEnterGame(body, *role, Kernel(), manager->GetNetBarLevel())) {
            SendToServer(manager, messages::kEnterGame);
        }
        if (IDownloadLogic* downloads = Find(Kernel(), keys::kDownloadLogic)) downloads->NotifyEnterGame();
        PostEvent(events::kEnteringGame);
    } else if (selection == ILoginMgr::kZoneChanged) {
        if (CLoginMgr* login = CLoginMgr::Instance()) login->Zones().MoveRole(*role, *link);
    }
}

// Builds the place text shown for a role. Only the last answer is remembered, by map and zone
// together, and the text for an unknown place is remembered like any other.
std::string CActorLogin::LocationText(uint16_t map_id, int32_t zone) {
    if (map_id == last_location_map_ && zone == last_location_zone_) return last_location_;
    std::string text = kDefaultLocation.c_str();
    ILoginMgr* manager = Manager();
    const int32_t rows = locations_ ? locations_->GetRowCount() : 0;
    for (int32_t index = 0; index < rows; ++index) {
        const LocationRow row{locations_->GetRow(index)};
        // Just the last four digits of the map id count, so maps 85 and 20085 find the same row.
        // The first match wins, and without a table the default text stays.
        if (row.MapId() != map_id % 10000) continue;
        const std::string name(row.Name());
        const int row_id = row.MapId();
        // For rows 81 to 88 the zone comes from the row itself and not from the parameter: 85 % 80
        // asks for the text of zone 5. That text and the separator then replace the place's name,
        // which is used only when the zone has no text.
        if (row_id >= 81 && row_id <= 88) {
            const char* zone_text = manager ? manager->LookupZoneText(row_id % 80) : nullptr;
            text = zone_text ? std::string(zone_text) + kZoneSeparator.c_str() : name;
        } else if (zone != 0) {
            const char* zone_text = manager ? manager->LookupZoneText(zone) : nullptr;
            text = zone_text ? std::string(zone_text) + kPlaceSeparator.c_str() + name : name;
        } else {
            text = name;
        }
        break;
    }
    last_location_map_ = map_id;
    last_location_zone_ = zone;
    last_location_ = text;
    return text;
}

int CActorLogin::AnswerQueue(uint8_t answer) {
    // The three values of the last notice go back unchanged behind the answer, so the server can
    // match it to the ticket.
    SendToServer(Manager(), messages::kQueue,
                 [&](ByteWriter& body) { body.Put8(answer).Put32(queue_.a).Put32(queue_.b).Put32(queue_.c); });
    return 0;
}

}  // namespace orvandel::login
