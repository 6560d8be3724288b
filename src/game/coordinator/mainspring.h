#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/images.h"
#include "framework/module.h"
#include "framework/ui.h"
#include "game/coordinator/awards/award_desk.h"
#include "game/coordinator/drawing/control_drawing.h"
#include "game/coordinator/panel/character_panel.h"
#include "game/coordinator/role_config.h"
#include "sdk/modules/mainspring.h"

namespace orvandel {
class IActor;
class IActorMgr;
class IImage;
class IAttributeRules;
class IFamily;
class ISecondNestedService;
class IStatusService;
class IAvatarView;
class IDisplayDevice;
class IEffectView;
class IHaversack;
class IInputState;
class ILoginMgr;
class IMapChangeEffect;
class IMapLoader;
class IMapNameTable;
class INPCSystem;
class INetMonitor;
class IResourceMgr;
class IResourceModule;
class ISync;
class IViewport;
class IActorStateSet;
class IScriptHost;
}  // namespace orvandel

namespace orvandel::game {

/// The name under which the coordinator's reports and log lines give their place.
inline constexpr const char* kSourceFile = "Mainspring";
/// Where the actor manager is found in the nested registry.
inline constexpr const char* kActorMgrInNested = "ActorMgr";

class CCreditRoll;
class CSystemSettings;
class CCheatingAuth;

/// The game-level coordinator: keeps the connection to the game server alive and watched, loads the map when the player
/// enters the world or changes maps, handles the diagnostic keys and the notices about the connection, and offers the
/// UI scripts their general functions. It owns the player's settings, the named values, the credits, the verification
/// question, the character panel's points and tables, the award list and the drawing into the UI's controls, and
/// answers what other modules ask about the connection, the screen and the server's time.
class CMainspring final : public TModule<CMainspring, IMainspring> {
public:
    /// What the coordinator has bound at start-up; any of it may be null.
    struct Bindings {
        Ui ui;
        ILoginMgr* sender = nullptr;
        IMapChangeEffect* map_effect = nullptr;
        IMapLoader* map_loader = nullptr;
        IViewport* viewport = nullptr;
        IDisplayDevice* device = nullptr;
        IModuleRegistry* nested = nullptr;
        IResourceModule* display = nullptr;
        IResourceMgr* tables = nullptr;
        IEffectView* effects = nullptr;
        IHaversack* items = nullptr;
        ISecondNestedService* social = nullptr;
        IActorMgr* actors = nullptr;
        IAttributeRules* rules = nullptr;
        ISync* sync = nullptr;
        /// The resource module once more, for the awards and the question.
        IResourceModule* second_display = nullptr;
        IAvatarView* avatars = nullptr;
        IStatusService* status = nullptr;
        IMapNameTable* map_names = nullptr;
        /// Its current NPC is what the award requests name.
        INPCSystem* npcs = nullptr;
        INetMonitor* monitor = nullptr;
        IFamily* family = nullptr;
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
    /// The angle from which the player's preview is drawn, which a script sets.
    static int32_t PreviewAngle();
    IImage* Banner() const { return banner_.get(); }
    CCheatingAuth* Question() const { return question_.get(); }
    CharacterPanel& Panel() { return panel_; }
    /// The actor manager, found through the nested registry when it was not bound at the start.
    IActorMgr* Actors();
    IActor* LocalPlayer();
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
    int OnWorldEntered(const HostEvent& event);
    int OnWorldEntryReplayed(const HostEvent& event);
    int OnMapChanged(const HostEvent& event);
    int OnQuestion(const HostEvent& event);
    void RegisterScriptFunctions();
    void RegisterHooks();

    int OnOutputDebugString(LuaCall& call);
    int OnGetCurSyncTime(LuaCall& call) const;
    int OnSplitNumber(LuaCall& call);
    int OnPostGlobalEvent(LuaCall& call);
    int OnGetCurDate(LuaCall& call) const;
    int OnEnableDisplayFrameLog();
    int OnRolePosReset();
    int OnReadIniInt(LuaCall& call);
    int OnWriteIniInt(LuaCall& call);
    int OnPostDialogAnswer(LuaCall& call);
    int OnWriteSystemLog(LuaCall& call);
    int OnGetFixedText(LuaCall& call);
    int OnGetRenderSize(LuaCall& call) const;
    int OnGetMapInfo(LuaCall& call);
    int OnGetHeadScreenPos(LuaCall& call);
    int OnSetPreviewAngle(LuaCall& call);

    void OnKeyPressed(const HostEvent& event);
    static bool IsHeld(IInputState* input, std::initializer_list<int32_t> keys);
    void ToggleDisplay(int32_t key, IInputState* input) const;
    void DumpImages();
    void ToggleInterface(IInputState* input);
    void OnConnectionLost(const HostEvent& event);
    void WriteDisconnectionLogs();
    void OnConnectionRestored();
    void OnDisplayModeChanged();
    int OnProbeReply(const HostEvent& event);
    int OnKeepAliveReply(const HostEvent& event);
    int OnStatisticsSettings(const HostEvent& event);
    int OnSoundAnswer(const HostEvent& event);
    void OnServerOption(const HostEvent& event);
    int OnDetailInfoOption(const HostEvent& event);

    int OnGetRoleConfig(LuaCall& call);
    int OnSetRoleConfig(LuaCall& call);
    int OnRestartCredits();

    /// The id of the map that was loaded, or none when neither it nor the first map could be. Falling back to the
    /// first map makes it the map that the player is on.
    std::optional<int32_t> LoadMapOrFallback(int32_t& map_id, const std::string& path, const char* failure_text,
                                             int log_line);
    void LoadRegionBlocks(int32_t load_id, const char* failure_text, int log_line);
    void ShowLoadingPage() const;
    // The steps of a map change.
    /// The change keeps the player on his map: he only moves.
    void MoveWithinMap(IActor* player, IActorStateSet* states, Point position) const;
    /// Gets the player off his mount's looks and out of his motion before the new map loads.
    void ReadyForNewMap(IActor* player, IActorStateSet* states) const;
    /// Hands the screen back to the game, or shows the loading page for a change between the two kinds of map.
    void ShowGameAfterChange(IScriptHost* script_host, bool crossing) const;
    void PlaceOnNewMap(IActor* player, IActorStateSet* states, Point position) const;
    Rect WorldRect() const;

    void KeepAlive(int32_t elapsed_ms);
    void ProbeAndWatch(int32_t elapsed_ms);
    void SampleConnection(int32_t elapsed_ms);
    void Report();

    Bindings services_;
    std::unique_ptr<CSystemSettings> settings_;
    std::unique_ptr<CCreditRoll> credits_;
    std::unique_ptr<CCheatingAuth> question_;
    CRoleConfig role_config_;
    OwnedImage banner_;

    CharacterPanel panel_{*this};
    AwardDesk awards_{*this};
    ControlDrawing drawing_{*this};
    int32_t entered_map_id_ = 0;
    bool settle_done_ = true;
    uint32_t settle_start_ = 0;
    uint32_t keep_alive_elapsed_ = 0;
    uint32_t keep_alive_sent_at_ = 0;
    int32_t probe_elapsed_ = 0;
    Statistics statistics_;
};

}  // namespace orvandel::game
