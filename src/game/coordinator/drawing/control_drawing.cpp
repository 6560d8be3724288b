// What the coordinator draws into the UI's controls, the small record that the UI keeps with some of them, and the
// tooltip of the network status.

#include "game/coordinator/drawing/control_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/format.h"
#include "framework/images.h"
#include "framework/numbers.h"
#include "game/coordinator/mainspring.h"
#include "game/coordinator/panel/colour_codes.h"
#include "game/coordinator/question/verification_question.h"
#include "game/settings/system_settings.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/display_device.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/script_table.h"
#include "sdk/client/sequence.h"
#include "sdk/client/world_map.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/login_mgr.h"
#include "support/variant/variant.h"

namespace orvandel::game {
namespace {

constexpr int32_t kNetStatusControl = 1002;
// The size that the request's text buffer is taken to have, in bytes.
constexpr size_t kTooltipSize = 256;
// Covers the value at 16 and the flag at 20. UiRecord::Of has the data grown to this size before
// either is touched.
constexpr size_t kUiRecordSize = 24;
/// The line under which a target without a head picture is logged, whatever this file's layout.
constexpr int kMissingBadgeLogLine = 1768;
constexpr Point kPortraitOffset{5, 10};

constexpr HiddenText kFlagName = "bFlag"_hidden;
constexpr HiddenText kValueName = "nValue"_hidden;
constexpr HiddenText kTesterTooltipFormat = "%s\n内网登录号：/C34%u/C00(仅内网可见)\n协议号：%d(内)"_hidden;
constexpr HiddenText kTooltipFormat = "区服：%s\n延迟：%s%d/C00 毫秒\n帧率：%s%d/C00"_hidden;

/// What a team member's record tells of it.
struct MemberRecord {
    // A view of the member's record, not a copy, so it is to be used at once and not kept.
    ByteView bytes;

    int32_t IconId() const { return bytes.I32(80); }
    /// In the same place as the other: the byte at 44 and the words at 63 and 67 agree.
    bool IsWhere(const MemberRecord& other) const {
        return bytes.U8(44) == other.bytes.U8(44) && bytes.I32(63) == other.bytes.I32(63) &&
               bytes.I32(67) == other.bytes.I32(67);
    }
};
/// How far a member may be from the player and still count as near.
constexpr int64_t kNearbyWidth = 1536;
// The limits apply to each axis by itself and are inclusive: a member exactly 1152 away vertically
// is still near.
constexpr int64_t kNearbyHeight = 1152;
/// The member state of one who is not with the team.
constexpr int32_t kMemberAway = 1;

// The icon sets of the item system, by what they show.
constexpr int32_t kMonsterIcons = 1;
constexpr int32_t kSmallNpcIcons = 2;
constexpr int32_t kNpcIcons = 4;
constexpr int32_t kSpecialMonsterIcons = 6;
constexpr int32_t kPlayerIcons = 7;
constexpr int32_t kOtherPlayerIcons = 8;
constexpr int32_t kTeamIcons = 9;

constexpr Color kGreen = 0xff71d117;
constexpr Color kBlue = 0xff3db2ff;
constexpr Color kRedText = 0xffd11717;
constexpr size_t kMaxLocationLength = 100;
constexpr HiddenText kRegionFormat = "%s"_hidden;
constexpr HiddenText kPlaceFormat = "%s(%d,%d)"_hidden;

/// The flag and the value that the UI keeps with a control, in the control's own record.
struct UiRecord {
    // Gives nothing for a null control, a control without a record, a record of another kind, or
    // data that could not be grown. Callers must test the result before using it.
    static std::optional<UiRecord> Of(IUiControl* control) {
        DrawRecord* record = control ? control->QueryDrawRecord() : nullptr;
        if (!record || record->kind != DrawKind::kFlagAndValue) return std::nullopt;
        const WritableBytes data = GrowDrawData(*record, kUiRecordSize);
        if (data.empty()) return std::nullopt;
        return UiRecord{data};
    }

    int32_t Value() const { return data.I32(16); }
    bool Flag() const { return data.U8(20) != 0; }
    // The setters are const because they change the bytes behind the view, not the view itself. A
    // write goes straight into the control's record.
    void SetValue(int32_t value) const { data.Set32(16, value); }
    void SetFlag(bool flag) const { data.Set8(20, flag ? 1 : 0); }

    // The record's own data, so a UiRecord is made anew for each call and not stored.
    WritableBytes data;
};

/// The frame of an animation that is due `elapsed` milliseconds after its start, or none when it has run through.
std::optional<int32_t> DueFrame(ISequence& sequence, int64_t elapsed) {
    // With durations of 100, 100 and 50, an elapsed time of 99 gives frame 0, 100 gives frame 1,
    // and 250 gives none. A frame of duration 0 is passed over. The sum is 64 bits wide so that
    // long animations do not overflow it.
    int64_t sum = 0;
    for (int32_t frame = 0; frame < sequence.GetFrameCount(); ++frame) {
        sum += sequence.GetFrameDuration(frame);
        if (sum > elapsed) return frame;
    }
    return std::nullopt;
}

/// Draws a portrait in the middle of the control, moved by `offset`.
void DrawCentred(IImage* icon, const Rect& rect, Point offset) {
    // Callers hand over the result of Icon unchecked, so a missing picture ends here.
    if (!icon) return;
    icon->Draw(rect.Centered(icon->GetWidth(), icon->GetHeight()) + offset);
}

}  // namespace

// Sends each kind of record to its drawing function, with the rectangle that BeginControlDrawing
// gives. The functions that can return kHandled do so where the thing they would draw from is
// missing, such as the player or an icon. A normal drawing and an unknown kind both return 0.
int ControlDrawing::OnDrawControl(const DrawRecord& record, IUiControl* control) {
    const Rect rect = BeginControlDrawing(control);
    switch (record.kind) {
        case DrawKind::kPlayerBadge: return DrawPlayerBadge(rect);
        case DrawKind::kTeamMember: DrawTeamMember(rect, control); return 0;
        case DrawKind::kTargetPortrait: return DrawTargetPortrait(rect);
        case DrawKind::kTargetModel:
            if (IActor* target = Target()) DrawActorModel(rect, *target);
            return 0;
        case DrawKind::kLocationText: return DrawLocation(rect);
        case DrawKind::kTargetOfTarget: DrawTargetOfTarget(rect); return 0;
        case DrawKind::kPlayerPreview: return DrawPlayerPreview(rect);
        case DrawKind::kSoundGroup1Bar:
        case DrawKind::kSoundGroup2Bar: DrawSoundLevel(rect, record.kind == DrawKind::kSoundGroup1Bar); return 0;
        case DrawKind::kQuestion:
            if (coordinator_.Question()) coordinator_.Question()->DrawQuestion(rect);
            return 0;
        case DrawKind::kQuestionTimeLeft:
            if (coordinator_.Question()) coordinator_.Question()->DrawTimeLeft(rect);
            return 0;
        default: return 0;
    }
}

// Each link of the chain may be null, and then there are no icons.
IItemIcons* ControlDrawing::Icons() const {
    const CMainspring::Bindings& services = coordinator_.Services();
    IContainerManager* item_system = services.items ? services.items->GetItemSystem() : nullptr;
    return item_system ? item_system->GetItemIcons() : nullptr;
}

// Null when the icon system is absent, so callers test the picture alone. DrawTeamMember passes 1
// as the flag for the grey form.
IImage* ControlDrawing::Icon(int32_t kind, int32_t id, int32_t flag) const {
    IItemIcons* icons = Icons();
    return icons ? icons->GetIconImage(kind, id, flag) : nullptr;
}

// Looked up again at each call, because the current actor can change between two drawings.
IActor* ControlDrawing::Target() {
    IActorMgr* actors = coordinator_.Actors();
    return actors ? actors->FindActorById(actors->GetCurrentActorId()) : nullptr;
}

int ControlDrawing::DrawPlayerBadge(const Rect& rect) {
    const CMainspring::Bindings& services = coordinator_.Services();
    IActor* player = coordinator_.LocalPlayer();
    if (!player || !player->GetSceneObject()) return kHandled;
    if (!services.display) return 0;
    // Comes before the badge and the readiness are read, so that both reflect the updated state.
    player->UpdateState();
    const int32_t badge = player->GetBadgeId();
    if (badge <= 0) return 0;
    if (IImage* icon = Icon(kPlayerIcons, badge, player->IsReady() ? 0 : 1)) {
        // Puts the icon's lower right corner on the control's. In a control at (100, 50) of 40 by
        // 40, an icon of 16 by 16 is drawn at (124, 74).
        icon->Draw(rect.Origin() + Point{rect.width, rect.height} + Point{-icon->GetWidth(), -icon->GetHeight()});
    }
    return 0;
}

void ControlDrawing::DrawTeamMember(const Rect& rect, IUiControl* control) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!services.display) return;
    ISecondNestedService* social = FindNested(coordinator_.Registry(), keys::kSocial);
    IMemberManager* team = social ? social->GetMemberManager() : nullptr;
    IActor* player = coordinator_.LocalPlayer();
    // The control is tied to its member by name: the name bound to it is looked up in the team.
    IMember* member = team && control ? team->FindMember(control->GetBoundName()) : nullptr;
    IMember* self = team && player ? team->FindMember(player->GetName()) : nullptr;
    // These values stand when the member or the player is not found in the team, so icon 0 is then
    // asked for in its normal form.
    int32_t icon_id = 0;
    bool grey = false;
    if (member && self) {
        const MemberRecord theirs{member->GetRecord()};
        const MemberRecord ours{self->GetRecord()};
        icon_id = theirs.IconId();
        const Point there = member->GetPosition();
        // The differences of the two positions are taken in 64 bits, so that coordinates far apart
        // cannot overflow before they are compared.
        const Point here = self->GetPosition();
        // A member elsewhere, away from the player or out of the game shows grey.
        grey = !theirs.IsWhere(ours) || std::abs(int64_t{there.x} - here.x) > kNearbyWidth ||
               std::abs(int64_t{there.y} - here.y) > kNearbyHeight || !member->IsActive() ||
               member->GetState() == kMemberAway;
    }
    if (IImage* icon = Icon(kTeamIcons, icon_id, grey ? 1 : 0)) {
        // As with the player's badge, the icon sits in the lower right corner, but 5 higher.
        icon->Draw(rect.Origin() + Point{rect.width, rect.height} + Point{-icon->GetWidth(), -icon->GetHeight() - 5});
    }
}

// Chooses by the target's kind: an icon for kinds 3, 4 and 5, a badge for players who have one,
// and the actor's own figure for whatever is left.
int ControlDrawing::DrawTargetPortrait(const Rect& rect) {
    IActor* target = Target();
    if (!target) return 0;
    const int32_t kind = target->GetActorKind();
    const int32_t badge = target->GetBadgeId();
    // Kinds 3 and 4 share one icon set, while kind 5 has a separate set for special actors.
    if (kind == 4 || kind == 3) {
        DrawCentred(Icon(kNpcIcons, target->GetIconId(0), 0), rect, kPortraitOffset);
    } else if (kind == 5) {
        DrawCentred(Icon(target->IsSpecial() ? kSpecialMonsterIcons : kMonsterIcons, target->GetIconId(0), 0), rect,
                    kPortraitOffset);
    } else if (target == coordinator_.LocalPlayer() && badge > 0) {
        // Tested before kind 2, so that a player who targets himself gets the icon from the player
        // set and not from the set for other players.
        DrawCentred(Icon(kPlayerIcons, badge, 0), rect, kPortraitOffset);
    } else if (kind == 2 && badge > 0) {
        return DrawOtherPlayerPortrait(rect, *target, badge);
    } else {
        // Here a kind 2 actor has no badge. That is logged, and the figure is drawn in place of
        // the portrait.
        if (kind == 2) ReportMissingBadge(*target, badge);
        DrawActorModel(rect, *target);
    }
    return 0;
}

// Expects a badge above 0, which the caller has tested. In an active area the icon that the area
// assigns replaces the badge, and the team is not touched.
int ControlDrawing::DrawOtherPlayerPortrait(const Rect& rect, IActor& target, int32_t badge) {
    IAreaService* area = Find(coordinator_.Registry(), keys::kAreaService);
    if (area && area->IsActive()) {
        IItemIcons* icons = Icons();
        IImage* icon = icons ? icons->GetIconImageAlt(kSpecialMonsterIcons, area->GetActorIcon(&target), 0) : nullptr;
        // No badge is drawn instead when the area's icon is missing.
        if (!icon) return kHandled;
        DrawCentred(icon, rect, kPortraitOffset);
        return 0;
    }
    ISecondNestedService* social = FindNested(coordinator_.Registry(), keys::kSocial);
    IMemberManager* team = social ? social->GetMemberManager() : nullptr;
    if (team && team->IsReady()) team->Touch(target.GetName());
    DrawCentred(Icon(kOtherPlayerIcons, badge, 0), rect, kPortraitOffset);
    return 0;
}

void ControlDrawing::ReportMissingBadge(IActor& target, int32_t badge) {
    // The portrait is drawn again and again, so a target is logged once until another one without
    // a badge comes. Targets A, A, B, A give three lines.
    if (target.GetGuid() == last_portrait_guid_) return;
    last_portrait_guid_ = target.GetGuid();
    WriteSystemLog(coordinator_.Kernel(), LogLevel::kTrace, SourceLine(kSourceFile, kMissingBadgeLogLine),
                   Format("目标角色图标错误_绘制：gid=%lld, head=%d"_hidden.View(),
                          static_cast<int64_t>(target.GetGuid()), badge));
}

// Draws the first frame of the actor's sequence, scaled evenly to fit the control and centred in
// it. It draws nothing when the figure, the sequence, the display or a usable frame is missing.
void ControlDrawing::DrawActorModel(const Rect& rect, IActor& actor) {
    const CMainspring::Bindings& services = coordinator_.Services();
    ISceneObject* figure = actor.GetSceneObject();
    ISequence* sequence = figure ? figure->GetSequence(1, 0) : nullptr;
    if (!sequence || !sequence->Update(ISequence::kNow) || !services.display) return;
    const SequenceFrame* frame = sequence->GetFrame(0, 0);
    // The sizes are divisors below, so a frame without width or height has to stop here.
    if (!frame || frame->width <= 0 || frame->height <= 0) return;
    const auto width = static_cast<float>(frame->width);
    const auto height = static_cast<float>(frame->height);
    // The smaller ratio keeps the whole frame inside. A frame of 50 by 60 in a control of 100 by
    // 60 has ratios 2 and 1, so it is drawn at scale 1 with margins of 25 and 0.
    const float scale = std::min(static_cast<float>(rect.width) / width, static_cast<float>(rect.height) / height);
    // The margins are worked out in float and held to what a coordinate can take: a negative side gives a negative
    // scale, and the other margin then reaches past the range.
    const auto margin = [&](int32_t side, float drawn) {
        return Saturate<int32_t>(static_cast<double>((static_cast<float>(side) - scale * drawn) * 0.5F));
    };
    const Point at = rect.Origin() + Point{margin(rect.width, width), margin(rect.height, height)};
    services.display->SetScale(scale, scale);
    services.display->DrawFrame(at, frame->image, DrawMode::kScaled, colors::kWhite);
    // The scale belongs to the display and not to this one drawing, so it is put back for whatever
    // is drawn next.
    services.display->SetScale(1, 1);
}

const std::string& ControlDrawing::MapName() {
    const CMainspring::Bindings& services = coordinator_.Services();
    // The name is asked for when the entered map's id differs from the last one seen, not at each
    // drawing.
    if (map_name_for_ != coordinator_.GetEnteredMapId()) {
        map_name_for_ = coordinator_.GetEnteredMapId();
        if (services.map_names) map_name_ = TextOrEmpty(services.map_names->GetMapName(coordinator_.GetEnteredMapId()));
    }
    return map_name_;
}

int ControlDrawing::DrawLocation(const Rect& rect) {
    const CMainspring::Bindings& services = coordinator_.Services();
    IActor* player = coordinator_.LocalPlayer();
    if (!player) return kHandled;
    ISceneObject* figure = player->GetSceneObject();
    IAreaService* area = Find(coordinator_.Registry(), keys::kAreaService);
    ITerritory* territory = Find(coordinator_.Registry(), keys::kMyTerritory);
    if (!figure || !area || !territory || !services.display) return 0;
    // The text shows hundredths of the scene position: 12345 becomes 123, as the division drops
    // the rest.
    const Point place{figure->GetPosition().x / 100, figure->GetPosition().y / 100};
    enum class Where { kMap, kOwnTerritory, kMarkedTerritory };
    Where where = Where::kMap;
    std::string text;
    // Here the map's name is shown without coordinates, and this goes before the territory test.
    if (area->IsActive() && area->GetMode() != 1) {
        text = Format(kRegionFormat.View(), MapName());
    } else if (territory->IsInside()) {
        text = Format(kPlaceFormat.View(), TextOrEmpty(territory->GetName()), place.x, place.y);
        where = territory->IsMarked() ? Where::kMarkedTerritory : Where::kOwnTerritory;
    } else {
        text = Format(kPlaceFormat.View(), MapName(), place.x, place.y);
    }
    const int32_t standing = player->GetProperty(2);
    // The colour from the player's property is a default. The two territory cases below override
    // it, so a player with standing 19 is shown in red, not blue, inside an unmarked territory.
    Color color = standing == 3 ? kGreen : standing == 19 ? kBlue : colors::kWhite;
    if (where == Where::kOwnTerritory) color = kRedText;
    if (where == Where::kMarkedTerritory) color = kGreen;
    const Point at = rect.Origin() + Point{-2, 1};
    services.display->DrawText({at.x, at.y, rect.width, rect.height},
                               std::string(CutText(text, kMaxLocationLength)).c_str(),
                               {.size = 12, .color = color, .align = TextAlign::kCenter});
    return 0;
}

void ControlDrawing::DrawTargetOfTarget(const Rect& rect) {
    IActor* target = Target();
    IActorMgr* actors = coordinator_.Actors();
    // Property 11 of the target is used as the id of the actor that it targets in turn. Without a
    // target or a match nothing is drawn.
    IActor* other = target && actors ? actors->FindActorById(target->GetProperty(11)) : nullptr;
    if (!other) return;
    constexpr Point kOffset{5, 10};
    const int32_t kind = other->GetActorKind();
    if (kind == 4 || kind == 3) {
        DrawCentred(Icon(kSmallNpcIcons, other->GetIconId(0), 0), rect, kOffset);
    } else if (kind == 5) {
        IImage* icon = Icon(other->IsSpecial() ? kSpecialMonsterIcons : kMonsterIcons, other->GetIconId(0), 0);
        if (!icon || icon->GetWidth() <= 0 || icon->GetHeight() <= 0) return;
        // Each axis has its own factor, so the icon takes the control's size even if its
        // proportions change. An icon of 64 by 32 in a control of 32 by 32 gets 0.5 and 1. The
        // test above keeps both divisors above 0.
        icon->SetScale(static_cast<float>(rect.width) / static_cast<float>(icon->GetWidth()),
                       static_cast<float>(rect.height) / static_cast<float>(icon->GetHeight()));
        DrawCentred(icon, rect, {19, 24});
        // The scale was set on the image itself and must not stay there for its next use.
        icon->ResetScale(1.0F);
    } else if ((kind == 1 || kind == 2) && other->GetBadgeId() > 0) {
        DrawCentred(Icon(kTeamIcons, other->GetBadgeId(), 0), rect, kOffset);
    }
}

// Borrows the player's own scene object: moves it into the control, draws it and puts it back.
// Position and rotation are saved first because the world uses the same object. A return added
// between the move and the restoring lines would leave the player displaced.
int ControlDrawing::DrawPlayerPreview(const Rect& rect) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (ClientState(coordinator_.Kernel()) != states::kInGame) return kHandled;
    IActor* player = coordinator_.LocalPlayer();
    if (!player) return kHandled;
    ISceneObject* figure = player->GetSceneObject();
    if (!figure) return 0;
    const Point saved_position = figure->GetPosition();
    const float saved_rotation = figure->GetRotation();
    figure->SetNormalMode(false);
    // The figure stands at the middle of the lower edge: in a control at (200, 100) of 120 by 160,
    // that is (260, 260).
    figure->SetPosition(rect.Origin() + Point{rect.width / 2, rect.height});
    figure->SetRotation(static_cast<float>(CMainspring::PreviewAngle()));
    if (IImage* ring = services.avatars ? services.avatars->GetRingImage() : nullptr) {
        // The ring's corner lies 27 to the left of the figure's point and 27 above it, so in the
        // same control it is drawn at (233, 233).
        ring->Draw(rect.Origin() + Point{rect.width / 2 - 27, 0} + Point{0, rect.height} + Point{0, -27});
    }
    const int32_t frames = figure->HasAnimation(7) ? figure->GetFrameSet() : 0;
    const uint32_t now = platform::TickCount();
    // The animation's clock starts with the first preview drawn and is kept between calls.
    if (!preview_start_) preview_start_ = now;
    const int32_t elapsed = platform::TicksBetween(*preview_start_, now);
    if (elapsed >= 0) {
        int32_t frame = Pose::kNoFrame;
        if (ISequence* sequence = figure->GetSequence(frames, 0)) {
            sequence->Prepare();
            const std::optional<int32_t> due = DueFrame(*sequence, elapsed);
            // When the animation has run through, the clock starts again and this drawing shows
            // frame 0, which makes the preview loop.
            if (!due) preview_start_ = now;
            frame = due.value_or(0);
        }
        figure->DrawFrame(
            {.action = frames, .frame = frame, .degrees = static_cast<float>(CMainspring::PreviewAngle())});
    }
    figure->SetPosition(saved_position);
    figure->SetRotation(saved_rotation);
    // The mode is not saved beforehand, so the figure leaves in normal mode whatever it had on
    // entry.
    figure->SetNormalMode(true);
    return 0;
}

void ControlDrawing::DrawSoundLevel(const Rect& rect, bool first_group) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (!services.display || !coordinator_.Banner() || !coordinator_.Settings()) return;
    const SettingValues& values = coordinator_.Settings()->Values();
    const int32_t level = first_group ? values.sound1_level : values.sound2_level;
    // The level is a percentage of the width: level 75 in a control 200 wide shows the left 150 of
    // the banner. The product is taken in 64 bits so that it cannot overflow before the division.
    services.display->PushClip({rect.x, rect.y, static_cast<int32_t>(int64_t{rect.width} * level / 100), rect.height});
    coordinator_.Banner()->Draw(rect.Origin());
    // Has to match the PushClip above, or later drawing would stay cut to this bar.
    services.display->PopClip();
}

int ControlDrawing::OnSaveUiRecord(lua_State& state, IUiControl* control) {
    IScriptTable* table = Find(coordinator_.Registry(), keys::kScriptTable);
    LuaCall call(&state);
    // Pushed before the checks, so the script finds a table even when there is no record to save.
    // The table then has neither field.
    call.PushNewTable();
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record || !table) return 0;
    table->SetIntField(&state, kFlagName.c_str(), record->Flag() ? 1 : 0);
    table->SetIntField(&state, kValueName.c_str(), record->Value());
    return 0;
}

int ControlDrawing::OnLoadUiRecordFromLua(lua_State& state, IUiControl* control) {
    IScriptTable* table = Find(coordinator_.Registry(), keys::kScriptTable);
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record || !table) return 0;
    // Takes back the two fields that OnSaveUiRecord writes. Anything other than 0 counts as a set
    // flag and is stored as 1.
    record->SetFlag(table->GetIntField(&state, kFlagName.c_str()) != 0);
    record->SetValue(table->GetIntField(&state, kValueName.c_str()));
    return 0;
}

int ControlDrawing::OnLoadUiRecordFromVariant(const support::CVar& variables, IUiControl* control) {
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record) return 0;
    // Each variable is applied on its own, so one that is absent leaves the record's present value
    // as it was.
    if (const support::CVar* flag = variables.Find(kFlagName.View())) record->SetFlag(flag->GetInt() != 0);
    if (const support::CVar* value = variables.Find(kValueName.View())) record->SetValue(value->GetInt());
    return 0;
}

// Fills the tooltip of the network status control and returns kHandled. For another control, or
// without a player or a sender, it returns 0 and leaves the text untouched.
int ControlDrawing::OnNetStatusTooltip(TipRequest& request) {
    const CMainspring::Bindings& services = coordinator_.Services();
    if (static_cast<int32_t>(request.cell.container) != kNetStatusControl) return 0;
    if (!coordinator_.LocalPlayer() || !services.sender) return 0;
    const int32_t fps = services.device ? services.device->GetFrameRate() : 0;
    const int32_t rtt = coordinator_.GetRoundTripTime();
    std::string zone(TextOrEmpty(services.sender->GetCurZoneKey()));
    // Semicolons in the zone key become spaces in the shown text.
    std::replace(zone.begin(), zone.end(), ';', ' ');
    const char* fps_color = fps >= 30   ? attribute_colors::kBetter
                            : fps >= 20 ? attribute_colors::kMiddle
                                        : attribute_colors::kWorse;
    // The colour is judged by the whole round trip, while the text shows half of it: a round trip
    // of 350 is shown as 175 in the middle colour.
    const char* rtt_color = rtt >= 500   ? attribute_colors::kWorse
                            : rtt >= 200 ? attribute_colors::kMiddle
                                         : attribute_colors::kBetter;
    std::string text(CutText(Format(kTooltipFormat.View(), zone, rtt_color, rtt / 2, fps_color, fps), 255));
    if (const int account = services.sender->GetDebugOverrideValue(); account != 0) {
        // The finished text becomes the first part of the longer one, which is built when the
        // account number is not 0.
        text = Format(kTesterTooltipFormat.View(), text, static_cast<uint32_t>(account), 1152);
    }
    // The copy is bounded by the buffer's size, which matters for the longer text, as that is not
    // cut beforehand.
    CopyText(std::span(request.text, kTooltipSize), text);
    return kHandled;
}

}  // namespace orvandel::game
