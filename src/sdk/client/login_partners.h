#pragma once

#include "sdk/bytes.h"
#include "sdk/plain_types.h"

// The client's services that only the login needs.
namespace orvandel {

struct LauncherLoginData;

struct AccountLoginRequest {
    ByteView account_record;
    ByteView client_record;
    int32_t net_bar_level = 0;
    /// Tells through which distributor the player got the game.
    int32_t channel = 0;
    int32_t reserved[2] = {};
    int32_t timeout_ms = 0;
};

/// Makes and remakes the client's connection, first to the login server and then to a game server.
class IGameServerLink {
public:
    virtual bool IsLauncherLogin() = 0;
    virtual bool SetLauncherData(const LauncherLoginData* data) = 0;
    /// Null for a login without the launcher's servers.
    virtual void SetLauncherServerList(const LauncherLoginData* data) = 0;

    /// Server message 2701 says that the connection is up.
    virtual void Connect(const char* address) = 0;
    virtual void SendAccountLogin(const AccountLoginRequest& request) = 0;
    virtual void SetNetBarLevel(int32_t level) = 0;
    virtual void OnLoggedOut(int32_t connection) = 0;

    virtual void SetGameServer(ByteView server_record, const char* address) = 0;
    virtual int SetRoleZone(int32_t zone, uint32_t role_id_low, uint32_t role_id_high) = 0;
    virtual uint32_t GetClientValue() = 0;
    virtual void OnRoleLoginReply() = 0;

protected:
    ~IGameServerLink() = default;
};

/// Is given two values of the server's answer when a character enters the game.
class IEnterGameSink {
public:
    virtual void OnEnterGame(uint32_t first, uint32_t second) = 0;

protected:
    ~IEnterGameSink() = default;
};

/// Rates the quality of the connection.
class IQosReporter {
public:
    virtual int32_t GetValueA() = 0;
    virtual int32_t GetValueB() = 0;

protected:
    ~IQosReporter() = default;
};

/// What the client tells a module that draws into the scene about its drawing device.
class IGameSystemHook {
public:
    virtual int OnDeviceReset(int32_t value) = 0;
    virtual int OnDeviceLost(int32_t value) = 0;
    virtual int OnBeforeDraw() = 0;
    virtual int OnAfterDraw() = 0;
    virtual int OnActivate(int32_t value) = 0;
    virtual int OnDeactivate(int32_t value) = 0;

protected:
    ~IGameSystemHook() = default;
};

}  // namespace orvandel
