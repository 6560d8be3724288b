// What the coordinator draws into the UI's controls, the small record that the UI keeps with some of them, and the
// tooltip of the network status.

#include <algorithm>
#include <string>

#include "framework/format.h"
#include "framework/images.h"
#include "game/coordinator/mainspring.h"
#include "game/coordinator/verification_question.h"
#include "game/settings/system_settings.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/display_device.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/script_table.h"
#include "sdk/client/sequence.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/login_mgr.h"
#include "support/variant/variant.h"

namespace orvandel::game {
namespace {

// The tooltip hook is registered for cells in general; this container id is how OnNetStatusTooltip
// picks out its own.
constexpr int32_t kNetStatusControl = 1002;
constexpr size_t kTooltipSize = 256;
// Room for the value in bytes 16 to 19 and the flag in byte 20, the only bytes that UiRecord
// touches.
constexpr size_t kUiRecordSize = 24;

// Saving and both ways of loading use these two names, so they must stay the same for a saved
// record to load again.
constexpr HiddenText kFlagName = "bFlag"_hidden;
constexpr HiddenText kValueName = "nValue"_hidden;
// The first placeholder takes the whole finished text of kTooltipFormat, to which this adds its
// two lines.
constexpr HiddenText kTesterTooltipFormat = "%s\n内网登录号：/C34%u/C00(仅内网可见)\n协议号：%d(内)"_hidden;
constexpr HiddenText kTooltipFormat = "区服：%s\n延迟：%s%d/C00 毫秒\n帧率：%s%d/C00"_hidden;

// The colours in which the scripts show a better, a worse and a middling value.
constexpr const char* kColorBetter = "/C02";
constexpr const char* kColorWorse = "/C01";
constexpr const char* kColorMiddle = "/C04";

/// When the player's preview began its animation, for the life of the library.
uint32_t preview_start_tick = 0;
// A flag of its own, because 0 is also a possible tick count and so cannot mean "not started".
bool preview_started = false;

/// The flag and the value that the UI keeps with a control, in the control's own record.
struct UiRecord {
    // Gives a view into the control's own data, not a copy: the setters write straight into the
    // control. That is why they can be const, and why the result should be used at once and not
    // kept.
    static std::optional<UiRecord> Of(IUiControl* control) {
        DrawRecord* record = control ? control->QueryDrawRecord() : nullptr;
        // Other kinds of control keep other data in their records, so the offsets below hold for
        // this kind alone.
        if (!record || record->kind != DrawKind::kFlagAndValue) return std::nullopt;
        // Even a caller that just reads may enlarge the data here, as the fields lie at offsets 16
        // and 20.
        const WritableBytes data = GrowDrawData(*record, kUiRecordSize);
        if (data.empty()) return std::nullopt;
        return UiRecord{data};
    }

    int32_t Value() const { return data.I32(16); }
    bool Flag() const { return data.U8(20) != 0; }
    void SetValue(int32_t value) const { data.Set32(16, value); }
    void SetFlag(bool flag) const { data.Set8(20, flag ? 1 : 0); }

    WritableBytes data;
};

/// The frame of an animation that is due `elapsed` milliseconds after its start, or none when it has run through.
std::optional<int32_t> DueFrame(ISequence& sequence, int64_t elapsed) {
    int64_t sum = 0;
    for (int32_t frame = 0; frame < sequence.GetFrameCount(); ++frame) {
        sum += sequence.GetFrameDuration(frame);
        // A frame ends at the very millisecond its time is used up. With durations 100, 100 and
        // 50, elapsed 99 gives frame 0, 100 gives frame 1, 249 gives frame 2 and 250 gives none. A
        // sequence without frames gives none at once.
        if (sum > elapsed) return frame;
    }
    return std::nullopt;
}

}  // namespace

void CMainspring::RegisterHooks() {
    static constexpr DrawKind kDrawnControls[] = {
        DrawKind::kWorldOverlay,     DrawKind::kTeamMember,     DrawKind::kPlayerBadge,
        DrawKind::kTargetOfTarget,   DrawKind::kTargetPortrait, DrawKind::kTargetModel,
        DrawKind::kLocationText,     DrawKind::kPlayerPreview,  DrawKind::kBlank,
        DrawKind::kSoundGroup1Bar,   DrawKind::kSoundGroup2Bar, DrawKind::kQuestion,
        DrawKind::kQuestionTimeLeft,
    };
    std::vector<HookEntry> hooks;
    for (const DrawKind kind : kDrawnControls) {
        // Each kind gets an entry of its own, narrowed by Only, so OnDrawControl is called for the
        // listed kinds and a new kind needs a line above as well as a case there.
        hooks.push_back(Hook<&CMainspring::OnDrawControl>(HookId::kWindowMessage).Only(kind));
    }
    hooks.push_back(Hook<&CMainspring::OnAwardNameCell>(HookId::kCellDraw).Only(kAwardListContainer));
    // The record hooks are not narrowed to a kind; UiRecord::Of turns away the controls that are
    // not theirs.
    hooks.push_back(Hook<&CMainspring::OnSaveUiRecord>(HookId::kDrawRecordToLua));
    hooks.push_back(Hook<&CMainspring::OnLoadUiRecordFromLua>(HookId::kDrawRecordFromLua));
    hooks.push_back(Hook<&CMainspring::OnLoadUiRecordFromVariant>(HookId::kDrawRecordFromVariant));
    hooks.push_back(Hook<&CMainspring::OnNetStatusTooltip>(HookId::kCellTooltip));
    // The namespace is needed, since the plain name would find this method, which takes no
    // arguments.
    orvandel::RegisterHooks(services_.ui.script_host, GetId(), hooks);
}

int CMainspring::OnDrawControl(const DrawRecord& record, IUiControl* control) {
    // Runs for every registered kind, including those that the switch leaves without any drawing
    // of their own.
    const Rect rect = BeginControlDrawing(control);
    switch (record.kind) {
        case DrawKind::kPlayerPreview: return DrawPlayerPreview(rect);
        case DrawKind::kSoundGroup1Bar:
        case DrawKind::kSoundGroup2Bar: DrawSoundLevel(rect, record.kind == DrawKind::kSoundGroup1Bar); return 0;
        case DrawKind::kQuestion:
            if (question_) question_->DrawQuestion(rect);
            return 0;
        case DrawKind::kQuestionTimeLeft:
            if (question_) question_->DrawTimeLeft(rect);
            return 0;
        default: return 0;
    }
}

int CMainspring::DrawPlayerPreview(const Rect& rect) {
    if (ClientState(Kernel()) != states::kInGame) return kHandled;
    IActor* player = LocalPlayer();
    if (!player) return kHandled;
    ISceneObject* figure = player->GetSceneObject();
    if (!figure) return 0;
    // The preview borrows the player's own scene object, so its place and rotation must be put
    // back afterwards. Do not return between here and the end of the method, or the player would
    // be left standing at the control's coordinates.
    const Point saved_position = figure->GetPosition();
    const float saved_rotation = figure->GetRotation();
    figure->SetNormalMode(false);
    // The bottom centre of the control: a rect at (100, 50) of 200 by 300 gives (200, 350). The
    // ring is placed from the same point, at (173, 323), and drawn first so that the figure covers
    // it.
    figure->SetPosition({rect.x + rect.width / 2, rect.y + rect.height});
    figure->SetRotation(static_cast<float>(PreviewAngle()));
    if (IImage* ring = services_.avatars ? services_.avatars->GetRingImage() : nullptr) {
        ring->Draw({rect.x + rect.width / 2 - 27, rect.y + rect.height - 27});
    }
    const int32_t frames = figure->HasAnimation(7) ? figure->GetFrameSet() : 0;
    const uint32_t now = platform::TickCount();
    if (!preview_started) {
        preview_started = true;
        preview_start_tick = now;
    }
    // A negative difference skips the drawing of the figure for this pass, but the restoring below
    // still takes place.
    const int32_t elapsed = platform::TicksBetween(preview_start_tick, now);
    if (elapsed >= 0) {
        int32_t frame = Pose::kNoFrame;
        if (ISequence* sequence = figure->GetSequence(frames, 0)) {
            sequence->Prepare();
            const std::optional<int32_t> due = DueFrame(*sequence, elapsed);
            // The animation has run through, so it begins again with frame 0 now. The overshoot is
            // dropped: at 260 ms into a 250 ms sequence it restarts at 0, not at 10.
            if (!due) preview_start_tick = now;
            frame = due.value_or(0);
        }
        figure->DrawFrame({.action = frames, .frame = frame, .degrees = static_cast<float>(PreviewAngle())});
    }
    figure->SetPosition(saved_position);
    figure->SetRotation(saved_rotation);
    figure->SetNormalMode(true);
    return 0;
}

void CMainspring::DrawSoundLevel(const Rect& rect, bool first_group) {
    if (!services_.display || !banner_ || !settings_) return;
    const SettingValues& values = settings_->Values();
    const int32_t level = first_group ? values.sound1_level : values.sound2_level;
    // The level works as a percentage: a width of 120 at level 50 leaves 60 visible. The picture
    // is drawn at its full size and cut off by the clip, not squeezed. The product is taken in 64
    // bits so that a large width cannot overflow it.
    services_.display->PushClip({rect.x, rect.y, static_cast<int32_t>(int64_t{rect.width} * level / 100), rect.height});
    banner_->Draw(rect.Origin());
    // Must match the PushClip above, or later drawing would stay clipped to this bar.
    services_.display->PopClip();
}

int CMainspring::OnSaveUiRecord(lua_State& state, IUiControl* control) {
    IScriptTable* table = Find(Registry(), keys::kScriptTable);
    LuaCall call(&state);
    // Pushed before the checks, so a control without a record still leaves an empty table on the
    // stack.
    call.PushNewTable();
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record || !table) return 0;
    table->SetIntField(&state, kFlagName.c_str(), record->Flag() ? 1 : 0);
    table->SetIntField(&state, kValueName.c_str(), record->Value());
    return 0;
}

int CMainspring::OnLoadUiRecordFromLua(lua_State& state, IUiControl* control) {
    IScriptTable* table = Find(Registry(), keys::kScriptTable);
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record || !table) return 0;
    record->SetFlag(table->GetIntField(&state, kFlagName.c_str()) != 0);
    record->SetValue(table->GetIntField(&state, kValueName.c_str()));
    return 0;
}

int CMainspring::OnLoadUiRecordFromVariant(const support::CVar& variables, IUiControl* control) {
    const std::optional<UiRecord> record = UiRecord::Of(control);
    if (!record) return 0;
    // A name that is absent from the variables leaves the control's present flag or value
    // unchanged.
    if (const support::CVar* flag = variables.Find(kFlagName.View())) record->SetFlag(flag->GetInt() != 0);
    if (const support::CVar* value = variables.Find(kValueName.View())) record->SetValue(value->GetInt());
    return 0;
}

int CMainspring::OnNetStatusTooltip(TipRequest& request) {
    // Returning 0 here and below leaves the request untouched; kHandled is returned only once the
    // text has been filled in.
    if (static_cast<int32_t>(request.cell.container) != kNetStatusControl) return 0;
    if (!LocalPlayer() || !services_.sender) return 0;
    const int32_t fps = services_.device ? services_.device->GetFrameRate() : 0;
    const int32_t rtt = GetRoundTripTime();
    std::string zone(TextOrEmpty(services_.sender->GetCurZoneKey()));
    std::replace(zone.begin(), zone.end(), ';', ' ');
    // From 30 frames the colour is the better one, from 20 to 29 the middle one, below that the
    // worse one. Without a device the rate counts as 0 and shows as worse.
    const char* fps_color = fps >= 30 ? kColorBetter : fps >= 20 ? kColorMiddle : kColorWorse;
    // The colour is judged by the full round trip, while the text shows half of it: 300 ms gets
    // the middle colour and reads 150.
    const char* rtt_color = rtt >= 500 ? kColorWorse : rtt >= 200 ? kColorMiddle : kColorBetter;
    // Cut to 255 so that a terminator still fits into kTooltipSize.
    std::string text(CutText(Format(kTooltipFormat.View(), zone, rtt_color, rtt / 2, fps_color, fps), 255));
    if (const int account = services_.sender->GetDebugOverrideValue(); account != 0) {
        text = Format(kTesterTooltipFormat.View(), text, static_cast<uint32_t>(account), 1152);
    }
    // The longer text made for a non-zero account is not cut beforehand, so the span's length is
    // its limit here. The text field of the request must therefore offer at least kTooltipSize
    // bytes.
    CopyText(std::span(request.text, kTooltipSize), text);
    return kHandled;
}

}  // namespace orvandel::game
