#pragma once

#include <string>
#include <utility>

#include "framework/module.h"
#include "login/manager/debug_level.h"
#include "login/manager/message_sender.h"
#include "login/manager/quit_dialog.h"
#include "login/manager/services.h"
#include "login/manager/session.h"
#include "login/manager/zone_reporter.h"
#include "login/roles/last_login.h"
#include "login/roles/role_art.h"
#include "login/roles/role_list.h"
#include "login/zones/zone_choice.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::login {

/// The login manager: a facade over the parts that hold the login's state.
class CLoginMgr final : public TModule<CLoginMgr, ILoginMgr> {
public:
    static EventMapDesc EventMap();

    int Init(IClientKernel* kernel, IModuleManager* manager) override;
    int Update(int32_t elapsed_ms) override;

    void SetAccountInfo(const AccountRecord* account) override;
    AccountRecord* GetAccountInfo() override { return &account_; }
    void SetLoginName(const char* name) override;
    const char* SetLoginText(const char* text) override;
    void SetLoginValue(int value) override { login_value_ = value; }
    int GetLoginValue() override { return login_value_; }
    bool IsLoginRegionChanged() override { return last_login_.region_changed; }
    const char* GetLastLoginText() override { return last_login_.text.c_str(); }
    int GetNetBarLevel() override { return std::max(net_bar_level_, 0); }
    const char* GetLauncherServerAddress() override { return launcher_server_address_; }
    void SetStateByte1(bool value) override { is_gm_ = value; }
    bool GetStateByte1() override { return is_gm_; }
    void SetStateByte2(bool value) override { has_game_server_ = value; }
    bool GetStateByte2() override { return has_game_server_; }
    void SetStateByte3(uint8_t value) override;
    uint8_t GetStateByte3() override { return gm_power_; }

    int SendMessage(MessageId id, int max_length, bool alternate_path, bool without_connection) override;
    int SetNetOption(int option, int value) override { return sender_.SetNetOption(option, value); }
    int SendLockedCommand(int index, int value, int mode) override;
    int SendCommandQuery(int index) override { return sender_.SendCommandQuery(index); }
    WritableBytes GetSendBuffer() override { return sender_.Buffer(); }
    int GetConnectionId() override { return sender_.ConnectionId(); }

    void SetRoleListScroll(int first) override { roles_.SetScroll(first); }
    int GetRoleListScroll() override { return roles_.Scroll(); }
    int GetRoleCount() override { return roles_.Count(); }
    int GetCurRoleIndex() override { return roles_.CurrentIndex(); }
    RoleEntry* GetCurRole() override { return roles_.Current(); }
    RoleEntry* GetRoleAt(int index) override { return roles_.At(index); }
    bool RemoveRole(const char* name) override { return name && roles_.Remove(name); }
    RoleEntry* FindRole(const char* name) override { return name ? roles_.Find(name) : nullptr; }
    int SetCurRoleLevel(int level) override;
    int SetCurRoleScore(int score) override;

    ProfessionRecord FindProfessionRecord(int profession, int level) override;
    ByteView GetTableValue(int item_id) override { return tables_.FindItemModel(item_id); }
    int MapProfessionClass(int type, int variant) override { return login::MapProfessionClass(type, variant); }
    int MapProfessionByCode(int type, int code) override { return login::MapProfessionByCode(type, code); }
    const char* GetProfessionName(int profession) override { return ProfessionName(profession); }
    int GetNamedInt(int gender, int profession, int choice) override;
    int GetNamedInt2(int gender, int profession, int choice) override;
    IRoleModel* AcquireRoleModel(int profession, int gender, int appearance, int extra, const int32_t* item_ids,
                                 bool with_restricted, const int32_t* values) override;

    ZoneTable* GetZoneTable() override { return zones_.Table(); }
    const char* GetZoneTextFor(int number) override { return zones_.LabelOf(number); }
    const char* LookupZoneText(int number) override { return zones_.LabelOf(number); }
    const char* GetCurRoleZoneText() override { return zones_.LabelOfCurrentRole(); }
    const char* GetCurZoneKey() override { return zones_.CurrentKeyText(); }
    const char* GetCurZoneSubKey() override { return zones_.CurrentSubKey(); }
    int GetCurZoneNumber() override { return zones_.CurrentNumber(); }
    int GetCurWorldCode() override { return zones_.CurrentWorldCode(); }
    bool SetCurZoneNumber(int number) override;
    int SelectRole(int index) override { return zones_.SelectRole(index); }
    void SetRoleSelectLocked(bool locked) override { zones_.SetLocked(locked); }

    int GetDebugLevel(bool force) override { return debug_level_.Get(force); }
    int GetDebugOverrideValue() override { return debug_level_.OverrideValue(); }
    void SetPendingNotice() override { session_.SetPendingNotice(); }
    void QuitGame() override { session_.QuitGame(); }
    void SetRsInfoMode(int mode) override;
    int GetRsInfoMode() override { return world_entries_; }
    int SendRsInfoReport(int mode) override;

    // For the rest of this library.

    const Ui& GetUi() const { return services_.ui; }
    Session& GetSession() { return session_; }
    RoleList& Roles() { return roles_; }
    const RoleTables& Tables() const { return tables_; }
    ZoneChoice& Zones() { return zones_; }
    /// The portrait of an appearance, or null.
    IImage* GetPortrait(Appearances among, Build build, int choice);
    void SetLauncherServerAddress(std::string_view address) { CopyText(launcher_server_address_, address); }
    /// Whether the client has reported a time-out since the last call.
    bool TakeTimeOutNotice() { return std::exchange(time_out_notice_, false); }

private:
    void OnAllModulesCreated();
    void OnShutdown();
    void OnStartInAccountState();
    int OnRoleListArrived(const HostEvent& event);
    int OnRoleCreated(const HostEvent& event);
    void OnLoginTimedOut() { time_out_notice_ = true; }
    void OnKeyPressed(const HostEvent& event);
    void OnQuitRequested() { quit_dialog_.Confirm(Leaving::kGame); }
    void TakeRoleList(const RoleListBlock& block);
    int OnMayCreateRoleReply(const HostEvent& event) const;

    void RegisterWithScriptHost();
    int OnZoneListState(CellStateRecord& record);
    int LuaSendLoginMessage(LuaCall& call);
    int LuaGetZoneNumbers(LuaCall& call);
    int LuaApplyPendingZone(LuaCall& call);
    int LuaConfirmQuit();
    int LuaConfirmQuitWithLauncher();
    int LuaAskMayCreateRole();
    template <uint8_t kRequest>
    int LuaJumpZone(LuaCall& call);
    int LuaCanLeaveNow(LuaCall& call);
    int LuaGetRsInfoMode(LuaCall& call);
    int LuaSetRsInfoMode(LuaCall& call);
    int LuaQuitGame();
    int LuaQuitWithLauncher();
    int LuaTruncateText(LuaCall& call);
    int LuaOpenFile(LuaCall& call);
    int LuaGetDriverType(LuaCall& call);
    int LuaGetCurZoneId(LuaCall& call);
    int LuaGetCurWorldId(LuaCall& call);
    int LuaDoNothing() { return 0; }

    Services services_;
    MessageSender sender_{services_};
    Session session_{*this};
    QuitDialog quit_dialog_{*this};
    DebugLevel debug_level_;
    ZoneChoice zones_{*this};
    ZoneReporter reporter_;

    RoleList roles_;
    RoleTables tables_{services_};
    RoleModelCache models_;
    PortraitCache portraits_;
    AddressRegions regions_;
    LastLoginNotice last_login_;

    AccountRecord account_;
    char login_name_[256] = {};
    std::string login_text_;
    int login_value_ = 0;
    char launcher_server_address_[260] = {};
    int net_bar_level_ = -1;
    bool is_gm_ = false;
    uint8_t gm_power_ = 0;
    bool has_game_server_ = false;
    bool time_out_notice_ = false;
    int world_entries_ = 0;
    uint32_t frames_ = 0;
};

}  // namespace orvandel::login
