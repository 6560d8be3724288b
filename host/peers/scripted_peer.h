#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sockets.h"

namespace orvandel::host {

/// One accepted connection, as a peer's script sees it. Every wait gives up after a few seconds.
class PeerConnection {
public:
    explicit PeerConnection(platform::TcpSocket socket) : socket_(std::move(socket)) {}

    /// Nothing when the other side closed or went silent first.
    std::optional<std::string> Read(size_t count);
    /// Up to and with `end`.
    std::optional<std::string> ReadUntil(std::string_view end);
    bool Send(std::string_view bytes);
    /// Waits until the other side closes, so that nothing it sends is lost.
    void AwaitClose();

private:
    platform::TcpSocket socket_;
    std::string pending_;
};

/// A server on 127.0.0.1 that runs its script on each connection, one after the other, on a thread of its own, until
/// it is destroyed. It stands for the proxies, update servers and system servers that the libraries talk to.
class ScriptedPeer {
public:
    using Script = std::function<void(PeerConnection&)>;

    explicit ScriptedPeer(Script script);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    uint16_t Port() const { return listener_.Port(); }
    platform::Endpoint Endpoint() const { return {0x7F000001, Port()}; }
    int Connections() const { return connections_; }

private:
    platform::TcpListener listener_;
    Script script_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> connections_ = 0;
    std::thread thread_;
};

}  // namespace orvandel::host
