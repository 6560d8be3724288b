#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "game/download/frames.h"
#include "game/download/ring_buffer.h"

namespace orvandel::game {

/// The connection to the downloader program, kept by a thread of its own. The thread connects to the first of three
/// loopback ports that answers, waits 10, 12, 14 ... seconds between attempts, closes a connection that has been
/// silent for a minute, sends what the client queues and hands the client what arrives. The client's side of it
/// (`Queue`, `Received`, `Start`, `Stop`) belongs to the main thread.
class DownloaderLink {
public:
    static constexpr int kSlots = 8;
    using Outgoing = TRingBuffer<OutgoingFrame, kSlots>;
    using Incoming = TRingBuffer<IncomingFrame, kSlots>;

    DownloaderLink() = default;
    DownloaderLink(const DownloaderLink&) = delete;
    DownloaderLink& operator=(const DownloaderLink&) = delete;
    ~DownloaderLink() { Stop(); }

    void SetPorts(const std::array<uint16_t, 3>& ports) { ports_ = ports; }
    /// Starts the thread afresh.
    void Start();
    /// Stops the thread and waits for it, which takes a few milliseconds, then empties both buffers.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

    /// Queues a frame of an id that goes out, with its payload, which is cut or padded to the id's length. False when
    /// the buffer is full.
    bool Queue(FrameId id, ByteView payload);
    /// What has arrived, and how each connection attempt went, in order.
    Incoming& Received() { return incoming_; }
    const Incoming& Received() const { return incoming_; }
    /// Which of the ports answered last; -1 before the first connection.
    int ConnectedPort() const { return connected_port_; }

private:
    class Connection;

    void Run();

    std::array<uint16_t, 3> ports_{};
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connected_port_ = -1;
    /// Touched by the thread only, and kept from one thread to the next.
    int attempts_ = 0;
    Outgoing outgoing_;
    Incoming incoming_;
};

}  // namespace orvandel::game
