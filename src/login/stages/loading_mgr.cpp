#include "login/stages/loading_mgr.h"

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "login/messages.h"
#include "platform/clock.h"
#include "sdk/client/actors.h"
#include "sdk/client/coffer2.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/display_device.h"
#include "sdk/client/hook_records.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/scene.h"
#include "sdk/client/vfile.h"
#include "sdk/ids/client_states.h"

namespace orvandel::login {
namespace {

constexpr char kSource[] = "LoadingMgr";

/// The share of the bar that each stage of a loading fills, in percent.
constexpr std::array<int32_t, 5> kStageWeights = {0, 30, 20, 40, 10};
/// A map change loads only the map itself.
constexpr int kMapStage = 2;
/// The stage that loads what all maps share; the stage after it ends the loading.
constexpr int kSharedStage = 3;
constexpr int kLastStage = 4;
constexpr int kPastTheEnd = 5;
constexpr int32_t kFullBar = 100;

/// A map change has no stages: the bar fills in this time.
constexpr int32_t kTimedLoadingMs = 3000;
constexpr int32_t kMinuteMs = 60000;
constexpr int kLoadPumpSteps = 15;
/// Maps above this number are instances, which the UI announces.
constexpr int32_t kFirstInstanceMap = 10000;

constexpr TableId kTipTable{23};
constexpr size_t kTipOffset = 4;

constexpr HiddenText kZonePicture = "res\\uires\\loading\\zone%d.jpg"_hidden;
constexpr HiddenText kMapPicture = "res\\uires\\loading\\map%d.jpg"_hidden;
constexpr HiddenText kBarFill = "res\\uires\\loading\\bar_fill.tga"_hidden;
constexpr HiddenText kBarBack = "res\\uires\\loading\\bar_back.tga"_hidden;
constexpr HiddenText kTipPanel = "res\\uires\\loading\\tip_panel.tga"_hidden;
constexpr HiddenText kWideBackground = "res\\uires\\loading\\default_wide.jpg"_hidden;
constexpr HiddenText kTallBackground = "res\\uires\\loading\\default_tall.jpg"_hidden;
constexpr HiddenText kBackground = "res\\uires\\loading\\default.jpg"_hidden;
constexpr HiddenText kStillWaiting = "服务器响应缓慢，请耐心等待"_hidden;
constexpr HiddenText kStillIdle = "正在加载，请稍候"_hidden;

/// The first maps of the worlds and of the newcomers' island share one picture.
int32_t PictureOfMap(int32_t map) {
    switch (map) {
        case 9909988:
        case 9919989:
        case 9929990:
        case 9939991:
        case 9989996: return 9999997;
        default: return map;
    }
}

/// The bar and the tip panel, which the engine loads with this flag; the background is an ordinary picture.
constexpr int32_t kScreenPartFlags = 1;

OwnedImage CreateScreenPart(IResourceModule* resources, const char* path) {
    return OwnedImage(CreateIImageByPath(resources, path, 0, 0, kScreenPartFlags));
}

bool IsStage(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(kStageWeights.size());
}

}  // namespace

EventMapDesc CLoadingMgr::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CLoadingMgr::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CLoadingMgr::OnShutdown>(events::kModuleShutdown),
        On<&CLoadingMgr::OnLoadingBegins>(events::kLoadingBegins),
        On<&CLoadingMgr::OnStageAnnounced>(events::kLoadingStageChanged),
        On<&CLoadingMgr::OnStageProgress>(events::kLoadingProgress),
        On<&CLoadingMgr::Finish>(events::kLoadingEnds),
    };
    return {kRows};
}

void CLoadingMgr::SetLoadingTarget(FadeMode mode, Color color, uint32_t length_ms) {
    fade_color_ = color & 0xFFFFFF;
    fade_mode_ = mode;
    fade_clock_ = 0;
    fade_length_ = length_ms;
}

void CLoadingMgr::BeginWait(bool flag) {
    waiting_ = flag;
    wait_start_ = platform::TickCount();
    PostEvent(events::kZoneSwitched);
}

void CLoadingMgr::OnAllModulesCreated() {
    script_host_ = Find(Kernel(), keys::kScriptHost);
    resources_ = Find(Kernel(), keys::kResourceModule);
    device_ = Find(Kernel(), keys::kDisplayDevice);
    tables_ = Find(Kernel(), keys::kResourceMgr);
    if (script_host_) {
        static constexpr HookEntry kHooks[] = {
            HookWithoutRecord<kHandled, &CLoadingMgr::OnDraw>(HookId::kWindowMessage).Only(DrawKind::kLoadingScreen),
            HookWithoutRecord<kHandled, &CLoadingMgr::OnDraw>(HookId::kWindowMessage).Only(DrawKind::kFade),
        };
        static constexpr LuaFunctionEntry kFunctions[] = {
            Lua<&CLoadingMgr::LuaGetTip>("lua_Loading_GetTip"_hidden),
        };
        RegisterHooks(script_host_, GetId(), kHooks);
        RegisterLuaFunctions(script_host_, GetId(), kFunctions);
    }
    SoftAssert(Kernel(), script_host_ && resources_ && device_ && tables_, {kSource, 155});
}

void CLoadingMgr::OnShutdown() {
    ReleaseImages();
    if (script_host_) script_host_->UnregisterHooks(GetId());
}

int CLoadingMgr::OnLoadingBegins(const HostEvent& event) {
    if (loading_) return kPassOn;
    SendClientSize(2);
    stage_ = 0;
    shown_progress_ = 0;
    waiting_ = false;
    wait_notice_shown_ = false;
    first_draw_ = true;

    ILoginMgr* manager = Find(Kernel(), keys::kLoginMgr);
    const int32_t zone = manager ? manager->GetCurZoneNumber() : -1;
    zone_changed_ = last_zone_ != 0 && zone != last_zone_;
    last_zone_ = zone;
    totals_ = {};
    counts_ = {};

    LoadPictures(event.p1.Int(), event.p3.Int());
    ChooseTip();
    timer_ms_ = 0;
    map_ = event.p1.Int();
    counting_ = event.p2.Int() == 0;
    loading_ = true;
    done_ = false;
    if (resources_) resources_->Refresh(0);

    if (script_host_) {
        if (script_host_->IsPageShown(UiPage::kGame)) {
            Ui{script_host_}.Call(UiCallback::kOnGotoLoading, "%d", 1);
        } else {
            script_host_->ShowPage(pages::kLoading);
        }
    }
    Recompute();
    if (script_host_) script_host_->SetGameInput(false);
    return kPassOn;
}

void CLoadingMgr::LoadPictures(int32_t map_low, int32_t map_high) {
    // Worked out in 32 bits, as the client does, whatever parts the event brings.
    int32_t id = Wrap32(int64_t{map_low} + int64_t{map_high} * 10000);
    if (id >= 901 && id <= 904) id = 1;
    std::string path;
    if (zone_changed_) {
        zone_changed_ = false;
        path = Format(kZonePicture, last_zone_);
    } else {
        path = Format(kMapPicture, PictureOfMap(id));
    }
    path.resize(CutText(path, 259).size());

    ReleaseImages();
    if (!resources_) return;
    bar_fill_ = CreateScreenPart(resources_, kBarFill);
    bar_back_ = CreateScreenPart(resources_, kBarBack);
    tip_panel_ = CreateScreenPart(resources_, kTipPanel);
    IVFile* files = Find(Kernel(), keys::kVFile);
    if (files && files->Exists(path.c_str(), IVFile::kInPackagesOrOnDisk)) {
        background_ = CreateImage(resources_, path.c_str());
    } else if (device_) {
        const int32_t mode = device_->GetResolutionMode();
        background_ = CreateImage(resources_, mode == 2 ? kWideBackground : mode == 3 ? kTallBackground : kBackground);
    }
}

void CLoadingMgr::ChooseTip() {
    IRecordTable* tips = tables_ ? tables_->GetTable(kTipTable) : nullptr;
    if (!tips || tips->GetRowCount() <= 0) return;
    const ByteView row = tips->GetRow(platform::Environment().Random() % tips->GetRowCount());
    tip_ = std::string(row.Text(kTipOffset));
}

int CLoadingMgr::OnStageAnnounced(const HostEvent& event) {
    const int32_t index = event.p1.Int();
    const int32_t total = event.p2.Int();
    stage_ = index;
    if (IsStage(index)) {
        const auto at = static_cast<size_t>(index);
        totals_[at] = total == 0 ? 1 : total;
        if (index >= kMapStage) counts_[at - 1] = totals_[at - 1];
    }
    Recompute();
    return kHandled;
}

int CLoadingMgr::OnStageProgress(const HostEvent& event) {
    if (!loading_ || !counting_) return kHandled;
    const int32_t index = event.p1.Int();
    const int32_t steps = event.p2.Int();
    if (IsStage(index)) {
        int32_t& count = counts_[static_cast<size_t>(index)];
        count = SaturatingSum(count, steps == 0 ? 1 : steps);
    }
    Recompute();
    platform::Sleep(0);
    return kHandled;
}

void CLoadingMgr::Recompute() {
    int32_t full = 0;
    int32_t progress = 0;
    for (size_t stage = 0; stage < kStageWeights.size(); ++stage) {
        if (map_ > 0 && stage != kMapStage) continue;
        full += kStageWeights[stage];
        if (totals_[stage] != 0) {
            progress = SaturatingSum(progress, int64_t{kStageWeights[stage]} * counts_[stage] / totals_[stage]);
        }
    }
    const bool shared_counted = map_ <= 0;
    if (shared_counted && !shared_stage_closed_ && totals_[kSharedStage] != 0 &&
        counts_[kSharedStage] == totals_[kSharedStage]) {
        shared_stage_closed_ = true;
    }
    if (shared_stage_closed_ && stage_ == kSharedStage) stage_ = kLastStage;

    shown_progress_ = std::max(shown_progress_, progress);
    DrawScreen(shown_progress_, full);
    if (shown_progress_ >= full && shown_progress_ >= kFullBar) done_ = true;
}

void CLoadingMgr::DrawScreen(int32_t progress, int32_t full) {
    if (!bar_fill_ || !bar_back_ || !tip_panel_ || !background_ || !device_ || !resources_ || !script_host_) return;
    if (!loading_ || full <= 0) return;

    resources_->BeginPaint();
    const int32_t width = device_->GetWidth();
    const int32_t height = device_->GetHeight();
    resources_->FillRect({0, 0, width, height}, 0xFF000000);
    background_->Draw({(width - background_->GetWidth()) / 2, (height - background_->GetHeight()) / 2});

    const Rect panel{(width - tip_panel_->GetWidth()) / 2, height - 170, tip_panel_->GetWidth(),
                     tip_panel_->GetHeight()};
    tip_panel_->Draw({panel.x, panel.y});
    resources_->DrawText(panel, tip_.c_str(),
                         {.size = 12, .color = colors::kWhite, .align = TextAlign::kCenterWrapped});

    const int32_t bar_x = (width - bar_back_->GetWidth()) / 2;
    bar_back_->Draw({bar_x, height - 145});
    if (progress > 0) {
        resources_->PushClip(
            {bar_x + 22, height - 127, Saturate<int32_t>(int64_t{bar_back_->GetWidth()} * progress / full), 44});
        bar_fill_->Draw({bar_x + 22, height - 127});
        resources_->PopClip();
    }
    resources_->EndPaint();
    resources_->Present();
}

int CLoadingMgr::OnDraw(DrawRecord& record) {
    if (record.kind == DrawKind::kFade) {
        DrawFade();
        return kPassOn;
    }
    if (record.kind != DrawKind::kLoadingScreen) return kPassOn;
    if (loading_ && !counting_ && script_host_ && script_host_->IsPageShown(UiPage::kLoading)) {
        script_host_->SetGameInput(false);
        if (first_draw_) {
            first_draw_ = false;
            if (auto* avatars = Find(GetManager(), keys::kAvatarView)) avatars->OnLoadingEnd();
            DrawScreen(0, kTimedLoadingMs);
        } else {
            DrawScreen(timer_ms_, kTimedLoadingMs);
        }
    }
    return kHandled;
}

void CLoadingMgr::DrawFade() const {
    if (fade_clock_ >= fade_length_ || fade_length_ == 0 || !resources_) return;
    const uint32_t x = fade_clock_ * 256 / fade_length_;
    uint32_t alpha = 0;
    if (fade_mode_ == FadeMode::kIn) {
        alpha = x;
    } else if (fade_mode_ == FadeMode::kOut) {
        alpha = x == 0 ? 255 : 256 - x;
    } else {
        return;
    }
    resources_->FillRect({0, 0, resources_->GetScreenWidth(), resources_->GetScreenHeight()},
                         alpha << 24 | fade_color_);
}

int CLoadingMgr::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        if (script_host_ && loading_) {
            const int32_t timer_before = timer_ms_;
            timer_ms_ = SaturatingSum(timer_ms_, elapsed_ms);
            if (HasTimedOutOutsideGame()) {
                timer_ms_ = timer_before;
                loading_ = false;
                done_ = true;
                return 0;
            }
            TickRunningLoading(elapsed_ms);
        } else if (script_host_) {
            TickIdleLoadingPage(elapsed_ms);
        }
        if (fade_clock_ <= fade_length_) fade_clock_ = SaturatingSum(fade_clock_, static_cast<uint32_t>(elapsed_ms));
        if (waiting_) TickWait();
        return 0;
    });
}

bool CLoadingMgr::HasTimedOutOutsideGame() const {
    return !counting_ && timer_ms_ >= kTimedLoadingMs && ClientState(Kernel()) != states::kInGame && Registry();
}

void CLoadingMgr::TickIdleLoadingPage(int32_t elapsed_ms) {
    if (!script_host_->IsPageShown(UiPage::kLoading)) {
        idle_ms_ = 0;
        return;
    }
    if (resources_) resources_->Refresh(0);
    idle_ms_ = SaturatingSum(idle_ms_, elapsed_ms);
    if (idle_ms_ >= kMinuteMs) {
        idle_ms_ = 0;
        ShowPlainBox(Ui{script_host_}, kStillIdle);
    }
}

void CLoadingMgr::TickWait() {
    if (resources_) resources_->Refresh(0);
    if (platform::TicksBetween(wait_start_, platform::TickCount()) >= kMinuteMs && !wait_notice_shown_) {
        wait_notice_shown_ = true;
        ShowPlainBox(Ui{script_host_}, kStillWaiting);
        if (script_host_) script_host_->SetGameInput(true);
    }
}

void CLoadingMgr::TickRunningLoading(int32_t /*elapsed_ms*/) {
    if (!counting_ && timer_ms_ >= kTimedLoadingMs) {
        Finish();
        timer_ms_ = 0;
        done_ = true;
        // A map change hands the screen back once more, after the finish.
        ShowGamePage();
        script_host_->SetGameInput(true);
        IActorMgr* actors = Find(Kernel(), keys::kActorMgr);
        if (actors && actors->GetCurrentMapId() > kFirstInstanceMap) {
            Ui{script_host_}.Call(UiCallback::kOnEnterMap, "%d, %d", actors->QueryValue(2), actors->GetCurrentMapId());
        }
    }
    if (loading_ && done_) {
        loading_ = false;
        script_host_->SetGameInput(true);
        ReleaseImages();
    }
    idle_ms_ = 0;
    if (stage_ == kLastStage) {
        if (auto* pump = Find(GetManager(), keys::kLoadPump)) {
            for (int step = 0; step < kLoadPumpSteps; ++step) pump->Step();
        }
        if (auto* avatars = Find(GetManager(), keys::kAvatarView)) avatars->OnLoadingEnd();
        stage_ = kPastTheEnd;
        if (counting_) Finish();
    }
    if (!script_host_->IsPageShown(UiPage::kLoading)) loading_ = false;
}

void CLoadingMgr::Finish() {
    loading_ = false;
    done_ = true;
    if (script_host_) {
        script_host_->SetGameInput(true);
        ShowGamePage();
        SyncHp();
    }
    ReleaseImages();
    PostEvent(events::kDisplayModeChanged);
    SendClientSize(1);
}

void CLoadingMgr::ShowGamePage() {
    if (script_host_->IsPageShown(UiPage::kGame)) Ui{script_host_}.Call(UiCallback::kOnGotoLoading, "%d", 0);
    script_host_->ShowPage(pages::kGame);
}

void CLoadingMgr::SyncHp() {
    IActorMgr* actors = Find(Kernel(), keys::kActorMgr);
    IActor* player = actors ? actors->GetLocalPlayer() : nullptr;
    if (!player) {
        WriteSystemLog(Kernel(), LogLevel::kTrace, {kSource, 758}, "血量同步，客户端未发同步包"_hidden);
        return;
    }
    SendToServer(Find(Kernel(), keys::kLoginMgr), login::messages::kHpSync,
                 [&](ByteWriter& body) { body.Put32(player->GetAttribute(ActorAttribute::kHp)).Put32(0); });
}

void CLoadingMgr::SendClientSize(int32_t phase) {
    IClientKernel* kernel = Kernel();
    const Rect area = kernel ? platform::DesktopOf(kernel).GetClientRect(kernel->GetMainWindow()) : Rect{};
    if (phase == 2) {
        SendEvent(events::kWindowResized, 0, PackedSize(area), phase);
    } else {
        PostEvent(events::kWindowResized, 0, PackedSize(area), phase);
    }
}

void CLoadingMgr::ReleaseImages() {
    bar_fill_ = {};
    bar_back_ = {};
    tip_panel_ = {};
    background_ = {};
}

int CLoadingMgr::LuaGetTip(LuaCall& call) {
    return call.Return(tip_.c_str());
}

}  // namespace orvandel::login
