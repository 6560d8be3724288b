#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sockets.h"
#include "sdk/bytes.h"

namespace orvandel::host {

/// A frame as it came over the wire.
struct WireFrame {
    int32_t id = 0;
    std::vector<uint8_t> payload;

    ByteView Payload() const { return {payload.data(), payload.size()}; }
};

/// A stand-in for the downloader program: it listens on a loopback port, on a thread of its own, takes one connection
/// at a time, keeps the frames that it receives and sends what it is told to. It answers each heartbeat with one of
/// its own, unless it is told to keep silent. Waits are in real time, as its partner is another thread.
class Downloader {
public:
    /// Port 0 takes a free one.
    explicit Downloader(uint16_t port = 0);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    uint16_t Port() const { return listener_.Port(); }

    /// Sends a frame on the current connection, or on the next one.
    void Send(int32_t id, ByteView payload);
    /// A status frame about a package; the text only for a tip.
    void SendStatus(int32_t package, int32_t kind, int32_t progress, int32_t speed, std::string_view tip = {});
    /// Bytes as they are, which need not make a frame.
    void SendRaw(ByteView bytes);
    /// Closes the current connection once what it was told to send has gone, as a downloader does that ends.
    void Disconnect();
    void SetSilent(bool silent) { silent_ = silent; }

    int Connections() const { return connections_; }
    /// Whether a connection is open, which the client may have closed.
    bool IsConnected() const { return connected_; }
    std::vector<WireFrame> Received() const;
    std::vector<WireFrame> Received(int32_t id) const;
    void ClearReceived();

private:
    void Run();
    void Serve(platform::TcpSocket& connection);

    platform::TcpListener listener_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> silent_ = false;
    std::atomic<bool> disconnect_ = false;
    std::atomic<int> connections_ = 0;
    std::atomic<bool> connected_ = false;
    mutable std::mutex mutex_;
    std::vector<uint8_t> to_send_;
    std::vector<WireFrame> received_;
    std::thread thread_;
};

}  // namespace orvandel::host
