#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sockets.h"
#include "sdk/bytes.h"

// Asking the update servers of "update.cfg" whether the client is current, through the proxy of "proxy.cfg".
namespace orvandel::support {

struct UpdateConfig {
    uint32_t client_version = 0;
    uint16_t port = 0;
    /// In the random order in which they are tried.
    std::vector<std::string> servers;
};

/// The server's answer, as the account stage reads it and the patcher receives it: numbers in host order.
class UpdateReplyBlock {
public:
    static constexpr size_t kSize = 1240;
    static constexpr int32_t kHasPairs = 101;

    int32_t Result() const { return View().I32(0); }
    /// The newest client, packed as `ParseDottedVersion` packs.
    int32_t NewestVersion() const { return View().I32(12); }
    uint32_t TextLength(int which) const { return View().U32(which == 1 ? 20 : 104); }
    std::string_view Text(int which) const { return View().Text(which == 1 ? 24 : 108, 80); }
    /// The address slots 1 to 3: an IPv4 address in network order and a value.
    ByteView SlotAddress(int slot) const { return View().Sub(188 + 8 * static_cast<size_t>(slot - 1), 4); }
    int32_t SlotValue(int slot) const { return View().I32(192 + 8 * static_cast<size_t>(slot - 1)); }
    uint32_t PairBytes() const { return View().U32(212); }

    ByteView View() const { return {bytes_.data(), bytes_.size()}; }
    WritableBytes Bytes() { return {bytes_.data(), bytes_.size()}; }

private:
    std::array<uint8_t, kSize> bytes_{};
};

/// The four dot-separated parts of the first 63 characters as one number, a missing part counting as 0.
uint32_t ParseDottedVersion(std::string_view text);
/// The file version a.b.c.d of the client's program as a * 100000000 + b * 1000000 + c * 1000 + d; 0 without one.
uint32_t GetClientFileVersion();
/// "host[:port]": the host is looked up, the port replaced when one is given. 1, or -1.
int ResolveServerAddress(std::string_view text, platform::Endpoint& address);

class UpdateCheck {
public:
    /// `wait_ms` limits each wait for a connection, and the whole of a server's answer: one that trickles or stalls
    /// is given up on once that time has passed.
    explicit UpdateCheck(uint32_t wait_ms) : wait_ms_(wait_ms) {}

    /// Reads "update.cfg" anew. 1 when it names a server, else -1.
    int LoadUpdateConfig();
    /// Up to five rounds over the servers, with a pause of 4 seconds between two tries. 1 when one answered.
    int QueryUpdateServers(int32_t request_value);

    const UpdateConfig& Config() const { return config_; }
    const UpdateReplyBlock& Reply() const { return reply_; }

private:
    bool AskServer(const std::string& server, int32_t request_value);
    bool ReceivePairs(platform::TcpSocket& socket, const platform::Deadline& answer);

    uint32_t wait_ms_;
    UpdateConfig config_;
    UpdateReplyBlock reply_;
};

/// The process's check, whose reply the patcher is handed.
UpdateCheck& ClientUpdateCheck();

}  // namespace orvandel::support
