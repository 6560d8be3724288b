#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/images.h"
#include "login/roles/role_art.h"
#include "login/stages/login_stage.h"
#include "sdk/client/login_partners.h"
#include "sdk/records/role.h"

namespace orvandel {
class IRecordTable;
class IResourceModule;
class IUiControl;
struct CellDrawRecord;
struct TextToken;
}  // namespace orvandel

namespace orvandel::support {
class CVar;
}

namespace orvandel::login {

/// The character screen: it lists the account's characters, creates and deletes them, and takes one into the world.
/// After that it hands the server's messages on to the game modules until the client leaves the screen.
class CActorLogin final : public TLoginStage<CActorLogin, IActorLogin>, public IGameSystemHook {
public:
    static EventMapDesc EventMap();

    int ShowStage() override;
    int Update(int32_t elapsed_ms) override;

    int OnDeviceReset(int32_t value) override;
    int OnDeviceLost(int32_t /*value*/) override { return 0; }
    int OnBeforeDraw() override { return 0; }
    int OnAfterDraw() override { return 0; }
    int OnActivate(int32_t /*value*/) override { return 0; }
    int OnDeactivate(int32_t /*value*/) override { return 0; }

private:
    /// The server's queue for a full zone, as its last notice described it.
    struct QueueNotice {
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };
    /// The figure on one card, and when it last showed off.
    struct CardPreview {
        uint32_t last_show_tick = 0;
        uint32_t action_start_tick = 0;
        int32_t action = 0;
    };

    void OnAllModulesCreated();
    void OnShutdown();
    int OnServerMessage(const HostEvent& event);
    void OnEnterGameReply(const HostEvent& event, ByteView body);
    /// False for a reply too short to be one, which leaves the pending create request waiting.
    bool OnCreateReply(ByteView body);
    void OnDeleteReply(ByteView body);
    void OnNameCheckReply(ByteView body);
    void OnQueueNotice(ByteView body);
    void RegisterWithScriptHost(IScriptHost& script_host);

    void SendCreateRole();
    void EnterGame(int index);
    ILoginMgr* Manager() { return GetStageService(); }
    IGameServerLink* Link() const { return Find(Kernel(), keys::kGameServerLink); }
    void ShowStageBox(const char* text, BoxStyle style);
    /// Where a character was last, for its card.
    std::string LocationText(uint16_t map_id, int32_t zone);

    // Lua functions.
    int LuaSetListTop(LuaCall& call);
    int LuaGetListTop(LuaCall& call);
    int LuaGetRoleCount(LuaCall& call);
    int LuaGetLoginInfo(LuaCall& call);
    int LuaGetRoleInfo(LuaCall& call);
    int LuaEnterGame(LuaCall& call);
    int LuaSetNewRole(LuaCall& call);
    int LuaClearNewRole();
    int LuaGetNewRole(LuaCall& call);
    int LuaCreateRole();
    int LuaDeleteRole(LuaCall& call);
    int LuaGetProfessionInfo(LuaCall& call);
    int LuaReturnToLogin();
    int LuaQuitLogin();
    int LuaShowPage(LuaCall& call);
    int LuaGetLookCount(LuaCall& call);
    int LuaGetCurRoleIndex(LuaCall& call);
    int LuaAcceptQueue() { return AnswerQueue(kAcceptQueue); }
    int LuaDeclineQueue() { return AnswerQueue(kDeclineQueue); }
    int LuaGetPreviewProfession(LuaCall& call) const { return call.Return(preview_profession_); }
    int LuaSetPreviewProfession(LuaCall& call);
    int LuaSetCreateOption(LuaCall& call);
    int LuaGetCreateOption(LuaCall& call) const { return call.Return(create_option_); }
    int LuaGetPreviewGender(LuaCall& call) const { return call.Return(preview_gender_); }
    int LuaSetPreviewGender(LuaCall& call);
    template <int kCard>
    int LuaSetCardAngle(LuaCall& call);
    int LuaCheckRoleName(LuaCall& call);
    int LuaSetAutoCreate(LuaCall& call);
    int LuaDoNothing() { return 0; }

    static constexpr uint8_t kAcceptQueue = 1;
    static constexpr uint8_t kDeclineQueue = 3;
    int AnswerQueue(uint8_t answer);

    // Hooks.
    int OnAppearanceCell(CellDrawRecord& record);
    int OnPreviewDraw(DrawRecord& record, IUiControl* control);
    int OnTableToRecord(lua_State& state, IUiControl* control);
    int OnRecordToTable(lua_State& state, IUiControl* control);
    int OnVariantToRecord(const support::CVar& values, IUiControl* control);
    int OnLinkParse(TextToken& token);
    int OnLinkClick(TextToken& token);
    bool MayExchangeRecords();
    void DrawRoleModel(ByteView data, IUiControl* control);
    void DrawAppearanceIcon(ByteView data, const Rect& rect);
    void DrawButton(DrawKind kind, IUiControl* control, const Rect& rect);
    IImage* Image(int type);

    IEnterGameSink* enter_game_sink_ = nullptr;
    IResourceModule* resources_ = nullptr;
    IRecordTable* locations_ = nullptr;
    bool forwarding_ = false;
    bool create_pending_ = false;
    bool has_queue_ = false;
    QueueNotice queue_;

    RoleEntry new_role_;
    int32_t new_role_option_ = 0;
    int32_t preview_profession_ = 2;
    int32_t preview_gender_ = 1;
    std::array<int32_t, 3> card_angles_ = {90, 90, 90};
    std::array<CardPreview, 3> previews_{};
    int32_t create_option_ = 0;
    bool auto_create_ = false;
    bool draw_enabled_ = true;
    uint32_t frame_clock_ = 0;
    int32_t button_frame_ = 0;
    uint32_t button_step_clock_ = 0;
    /// Nine button pictures, then the selected mark, the icon frame and the fallback icon.
    std::array<OwnedImage, 12> images_{};

    uint16_t last_location_map_ = 0;
    int32_t last_location_zone_ = -1;
    std::string last_location_;
};

}  // namespace orvandel::login
