/*
 * Plays the far side of the login: it notes what the client sends and answers at once from fields
 * set beforehand. Requests go to the trace in short form, while the launcher data and the login
 * records are also kept whole for later checks. No method here produces a server reply of its own.
 */
#pragma once

#include <optional>
#include <vector>

#include "host/service.h"
#include "sdk/client/launcher_kit.h"
#include "sdk/client/login_partners.h"

namespace orvandel::host {

/// Connects to nothing: whoever drives the client delivers the server's answers.
class GameServerLink final : public Service, public IGameServerLink {
public:
    using Service::Service;

    bool IsLauncherLogin() override { return launcher_login; }
    void SetLauncherServerList(const LauncherLoginData* data) override {
        Record("SetLauncherServerList", data);
        // Keeps the caller's pointer, so the data must stay alive while `server_list` is read.
        // `SetLauncherData` makes a copy instead.
        server_list = data;
    }
    void Connect(const char* address) override { Record("Connect", address); }
    void SetNetBarLevel(int32_t level) override { Record("SetNetBarLevel", level); }
    void OnLoggedOut(int32_t connection) override { Record("OnLoggedOut", connection); }
    uint32_t GetClientValue() override { return client_value; }
    void OnRoleLoginReply() override { Record("OnRoleLoginReply"); }

    // Needs a valid pointer. The data is kept even when the answer is a refusal, so
    // `launcher_data` shows what was offered, not what was accepted.
    bool SetLauncherData(const LauncherLoginData* data) override {
        Record("SetLauncherData", data->account_number, data->server_count);
        launcher_data = *data;
        return accepts_launcher_data;
    }

    void SendAccountLogin(const AccountLoginRequest& request) override {
        // Only the first number of the account record is traced, so that record must hold at least
        // four bytes.
        Record("SendAccountLogin", request.account_record.I32(0), request.net_bar_level, request.channel,
               request.timeout_ms);
        // Copies the bytes, since the request only has to live for this call. A second login
        // replaces the records of the first.
        account_record.assign(request.account_record.begin(), request.account_record.end());
        client_record.assign(request.client_record.begin(), request.client_record.end());
    }

    void SetGameServer(ByteView server_record, const char* address) override {
        // Traces the first four bytes of the server record, not all of it.
        Record("SetGameServer", server_record.Sub(0, 4), address);
    }

    int SetRoleZone(int32_t zone, uint32_t role_id_low, uint32_t role_id_high) override {
        Record("SetRoleZone", zone, role_id_low, role_id_high);
        return 0;
    }

    // By default the login comes from the launcher and its data is accepted; clear either flag to
    // test the other path.
    bool launcher_login = true;
    bool accepts_launcher_data = true;
    uint32_t client_value = 0;
    // Empty until `SetLauncherData` has been called.
    std::optional<LauncherLoginData> launcher_data;
    /// Kept as the client keeps it, and read later.
    const LauncherLoginData* server_list = nullptr;
    std::vector<uint8_t> account_record;
    std::vector<uint8_t> client_record;
};

class EnterGameSink final : public Service, public IEnterGameSink {
public:
    using Service::Service;

    void OnEnterGame(uint32_t first, uint32_t second) override { Record("OnEnterGame", first, second); }
};

class QosReporter final : public Service, public IQosReporter {
public:
    using Service::Service;

    int32_t GetValueA() override { return value_a; }
    int32_t GetValueB() override { return value_b; }

    int32_t value_a = 0;
    int32_t value_b = 0;
};

/// The login manager only checks that it is there.
class ImageLib final : public Service {
public:
    using Service::Service;
};

}  // namespace orvandel::host
