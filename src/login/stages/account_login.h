#pragma once

#include <string>

#include "login/stages/login_stage.h"
#include "login/support_calls.h"
#include "sdk/client/message_box.h"

namespace orvandel {
class IRecordTable;
}

namespace orvandel::login {

/// The account screen: it connects to the chosen zone, sends the account's login, and turns the answer into the role
/// list or into the reason why there is none.
class CAccountLogin final : public TLoginStage<CAccountLogin, IAccountLogin> {
public:
    static EventMapDesc EventMap();

    int ShowStage() override;
    int Update(int32_t elapsed_ms) override;

    /// Ends the wait for the server's answer, as the character screen does once it shows.
    void StopCountdown() { countdown_ms_ = kNoCountdown; }
    const std::string& AccountNumberText() const { return account_number_; }

    /// The net-bar level of the account at the address, or of this machine for an empty one; 0 when nobody tells.
    int QueryNetBarLevel(std::string_view address);
    /// Starts the launcher's own client in place of the game, and quits.
    void LauncherRestart();

private:
    static constexpr int32_t kNoCountdown = -1;
    static constexpr int32_t kUnknownNetBarLevel = -1;
    /// The box that offers the update.
    static constexpr int32_t kUpdateDialogCode = 16;

    void OnAllModulesCreated();
    void OnStartedLoadTables();
    /// Shows the page again, and leaves the event to the other modules too.
    void OnDeviceRestored() { ShowStage(); }
    int OnLoginResult(const HostEvent& event);
    void SendLogin();
    void LauncherLoginStart();
    void LauncherLogin(std::string_view account);
    void ShowWaitingBox() const;
    void ShowBan(int64_t seconds, int reason);
    /// The server's version, and which update servers to ask when it is newer than this client's.
    void OnVersionMismatch(int version, uint8_t update_request);
    void LauncherResultPoll();
    int PatcherHandOff(const DialogAnswer& answer);

    int LuaSetAccountText(LuaCall& call);
    int LuaStartLauncherLogin(LuaCall& call);
    int LuaLoginWithPasswordControl(LuaCall& call);
    int LuaLogin(LuaCall& call);
    int LuaShowPage(LuaCall& call);
    int LuaShowAccountPage();
    int LuaGetZoneCount(LuaCall& call);
    int LuaReturnOne(LuaCall& call) { return call.Return(1); }
    int LuaGetZoneText(LuaCall& call);
    int LuaSetCurZone(LuaCall& call);
    int LuaGetLoginTable(LuaCall& call);
    int LuaDoNothing() { return 0; }
    int LuaStartLauncher(LuaCall& call);
    int LuaHasLauncherServers(LuaCall& call);
    int OnCellDraw() { return kPassOn; }

    Ui ui_;
    IRecordTable* ban_reasons_ = nullptr;
    WindowHandle host_window_ = {};
    std::string account_text_;
    std::string account_number_;
    bool banned_ = false;
    bool resending_ = false;
    int32_t resend_ms_ = 0;
    int32_t countdown_ms_ = kNoCountdown;
    bool launcher_running_ = false;
    int32_t net_bar_level_ = kUnknownNetBarLevel;
};

}  // namespace orvandel::login
