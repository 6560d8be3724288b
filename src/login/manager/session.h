#pragma once

#include "sdk/event.h"

namespace orvandel::login {

class CLoginMgr;

/// Why a login-state message is sent. The first three all log out.
enum class LoginMessage : int32_t { kQuit = 1, kSwitchAccount = 2, kBackToLogin = 3, kLeaveZone = 4 };

/// The moments of `events::kLoginMoment`.
enum class LoginMoment : int32_t { kAccountLoggedIn = 2, kRoleLoggedIn = 3 };

/// Logging in and out: the messages, the client's states that go with them, and the end of the game.
class Session {
public:
    explicit Session(CLoginMgr& manager) : manager_(manager) {}

    void SendLoginMessage(LoginMessage kind);
    void SetPendingNotice() { pending_notice_ = true; }
    void QuitGame();

    int OnLoginMoment(const HostEvent& event);
    int OnSendLoginMessage(const HostEvent& event);
    int OnLogoutReply(const HostEvent& event);
    void OnLeaveAtOnce();

private:
    struct Milestone;

    void Announce(const Milestone& milestone);
    void StoreScore();
    void BeginFirstLoading();
    void OnLoggedOut();

    CLoginMgr& manager_;
    bool pending_notice_ = false;
    bool quitting_ = false;
};

}  // namespace orvandel::login
