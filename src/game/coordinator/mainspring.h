#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "framework/images.h"
#include "framework/module.h"
#include "framework/ui.h"
#include "game/coordinator/role_config.h"
#include "sdk/modules/mainspring.h"

namespace orvandel {
class IActorMgr;
class IDisplayDevice;
class ILoginMgr;
class INetMonitor;
class IResourceModule;
class ISync;
}  // namespace orvandel

namespace orvandel::game {

class CCreditRoll;
class CSystemSettings;

/// The game-level coordinator: keeps the connection to the game server alive and watched, reports its quality when
/// the server asks, owns the player's settings, the named values and the credits, and answers what other modules ask
/// about the connection, the screen and the server's time.
class CMainspring final : public TModule<CMainspring, IMainspring> {
public:
    /// What the coordinator has bound at start-up; any of it may be null.
    struct Bindings {
        Ui ui;
        ILoginMgr* sender = nullptr;
        IDisplayDevice* device = nullptr;
        IResourceModule* display = nullptr;
        IActorMgr* actors = nullptr;
        ISync* sync = nullptr;
        INetMonitor* monitor = nullptr;
    };

    static EventMapDesc EventMap();

    CMainspring();
    ~CMainspring() override;

    int Update(int32_t elapsed_ms) override;

    int32_t GetRoleConfigValue(const char* name) override;
    bool SetRoleConfigValue(const char* name, int32_t value) override;
    int32_t GetEnteredMapId() const override { return entered_map_id_; }
    int32_t GetRoundTripTime() const override;
    int32_t* GetWindowSize(int32_t size[2]) const override;
    int32_t* GetScreenSize(int32_t size[2]) const override;
    int64_t GetSyncTimeSeconds() const override;

    // For the rest of this library.

    const Bindings& Services() const { return services_; }
    CSystemSettings* Settings() const { return settings_.get(); }
    /// Tells the actor manager about a setting, when it and the settings exist.
    void SendToActors(EventId event, EventParam p1 = {}, EventParam p2 = {}, EventParam p3 = {}, EventParam p4 = {});

private:
    /// The quality of the connection, sampled once a second while the server wants reports.
    struct Statistics {
        int32_t report_interval_s = 0;
        int32_t latency_threshold = 0;
        int32_t second_elapsed = 0;
        int32_t total_elapsed = 0;
        int32_t samples = 0;
        int32_t fps_min = std::numeric_limits<int32_t>::max();
        int32_t fps_max = 0;
        int32_t latency_min = std::numeric_limits<int32_t>::max();
        int32_t latency_max = 0;
        float fps_average = 0;
        float latency_average = 0;
        int32_t slow_samples = 0;

        /// Starts counting afresh, keeping what the server asked for.
        void Clear() { *this = {.report_interval_s = report_interval_s, .latency_threshold = latency_threshold}; }
    };

    void OnAllModulesCreated();
    void OnShutdown();
    void OnKeyPressed(const HostEvent& event);
    int OnProbeReply(const HostEvent& event);
    int OnKeepAliveReply(const HostEvent& event);
    int OnStatisticsSettings(const HostEvent& event);
    int OnSoundAnswer(const HostEvent& event);
    void OnServerOption(const HostEvent& event);
    int OnDetailInfoOption(const HostEvent& event);

    int OnGetRoleConfig(LuaCall& call);
    int OnSetRoleConfig(LuaCall& call);
    int OnRestartCredits();

    void KeepAlive(int32_t elapsed_ms);
    void ProbeAndWatch(int32_t elapsed_ms);
    void SampleConnection(int32_t elapsed_ms);
    void Report();

    Bindings services_;
    std::unique_ptr<CSystemSettings> settings_;
    std::unique_ptr<CCreditRoll> credits_;
    CRoleConfig role_config_;
    OwnedImage banner_;

    int32_t entered_map_id_ = 0;
    bool settle_done_ = true;
    uint32_t settle_start_ = 0;
    uint32_t keep_alive_elapsed_ = 0;
    uint32_t keep_alive_sent_at_ = 0;
    int32_t probe_elapsed_ = 0;
    Statistics statistics_;
};

}  // namespace orvandel::game
