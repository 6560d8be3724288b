#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/sockets.h"
#include "support/config/settings.h"

// The client of the operator's system servers: one encrypted request and answer over a fresh TCP connection, to the
// first server of "sys_svr.conf" or the gateway that takes it. Callable from several threads at once.
namespace orvandel::support {

/// The servers to try, in order. The gateway takes entry 1 before every request.
struct SvrConfig {
    static constexpr int kMaxEntries = 10;

    std::array<platform::Endpoint, kMaxEntries> entries{};
    int32_t count = 0;
    int32_t current = 0;
    bool loaded = false;
};

enum SvrResult : int32_t {
    kSvrSetupFailed = -1,
    kSvrVersionError = 1,
    kSvrWrongMessageType = 2,
    kSvrWrongOperation = 3,
    kSvrReceiveFailed = 4,
    kSvrAnswerTooLong = 5,
    kSvrLengthOverload = 6,
    kSvrConfigFailed = 8,
    kSvrConnectFailed = 9,
    kSvrSendFailed = 10,
};

class SvrClient {
public:
    static constexpr int32_t kMinReplySize = 97;
    static constexpr int32_t kMaxPayload = 484;
    static constexpr uint16_t kGatewayPort = 5692;

    /// `config_folder` holds "sys_svr.conf", and ends in a separator. The table is read at once.
    SvrClient(std::string config_folder, uint32_t socket_timeout_ms);
    ~SvrClient();
    SvrClient(const SvrClient&) = delete;
    SvrClient& operator=(const SvrClient&) = delete;

    /// Copies the table, reading the file the first time. 0, or -2 with the reason in `error`.
    int32_t LoadSvrConfig(SvrConfig* copy, std::string& error);
    void SetSvrEntry(const char* address, uint16_t port, int index);

    /// Asks the servers. The payload of the answer goes to `reply`, which holds `*reply_size` bytes (at least 97, and
    /// 484 are enough for any answer); `*reply_size` becomes its length. Gives the server's result, or a `SvrResult`
    /// with the reasons appended to `error` (which holds `error_capacity` bytes, over 255).
    int32_t SendSvrRequest(int32_t operation, int32_t value, const char* address_text, char* reply, int32_t* reply_size,
                           char* error, int32_t error_capacity);

private:
    struct Registered {
        std::thread::id thread;
        platform::TcpSocket socket;
        int64_t since = 0;
    };

    int32_t Exchange(int32_t operation, int32_t value, const char* address_text, const Key16& key, char* reply,
                     int32_t* reply_size, std::string& error);
    /// The calling thread's connection, made now unless it has one. Null with the reason in `error`.
    platform::TcpSocket* Connect(std::string& error);
    void Unregister();

    std::string config_path_;
    uint32_t timeout_ms_;
    std::mutex config_mutex_;
    SvrConfig config_;
    std::mutex registry_mutex_;
    std::array<Registered, 128> registry_;
};

/// The process's client: "sys_svr.conf" in the folder that "SYS_CONF_PATH" names, or in "c:\sys\"; the time-out of
/// "SYS_SOCKET_TIMEOUT" in seconds, or 5.
SvrClient& SystemServers();

inline int32_t SendSvrRequest(int32_t operation, int32_t value, const char* address_text, char* reply,
                              int32_t* reply_size, char* error, int32_t error_capacity) {
    return SystemServers().SendSvrRequest(operation, value, address_text, reply, reply_size, error, error_capacity);
}

}  // namespace orvandel::support
