/*
 * Ties the coordinator to the other modules, then runs its periodic work on the server connection.
 * OnAllModulesCreated fills services_ first, because hooks, script functions and the owned objects
 * all draw on it; OnShutdown takes the hooks off and destroys those objects. Between the two,
 * Update drives the timers for keep-alive, probe and statistics, while the handlers in the event
 * map take the server's replies and reset or feed the same counters. A bound module may be null,
 * as may settings, credits and question before start-up and after shutdown, so methods test these
 * pointers before use.
 */
#include "game/coordinator/mainspring.h"

#include "framework/numbers.h"
#include "framework/sending.h"
#include "game/coordinator/credit_roll.h"
#include "game/coordinator/question/verification_question.h"
#include "game/settings/system_settings.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/display_device.h"
#include "sdk/client/effects.h"
#include "sdk/client/game_partners.h"
#include "sdk/client/info_system.h"
#include "sdk/client/input_state.h"
#include "sdk/client/net_monitor.h"
#include "sdk/client/network.h"
#include "sdk/client/npc_system.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/script_table.h"
#include "sdk/client/viewport.h"
#include "sdk/client/world_map.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

// Probe and keep-alive use one id for both directions: the message goes out under it and the event
// map listens for the reply under it. Statistics work likewise, with the server's settings coming
// in and the report going out.
constexpr MessageId kProbeMessage{100};
constexpr MessageId kKeepAliveMessage{104};
constexpr MessageId kStatisticsMessage{113};

constexpr EventId kIgnoredPlayerCreated{4100, 2};
constexpr EventId kAnswered2{3500, 2};
constexpr EventId kAnswered3{3500, 3};
constexpr EventId kAnswered4{3500, 4};
constexpr EventId kSoundAnswer{4200, 19};
constexpr EventId kDisplayModeSwitched{2, 201};
constexpr MessageId kLinkMessage{44};
constexpr const char* kNestedRegistry = "Cohort";

// Unsigned, so Update casts it before comparing it with the signed result of TicksBetween.
constexpr uint32_t kSettleMs = 5000;
constexpr uint32_t kKeepAlivePeriodMs = 30000;
// Measured on the same counter as the watchdog period below and must stay smaller than it. The
// difference, 180000 - 120000 = 60000 ms, is the time that the server has to reply to a probe.
constexpr int32_t kProbeAfterMs = 120000;
constexpr int32_t kWatchdogPeriodMs = 180000;
// This many silent periods are only counted; the next one brings the message box. With 8, the
// ninth silent period is the first to warn.
constexpr int kProbesBeforeWarning = 8;
// Stands in for the window size while there are no settings, and for the screen size while there
// is no script host.
constexpr int32_t kDefaultWidth = 1024;
constexpr int32_t kDefaultHeight = 768;

constexpr HiddenText kLogChannel = "NetWatch"_hidden;

/// Watchdog periods that ended without a probe reply, for the life of the library: once it has warned, it warns again
/// at every silent period.
int unanswered_probes = 0;

/// The server's options reach as far as the flag of the detail option.
constexpr size_t kServerOptionSize = 165;

/// Which answer of the sound module comes next: the current levels, then the defaults, then none.
int sound_answer_stage = 1;

}  // namespace

// Binds events to methods of the coordinator or, with a member pointer in front, to methods of its
// panel and award desk. A lambda that returns kHandled claims its event without doing anything.
// The server message kActor carries other content too, so its handler passes on what it doesn't
// recognize.
EventMapDesc CMainspring::EventMap() {
    // Static, so that the rows outlive the call whose result is built from them.
    static constexpr EventMapEntry kRows[] = {
        On<&CMainspring::OnWorldEntered>(events::ServerMessage(MessageId{3})),
        On<&CMainspring::OnWorldEntryReplayed>(events::ServerMessage(MessageId{110})),
        On<&CMainspring::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CMainspring::OnShutdown>(events::kModuleShutdown),
        On<[] { return kHandled; }>(kAnswered2),
        On<&Ignore>(events::kPlayerMoved),
        On<&CMainspring::OnMapChanged>(events::ServerMessage(MessageId{19})),
        On<[] { return kHandled; }>(kAnswered3),
        On<[] { return kHandled; }>(kAnswered4),
        On<&CMainspring::OnProbeReply>(events::ServerMessage(kProbeMessage)),
        On<&CMainspring::OnKeyPressed>(events::kKeyPressed),
        On<&CMainspring::OnConnectionLost>(events::ServerMessage(MessageId{2703})),
        On<&CMainspring::OnConnectionRestored>(events::ServerMessage(MessageId{2708})),
        On<&CMainspring::OnSoundAnswer>(kSoundAnswer),
        On<&CMainspring::OnKeepAliveReply>(events::ServerMessage(kKeepAliveMessage)),
        On<&Ignore>(events::kAnyInput),
        On<&CMainspring::awards_, &AwardDesk::OnAwardList>(events::ServerMessage(MessageId{106})),
        On<&CMainspring::panel_, &CharacterPanel::Reload>(events::kEquipmentChanged),
        On<&CMainspring::OnQuestion>(events::ServerMessage(MessageId{111})),
        On<&CMainspring::OnStatisticsSettings>(events::ServerMessage(kStatisticsMessage)),
        On<&Ignore>(kIgnoredPlayerCreated),
        On<&CMainspring::awards_, &AwardDesk::OnLinkReply>(events::ServerMessage(kLinkMessage)),
        On<&CMainspring::OnServerOption>(events::ServerMessage(MessageId{124})),
        On<&CMainspring::OnDetailInfoOption>(events::ServerMessage(MessageId::kActor)),
        On<&CMainspring::OnDisplayModeChanged>(kDisplayModeSwitched),
    };
    return {kRows};
}

// Constructor and destructor are defined here because the header only forward-declares the
// settings, credits and question classes, and a unique_ptr needs the complete type to destroy its
// object.
CMainspring::CMainspring() = default;
CMainspring::~CMainspring() = default;

// Binds the services, registers hooks and script functions, then creates the owned objects. The
// order matters: registration goes through the bound script host, and the objects receive the
// coordinator, through which they can reach Services().
void CMainspring::OnAllModulesCreated() {
    IModuleRegistry* registry = Registry();
    IClientKernel* kernel = Kernel();
    // Reports a module that isn't found but carries on, leaving its pointer null. Start-up
    // therefore completes with gaps, and each use of a binding has to allow for null.
    const auto bind = [&](auto key) {
        auto* found = Find(registry, key);
        SoftAssert(kernel, found != nullptr, SourceLine(kSourceFile));
        return found;
    };
    services_.sender = bind(keys::kLoginMgr);
    services_.map_effect = bind(keys::kMapChangeEffect);
    services_.map_loader = bind(keys::kMapLoader);
    services_.viewport = bind(keys::kViewport);
    services_.device = bind(keys::kDisplayDevice);
    services_.nested = registry ? registry->FindContainer(kNestedRegistry) : nullptr;
    SoftAssert(kernel, services_.nested != nullptr, SourceLine(kSourceFile));
    services_.ui.script_host = bind(keys::kScriptHost);
    services_.display = bind(keys::kResourceModule);
    services_.ui.info = bind(keys::kInfoSystem);
    services_.tables = bind(keys::kResourceMgr);
    services_.effects = bind(keys::kEffectView);
    services_.items = bind(keys::kHaversack);
    // Found through FindNested and not Find, so the lambda doesn't fit and the check is written
    // out.
    services_.social = FindNested(registry, keys::kSocial);
    SoftAssert(kernel, services_.social != nullptr, SourceLine(kSourceFile));
    services_.actors = bind(keys::kActorMgr);
    services_.rules = bind(keys::kAttributeRules);
    services_.ui.remind = bind(keys::kRemindSystem);
    services_.sync = bind(keys::kSync);
    // Same key as services_.display, whose lookup has already reported a missing module, so this
    // one isn't checked again.
    services_.second_display = Find(registry, keys::kResourceModule);
    services_.avatars = bind(keys::kAvatarView);
    services_.status = bind(keys::kStatusService);
    services_.map_names = bind(keys::kMapNameTable);
    services_.npcs = bind(keys::kNpcSystem);
    services_.monitor = bind(keys::kNetMonitor);
    // The monitor gets the id that KeepAlive sends, so a change to the keep-alive message has to
    // reach both.
    if (services_.monitor) services_.monitor->SetPingMessage(kKeepAliveMessage);
    services_.family = bind(keys::kFamily);

    if (IStartupHook* hook = Find(registry, keys::kStartupHook)) {
        hook->Notify("Mainspring"_hidden.c_str());
    } else {
        SoftAssert(kernel, false, SourceLine(kSourceFile));
    }

    RegisterHooks();
    RegisterScriptFunctions();
    // Script names mapped to methods of the panel, the award desk and the coordinator. Stage and
    // RequestAwards are templates: the number in the script name picks the instance, and the
    // script doesn't pass it as an argument.
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CMainspring::panel_, &CharacterPanel::Stage<1>>("lua_Sys_AddAttrPoints1"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::Stage<2>>("lua_Sys_AddAttrPoints2"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::Stage<3>>("lua_Sys_AddAttrPoints3"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::Stage<4>>("lua_Sys_AddAttrPoints4"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnCommit>("lua_Sys_CommitAttrPoints"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::Reload>("lua_Sys_ResetAttrPoints"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnGetPendingPoints>("lua_Sys_GetPendingAttrPoints"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnGetPendingBonus>("lua_Sys_GetPendingAttrBonus"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnGetAttrColor>("lua_Sys_GetAttrColor"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnGetLevelTableValue>("lua_Sys_GetLevelTableValue"_hidden),
        Lua<&CMainspring::panel_, &CharacterPanel::OnGetPlayerTable>("lua_Sys_GetPlayerTable"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::RequestAwards<0>>("lua_Sys_RequestAwards0"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::RequestAwards<1>>("lua_Sys_RequestAwards1"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::RequestAwards<2>>("lua_Sys_RequestAwards2"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::OnAnswerAward>("lua_Sys_AnswerAward"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::OnDeclineAward>("lua_Sys_DeclineAward"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::OnAnswerAllAwards>("lua_Sys_AnswerAllAwards"_hidden),
        Lua<&CMainspring::awards_, &AwardDesk::OnClickedLink>("HaveClickedLink"_hidden),
        Lua<&CMainspring::OnGetRoleConfig>("lua_Sys_GetRoleConfig"_hidden),
        Lua<&CMainspring::OnSetRoleConfig>("lua_Sys_SetRoleConfig"_hidden),
    };
    RegisterLuaFunctions(services_.ui.script_host, GetId(), kFunctions);

    credits_ = std::make_unique<CCreditRoll>(*this);
    settings_ = std::make_unique<CSystemSettings>(*this);
    question_ = std::make_unique<CCheatingAuth>();
    // The question gets its services before its script functions are registered, so that no script
    // can call it without them.
    question_->SetServices({.script_host = services_.ui.script_host,
                            .script_table = Find(registry, keys::kScriptTable),
                            .display = services_.second_display,
                            .sender = services_.sender});
    if (services_.ui.script_host) question_->RegisterLua(GetId());
    settings_->Load();
    // Owned here and lent out as a raw pointer by Banner(), which returns null again after
    // OnShutdown.
    banner_ = CreateImage(services_.display, "res\\uires\\common\\banner.tga"_hidden);
}

// Routes the UI's drawing callbacks to drawing_ and awards_. OnDrawControl is hooked once per
// listed kind, so a new kind that it should draw must also be added to this list.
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
        hooks.push_back(
            Hook<&CMainspring::drawing_, &ControlDrawing::OnDrawControl>(HookId::kWindowMessage).Only(kind));
    }
    hooks.push_back(
        Hook<&CMainspring::awards_, &AwardDesk::OnAwardNameCell>(HookId::kCellDraw).Only(AwardDesk::kListContainer));
    // Unlike the hooks above, these four carry no Only filter, so they aren't limited to one kind
    // of control or one container.
    hooks.push_back(Hook<&CMainspring::drawing_, &ControlDrawing::OnSaveUiRecord>(HookId::kDrawRecordToLua));
    hooks.push_back(Hook<&CMainspring::drawing_, &ControlDrawing::OnLoadUiRecordFromLua>(HookId::kDrawRecordFromLua));
    hooks.push_back(
        Hook<&CMainspring::drawing_, &ControlDrawing::OnLoadUiRecordFromVariant>(HookId::kDrawRecordFromVariant));
    hooks.push_back(Hook<&CMainspring::drawing_, &ControlDrawing::OnNetStatusTooltip>(HookId::kCellTooltip));
    // The qualification is needed: inside the class, the bare name finds the member function
    // without parameters and hides the free one.
    orvandel::RegisterHooks(services_.ui.script_host, GetId(), hooks);
}

// Hooks come off first, since the drawing behind them can reach the settings, banner and question
// through the coordinator. Settings are saved before they are destroyed.
void CMainspring::OnShutdown() {
    if (IScriptHost* script_host = Find(Registry(), keys::kScriptHost)) script_host->UnregisterHooks(GetId());
    credits_.reset();
    if (settings_) settings_->Save();
    settings_.reset();
    banner_.reset();
    question_.reset();
}

// Runs the coordinator's periodic work; elapsed_ms is the time that the timers below add to their
// counters.
int CMainspring::Update(int32_t elapsed_ms) {
    // settle_done_ starts out true, so the wait runs only after it has been cleared and
    // settle_start_ set. Five seconds later the network monitor is switched on, once per wait.
    if (!settle_done_ &&
        platform::TicksBetween(settle_start_, platform::TickCount()) >= static_cast<int32_t>(kSettleMs)) {
        settle_done_ = true;
        if (INetMonitor* monitor = Find(Registry(), keys::kNetMonitor)) monitor->SetEnabled(true);
    }
    if (question_) question_->Tick(elapsed_ms);
    // The conditions are tested in this order so that the control is touched only in the game and
    // while the link is wanted lit. LinkLit is called only if setting the value succeeded;
    // otherwise the next update tries again.
    if (awards_.WantsLinkLit() && ClientState(Kernel()) == states::kInGame &&
        services_.ui.SetControlValue("UI.gameui.mapbar.sketchmap.buttonLink",
                                     MakeNumberValue(1.0, UiValueKind::kFlashing))) {
        awards_.LinkLit();
    }
    KeepAlive(elapsed_ms);
    ProbeAndWatch(elapsed_ms);
    if (credits_) credits_->OnFrame();
    SampleConnection(elapsed_ms);
    return 0;
}

// Sends a one-byte message once more than 30 seconds have gathered. The sum saturates, so a huge
// step can't wrap round to a small value and delay the message.
void CMainspring::KeepAlive(int32_t elapsed_ms) {
    keep_alive_elapsed_ = SaturatingSum(keep_alive_elapsed_, static_cast<uint32_t>(elapsed_ms));
    if (keep_alive_elapsed_ <= kKeepAlivePeriodMs) return;
    // Reset before the sender is tested, so without a sender the next attempt comes a full period
    // later, not at every update.
    keep_alive_elapsed_ = 0;
    if (!services_.sender) return;
    // Noted before sending, because OnKeepAliveReply subtracts it from the time of the reply.
    keep_alive_sent_at_ = Kernel() ? Kernel()->GetTime() : 0;
    SendToServer(services_.sender, kKeepAliveMessage, [](ByteWriter& body) { body.Put8(0); });
}

// One counter serves both the probe and the watchdog. At 120 seconds a probe goes out; a valid
// reply sets the counter to 0 in OnProbeReply, so reaching 180 seconds means that none came.
void CMainspring::ProbeAndWatch(int32_t elapsed_ms) {
    const int32_t before = probe_elapsed_;
    probe_elapsed_ = SaturatingSum(probe_elapsed_, elapsed_ms);
    IChannelLog* log = Kernel() ? Kernel()->GetChannelLog() : nullptr;
    // Comparing the values before and after the step sends one probe per period. For example,
    // 119990 + 16 = 120006 crosses the mark and sends; the next update starts at 120006 and
    // doesn't.
    if (before < kProbeAfterMs && probe_elapsed_ >= kProbeAfterMs) {
        ILoginMgr* sender = Find(Registry(), keys::kLoginMgr);
        SoftAssert(Kernel(), sender != nullptr, SourceLine(kSourceFile));
        if (!sender) return;
        SendToServer(sender, kProbeMessage, [](ByteWriter& body) { body.Put8(1); });
        if (log) log->Write(kLogChannel, "%s", "发送网络探测"_hidden.c_str());
        // Leaving here keeps the watchdog out of the update that probes. A single long step from
        // 100000 to 200000 ms thus sends the probe now and ends the period at the next update at
        // the earliest.
        return;
    }
    if (probe_elapsed_ < kWatchdogPeriodMs) return;
    // Starts the next period, whether this one is merely counted or leads to the warning.
    probe_elapsed_ = 0;
    if (unanswered_probes < kProbesBeforeWarning) {
        ++unanswered_probes;
        return;
    }
    if (log) log->Write(kLogChannel, "%s", "网络探测无应答"_hidden.c_str());
    services_.ui.ShowMessageBox({.text = "与服务器的连接似乎已经中断，请检查您的网络。"_hidden,
                                 .caption = "网络提示"_hidden,
                                 .style = BoxStyle{15}});
}

// The question object handles the message; a true result from it is turned into the login timeout
// event.
int CMainspring::OnQuestion(const HostEvent& event) {
    if (question_ && question_->OnQuestionMessage(event.Body())) SendEvent(events::kLoginTimedOut);
    return 0;
}

int CMainspring::OnProbeReply(const HostEvent& event) {
    const ByteView body = event.Body();
    // A reply without the server's value is no answer to the probe.
    if (!body.Holds(0, sizeof(int32_t))) return kHandled;
    // Puts the watchdog back to its start, so the next probe follows 120 seconds after this reply.
    probe_elapsed_ = 0;
    if (services_.sync) services_.sync->ApplyServerValue(body.I32(0));
    if (IChannelLog* log = Kernel() ? Kernel()->GetChannelLog() : nullptr) {
        log->Write(kLogChannel, "%s", "收到网络探测应答"_hidden.c_str());
    }
    return kHandled;
}

// Posts the time since the last keep-alive as the round trip: sent at 1000 and answered at 1080
// gives 80. The unsigned subtraction stays right when the clock wraps between the two. An empty
// reply measures nothing.
int CMainspring::OnKeepAliveReply(const HostEvent& event) {
    if (!event.Body().empty()) {
        const uint32_t round_trip = (Kernel() ? Kernel()->GetTime() : 0) - keep_alive_sent_at_;
        PostEvent(events::kRoundTripMeasured, static_cast<int32_t>(round_trip));
    }
    return kHandled;
}

// Takes the reporting interval in seconds and the latency threshold, 4 bytes each, and starts the
// counts afresh. Clear keeps these two values, so it can follow their assignment. A shorter body
// leaves everything as it was, and an interval of 0 turns sampling off.
int CMainspring::OnStatisticsSettings(const HostEvent& event) {
    const ByteView body = event.Body();
    if (body.Holds(0, 8)) {
        statistics_.report_interval_s = body.I32(0);
        statistics_.latency_threshold = body.I32(4);
        statistics_.Clear();
    }
    return kHandled;
}

// Takes a sample for each second gathered and reports once the interval is full. Latency is half
// the round trip. While frame rate or latency is 0, the update is skipped entirely, so that time
// counts towards neither the second nor the interval.
void CMainspring::SampleConnection(int32_t elapsed_ms) {
    Statistics& stats = statistics_;
    if (stats.report_interval_s == 0) return;
    const int32_t fps = services_.device ? services_.device->GetFrameRate() : 0;
    const int32_t latency = GetRoundTripTime() / 2;
    if (fps == 0 || latency == 0) return;
    stats.second_elapsed = SaturatingSum(stats.second_elapsed, elapsed_ms);
    if (stats.second_elapsed >= 1000) {
        // Subtracting keeps the remainder: 1016 ms leaves 16 for the next second. At most one
        // sample is taken per update, so a step of 3000 ms is worked off over several updates.
        stats.second_elapsed -= 1000;
        // Reporting comes before the new sample is added, so that sample opens the next interval.
        // Report clears the object that stats refers to, which is why the sample count is read
        // only afterwards.
        if (stats.total_elapsed / 1000 >= stats.report_interval_s) Report();
        const auto n = static_cast<float>(stats.samples);
        stats.latency_min = std::min(stats.latency_min, latency);
        stats.fps_min = std::min(stats.fps_min, fps);
        stats.latency_max = std::max(stats.latency_max, latency);
        stats.fps_max = std::max(stats.fps_max, fps);
        // Running average over n earlier samples, without storing them: with n = 2, an average of
        // 50 and a new value of 80, (2 * 50 + 80) / 3 = 60. The count must therefore be raised
        // only after both averages.
        stats.latency_average = (n * stats.latency_average + static_cast<float>(latency)) / (n + 1);
        stats.fps_average = (n * stats.fps_average + static_cast<float>(fps)) / (n + 1);
        if (latency >= stats.latency_threshold) ++stats.slow_samples;
        ++stats.samples;
    }
    stats.total_elapsed = SaturatingSum(stats.total_elapsed, elapsed_ms);
}

// Sends seven 32-bit values in a fixed order, frame rates first, then latencies and the number of
// slow samples. The averages lose their fraction, so 59.9 goes out as 59. Without a sender nothing
// is cleared, and the figures go on gathering.
void CMainspring::Report() {
    if (!services_.sender) return;
    const Statistics& stats = statistics_;
    SendToServer(services_.sender, kStatisticsMessage, [&](ByteWriter& body) {
        body.Put32(stats.fps_min)
            .Put32(static_cast<int32_t>(stats.fps_average))
            .Put32(stats.fps_max)
            .Put32(stats.latency_min)
            .Put32(static_cast<int32_t>(stats.latency_average))
            .Put32(stats.latency_max)
            .Put32(stats.slow_samples);
    });
    // Must come after the send, because the message is written from the same object.
    statistics_.Clear();
}

// Accepts two answers, the first as current levels and the second as defaults. Later answers,
// those with -1 as first parameter and those arriving without settings are passed on and don't
// advance the stage.
int CMainspring::OnSoundAnswer(const HostEvent& event) {
    if (sound_answer_stage >= 3 || event.p1.Int() == -1 || !settings_) return kPassOn;
    settings_->TakeSoundAnswer(sound_answer_stage == 1, event.p1.Int(), event.p2.Uint(), event.p3.Int(),
                               event.p4.Uint());
    ++sound_answer_stage;
    return kHandled;
}

void CMainspring::OnServerOption(const HostEvent& event) {
    const ByteView body = event.Body();
    // The size check covers the read of byte 164, the last of the 165 bytes. Messages whose first
    // three bytes don't match are ignored.
    if (!body.Holds(0, kServerOptionSize) || body.U16(0) != 0 || body.U8(2) != 5 || !settings_) return;
    settings_->SetServerOption(body.U8(164) == 1);
    SendToActors(EventId{3500, 127}, settings_->ServerOption() ? 1 : 0);
}

// Recognizes its own message by the first three bytes and passes on the rest, since other content
// arrives under the same id.
int CMainspring::OnDetailInfoOption(const HostEvent& event) {
    const ByteView body = event.Body();
    if (!body.Holds(0, 4) || body.U8(0) != 55 || (body.U8(1) != 1 && body.U8(1) != 2) || body.U8(2) != 1) {
        return kPassOn;
    }
    const int8_t allowed = body.I8(3);
    // The byte is inverted: 0 allows the details and 1 forbids them. With other values the message
    // still counts as handled, but the setting stays.
    if ((allowed == 0 || allowed == 1) && settings_) settings_->SetAllowDetailInfo(allowed == 0);
    return kHandled;
}

void CMainspring::SendToActors(EventId event, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
    if (!services_.actors || !settings_) return;
    SendToKernel(ModuleIdOf(services_.actors), event, p1, p2, p3, p4);
}

// A first argument that isn't text gives the script 0.
int CMainspring::OnGetRoleConfig(LuaCall& call) {
    if (!call.IsText(1)) return call.Return(0);
    return call.Return(role_config_.Get(call.Text(1)));
}

int CMainspring::OnSetRoleConfig(LuaCall& call) {
    if (call.IsText(1)) role_config_.Set(call.Text(1), call.Int(2));
    return 0;
}

int CMainspring::OnRestartCredits() {
    if (credits_) credits_->Restart();
    return 0;
}

int32_t CMainspring::GetRoleConfigValue(const char* name) {
    return role_config_.Get(TextOrEmpty(name));
}

// A null name is refused with false before the lookup.
bool CMainspring::SetRoleConfigValue(const char* name, int32_t value) {
    return name && role_config_.Set(name, value);
}

int32_t CMainspring::GetRoundTripTime() const {
    return services_.monitor ? services_.monitor->GetRoundTripTime() : 0;
}

// Fills the caller's array, width first, and returns that same pointer, so the caller keeps
// ownership.
int32_t* CMainspring::GetWindowSize(int32_t size[2]) const {
    const WindowSize window = settings_ ? settings_->GetWindowSize() : WindowSize{kDefaultWidth, kDefaultHeight};
    size[0] = window.width;
    size[1] = window.height;
    return size;
}

int32_t* CMainspring::GetScreenSize(int32_t size[2]) const {
    const Rect screen = services_.ui.script_host ? services_.ui.script_host->GetScreenRect()
                                                 : Rect{0, 0, kDefaultWidth, kDefaultHeight};
    size[0] = screen.width;
    size[1] = screen.height;
    return size;
}

// Estimates the server's current time by adding half the round trip, then rounds up to a whole
// second. A round trip of 300 ms adds 150000 microseconds; if Normalize leaves 101 seconds and
// 50000 microseconds, the result is 102. Without the sync module it is 0.
int64_t CMainspring::GetSyncTimeSeconds() const {
    if (!services_.sync) return 0;
    ServerTime time = services_.sync->GetTime(false);
    // The sum is formed in 64 bits and only then brought back to the field's 32, which avoids
    // signed overflow in the addition.
    time.microseconds = Wrap32(int64_t{time.microseconds} + int64_t{GetRoundTripTime() / 2} * 1000);
    services_.sync->Normalize(time);
    return time.microseconds > 0 ? int64_t{time.seconds} + 1 : time.seconds;
}

}  // namespace orvandel::game
