#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "host/service.h"
#include "sdk/client/network.h"
#include "sdk/client/npc_system.h"

namespace orvandel::host {

/// A message as it left a module. It holds the whole buffer: only the real engine knows each message's length.
struct SentMessage {
    MessageId id = {};
    std::vector<uint8_t> bytes;

    operator ByteView() const { return {bytes.data(), bytes.size()}; }
};

/// Keeps what is sent. The trace shows a message's first bytes, without the zeros at their end.
class NetEngine final : public Service, public INetEngine {
public:
    using Service::Service;

    int SendPacket(int32_t connection, const Packet& packet) override;
    int SendVariant(bool alternate_path, const int32_t* connection, const Packet& packet) override;
    void SetOption(int32_t option, int32_t value) override { Record("SetOption", option, value); }
    int32_t GetLinkValue() override { return link_value; }

    /// Filled only while the trace is recording.
    std::vector<SentMessage> sent;
    int32_t last_connection = 0;
    ServerTime last_time;
    int result = 0;
    int32_t link_value = 0;

private:
    int Keep(const Packet& packet);
};

/// The server's clock is the client's.
class Sync final : public Service, public ISync {
public:
    using Service::Service;

    void GetTimeInto(bool a0, ServerTime& result) override { result = GetTime(a0); }
    ServerTime GetTime(bool for_sending);
    void Normalize(ServerTime& time) override;
    void ApplyServerValue(int32_t value) override { Record("ApplyServerValue", value); }
    void OnLoginMessage() override { Record("OnLoginMessage"); }
    void SetLastSendTick(uint32_t tick) override { last_send_tick = tick; }

    int32_t microseconds = 0;
    uint32_t last_send_tick = 0;
};

/// An item lock that keeps what it is given. While it is open it also grants permission, once the call has returned.
class SafeLock final : public Service, public ISafeLock {
public:
    using Service::Service;

    int GuardedSend(GuardCode guard, MessageId id, ByteView buffer, int32_t count, int32_t lock_kind,
                    int32_t value) override;

    std::vector<SentMessage> guarded;
    bool accepts = true;
};

/// The part of the client that turns equipment requests into messages. It keeps them.
class EquipRequests final : public Service {
public:
    struct Request : SentMessage {
        int32_t service = 0;
    };

    explicit EquipRequests(Client& client);

    std::vector<Request> sent;
};

class DownloadLogic final : public TService<IDownloadLogic> {
public:
    using TService::TService;

    bool IsReady() override { return ready; }
    void RequestImage(uint32_t image_id, int32_t priority) override { Record("RequestImage", image_id, priority); }
    void NotifyEnterGame() override { Record("NotifyEnterGame"); }
    void RequestModels(const int32_t* numbers, int32_t count) override {
        models.assign(numbers, numbers + (numbers ? std::max(count, 0) : 0));
    }
    void OnServicesCreated() override;

    bool ready = false;
    /// Whether it keeps the login's waiting box up, as it does while it has something to fetch first.
    bool holds_login = false;
    std::vector<int32_t> models;
};

class NpcSystem final : public Service, public INPCSystem {
public:
    using Service::Service;

    int32_t GetCurrentNpcId() override { return current_npc_id; }
    bool IsBusy() override { return busy; }

    int32_t current_npc_id = 0;
    bool busy = false;
};

}  // namespace orvandel::host
