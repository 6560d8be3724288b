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
#include "game/coordinator/role_config.h"
#include "sdk/modules/mainspring.h"

namespace orvandel {
class IActor;
class IActorMgr;
class IImage;
class IItemIcons;
class IHostItem;
class IAttributeRules;
class IFamily;
class ISecondNestedService;
class IStatusService;
struct CellDrawRecord;
struct TipRequest;
namespace support {
class CVar;
}
struct DrawRecord;
class IUiControl;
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
}  // namespace orvandel

namespace orvandel::game {

/// The list of awards shows in the cells of this container, one award a cell.
inline constexpr int32_t kAwardListContainer = 1232;
/// The name under which the coordinator's reports and log lines give their place.
inline constexpr const char* kSourceFile = "Mainspring";
/// Where the actor manager is found in the nested registry.
inline constexpr const char* kActorMgrInNested = "ActorMgr";

class CCreditRoll;
class CSystemSettings;
class CCheatingAuth;

/// The game-level coordinator: keeps the connection to the game server alive and watched, reports its quality when
/// the server asks, owns the player's settings, the named values and the credits, and answers what other modules ask
/// about the connection, the screen and the server's time.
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

    /// An award as the server sent it.
    struct Award {
        static constexpr size_t kSize = 299;

        ByteView View() const { return {bytes.data(), bytes.size()}; }
        int64_t Id() const { return View().I64(0); }
        uint8_t Kind() const { return View().U8(8); }

        std::array<uint8_t, kSize> bytes{};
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
    /// The points placed on a base attribute, counted from 0, and those not placed yet.
    static int32_t PendingAttributePoints(int index);
    static int32_t FreeAttributePoints();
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
    void OnAttributePointsReset();
    void RegisterScriptFunctions();
    void RegisterHooks();
    IActorMgr* Actors();
    IActor* LocalPlayer();

    int OnOutputDebugString(LuaCall& call);
    int OnGetCurSyncTime(LuaCall& call);
    int OnSplitNumber(LuaCall& call);
    int OnPostGlobalEvent(LuaCall& call);
    int OnGetCurDate(LuaCall& call);
    int OnEnableDisplayFrameLog();
    int OnRolePosReset();
    int OnReadIniInt(LuaCall& call);
    int OnWriteIniInt(LuaCall& call);
    int OnPostDialogAnswer(LuaCall& call);
    int OnWriteSystemLog(LuaCall& call);
    int OnGetFixedText(LuaCall& call);
    int OnGetRenderSize(LuaCall& call);
    int OnGetMapInfo(LuaCall& call);
    int OnGetHeadScreenPos(LuaCall& call);
    int OnSetPreviewAngle(LuaCall& call);

    int OnAwardList(const HostEvent& event);
    void SendAwardAnswer(int64_t award_id, uint8_t code, int32_t a, int32_t b);
    int RequestAwards(int32_t which);
    template <int kWhich>
    int RequestAwardsOf() {
        return RequestAwards(kWhich);
    }
    int OnAnswerAward(LuaCall& call);
    int OnDeclineAward(LuaCall& call);
    int OnAnswerAllAwards();
    int OnClickedLink();
    int OnLinkReply(const HostEvent& event);
    int OnAwardNameCell(const CellDrawRecord& record);

    int32_t SetBonus(IHostItem* hovered, int32_t kind);
    const char* AttributeColor(int32_t kind);
    int OnGetAttrColor(LuaCall& call);
    int OnGetPlayerTable(LuaCall& call);
    int OnReadPlayerValue(LuaCall& call);
    int OnWritePlayerValue(LuaCall& call);
    void ReloadAttributePoints();
    int StageAttributePoints(LuaCall& call, int attribute);
    template <int kAttribute>
    int StageAttribute(LuaCall& call) {
        return StageAttributePoints(call, kAttribute);
    }
    int OnCommitAttributePoints();
    int OnGetPendingAttrPoints(LuaCall& call);
    int OnGetPendingAttrBonus(LuaCall& call);
    int OnGetLevelTableValue(LuaCall& call);

    int OnDrawControl(const DrawRecord& record, IUiControl* control);
    IItemIcons* Icons() const;
    IImage* Icon(int32_t kind, int32_t id, int32_t flag) const;
    IActor* Target();
    int DrawPlayerBadge(const Rect& rect);
    void DrawTeamMember(const Rect& rect, IUiControl* control);
    int DrawTargetPortrait(const Rect& rect);
    void DrawActorModel(const Rect& rect, IActor& actor);
    const std::string& MapName();
    int DrawLocation(const Rect& rect);
    void DrawTargetOfTarget(const Rect& rect);
    int DrawPlayerPreview(const Rect& rect);
    void DrawSoundLevel(const Rect& rect, bool first_group);
    int OnSaveUiRecord(lua_State& state, IUiControl* control);
    int OnLoadUiRecordFromLua(lua_State& state, IUiControl* control);
    int OnLoadUiRecordFromVariant(const support::CVar& variables, IUiControl* control);
    int OnNetStatusTooltip(TipRequest& request);

    void OnKeyPressed(const HostEvent& event);
    static bool IsHeld(IInputState* input, std::initializer_list<int32_t> keys);
    void ToggleDisplay(int32_t key, IInputState* input);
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
    std::optional<int32_t> LoadMapOrFallback(int32_t& map_id, const std::string& path, const char* failure_text);
    void LoadRegionBlocks(int32_t load_id, const char* failure_text);
    void ShowLoadingPage();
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

    std::vector<Award> awards_;
    bool link_reminder_ = false;
    int32_t entered_map_id_ = 0;
    std::string map_name_;
    int32_t map_name_for_ = 0;
    /// The last player whose portrait could not be drawn, so that each is logged once.
    uint64_t last_portrait_guid_ = 0;
    bool settle_done_ = true;
    uint32_t settle_start_ = 0;
    uint32_t keep_alive_elapsed_ = 0;
    uint32_t keep_alive_sent_at_ = 0;
    int32_t probe_elapsed_ = 0;
    Statistics statistics_;
};

}  // namespace orvandel::game
