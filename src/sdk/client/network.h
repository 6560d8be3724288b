#pragma once

#include "sdk/bytes.h"
#include "sdk/ids/messages.h"
#include "sdk/module.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// A moment on the game server's clock.
struct ServerTime {
    int32_t seconds = 0;
    int32_t microseconds = 0;
};

/// Keeps the client's idea of the server's clock.
class ISync {
public:
    /// `for_sending` is set when the time goes into a packet of the message sender.
    ServerTime GetTime(bool for_sending = false) {
        ServerTime result;
        GetTimeInto(for_sending, result);
        return result;
    }
    virtual void GetTimeInto(bool for_sending, ServerTime& result) = 0;
    /// Carries whole seconds over from the microseconds.
    virtual void Normalize(ServerTime& time) = 0;
    virtual void ApplyServerValue(int32_t value) = 0;
    virtual void OnLoginMessage() = 0;
    virtual void SetLastSendTick(uint32_t tick) = 0;

protected:
    ~ISync() = default;
};

/// A message on its way out. The engine knows each message's length, and takes that much of the buffer.
struct Packet {
    MessageId id = {};
    ByteView buffer;
    int32_t max_length = 10000;
    ServerTime time = {};
};

/// The connection to the game server. A negative result is a failure.
class INetEngine {
public:
    virtual int SendPacket(int32_t connection, const Packet& packet) = 0;
    /// The engine's other ways to send. `connection` is null for those that take none.
    virtual int SendVariant(bool alternate_path, const int32_t* connection, const Packet& packet) = 0;
    virtual void SetOption(int32_t option, int32_t value) = 0;
    virtual int32_t GetLinkValue() = 0;

protected:
    ~INetEngine() = default;
};

/// What a guarded request is about. It comes back in the item lock's events. A module names its own.
enum class GuardCode : int32_t {};

/// The player's item lock, which must approve some requests.
class ISafeLock {
public:
    static constexpr int32_t kAnyLock = -1;

    /// Copies the whole buffer, which is the message sender's, and sends it when the lock allows. A missing buffer only
    /// asks permission, which `events::kSafeLockPermitted` gives. Non-zero means accepted.
    virtual int GuardedSend(GuardCode guard, MessageId id, ByteView buffer, int32_t count = 1,
                            int32_t lock_kind = kAnyLock, int32_t value = -1) = 0;

protected:
    ~ISafeLock() = default;
};

/// The client's own downloader of icons.
class IDownloadLogic : public IModule {
public:
    virtual bool IsReady() = 0;
    virtual void RequestImage(uint32_t image_id, int32_t priority) = 0;
    /// The models of what a character wears, by equipment slot.
    virtual void RequestModels(const int32_t* model_numbers, int32_t count) = 0;
    virtual void NotifyEnterGame() = 0;

protected:
    ~IDownloadLogic() = default;
};

}  // namespace orvandel
