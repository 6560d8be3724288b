#pragma once

#include <array>
#include <cstdint>

#include "framework/images.h"
#include "login/stages/login_stage.h"

namespace orvandel {
class IDisplayDevice;
class IResourceMgr;
class IResourceModule;
}  // namespace orvandel

namespace orvandel::login {

/// The loading screen between the character screen and the world, and between maps; and the screen's colour fades.
class CLoadingMgr final : public TModule<CLoadingMgr, ILoadingMgr> {
public:
    static EventMapDesc EventMap();

    int Update(int32_t elapsed_ms) override;
    void SetLoadingTarget(FadeMode mode, Color color, uint32_t length_ms) override;

    /// Watches a wait for the server, and tells the player when it takes a minute.
    void BeginWait(bool flag);
    /// Whether the loading has once gone through the stage that loads what all maps share.
    bool HasLoadedResources() const { return shared_stage_closed_; }

private:
    static constexpr int kStages = 5;

    void OnAllModulesCreated();
    void OnShutdown();
    int OnLoadingBegins(const HostEvent& event);
    int OnStageAnnounced(const HostEvent& event);
    int OnStageProgress(const HostEvent& event);
    void Finish();
    int OnDraw(DrawRecord& record);
    int LuaGetTip(LuaCall& call);

    void LoadPictures(int32_t map_low, int32_t map_high);
    void ChooseTip();
    void Recompute();
    void DrawScreen(int32_t progress, int32_t full);
    void DrawFade() const;
    void ReleaseImages();
    void SendClientSize(int32_t phase);
    void ShowGamePage();
    void SyncHp();
    void TickRunningLoading(int32_t elapsed_ms);
    /// Whether the timed loading has run its time while the client is not yet in the game.
    bool HasTimedOutOutsideGame() const;
    /// The loading page shown while nothing loads: after a minute of it, the player is told.
    void TickIdleLoadingPage(int32_t elapsed_ms);
    /// While the client waits for the server: after a minute, the player is told and gets the input back.
    void TickWait();

    IScriptHost* script_host_ = nullptr;
    IDisplayDevice* device_ = nullptr;
    IResourceModule* resources_ = nullptr;
    IResourceMgr* tables_ = nullptr;

    OwnedImage bar_fill_;
    OwnedImage bar_back_;
    OwnedImage tip_panel_;
    OwnedImage background_;

    bool counting_ = false;
    bool loading_ = false;
    bool done_ = false;
    int32_t timer_ms_ = 0;
    int32_t map_ = 0;
    std::array<int32_t, kStages> totals_{};
    std::array<int32_t, kStages> counts_{};
    int32_t stage_ = 0;
    int32_t shown_progress_ = 0;
    bool shared_stage_closed_ = false;
    int32_t last_zone_ = 0;
    bool zone_changed_ = false;

    bool waiting_ = false;
    uint32_t wait_start_ = 0;
    bool wait_notice_shown_ = false;
    bool first_draw_ = false;
    int32_t idle_ms_ = 0;
    std::string tip_;

    uint32_t fade_color_ = 0;
    FadeMode fade_mode_ = FadeMode::kIn;
    uint32_t fade_clock_ = 0;
    uint32_t fade_length_ = 0;
};

}  // namespace orvandel::login
