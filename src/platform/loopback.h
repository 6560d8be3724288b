#pragma once

#include <cstdint>
#include <optional>

#include "sdk/bytes.h"

// TCP connections to and from programs on this machine, over 127.0.0.1.
namespace orvandel::platform {

/// The system's sockets, as long as this object lives. Windows needs them started; POSIX always has them.
class SocketsStarted {
public:
    SocketsStarted();
    ~SocketsStarted();
    SocketsStarted(const SocketsStarted&) = delete;
    SocketsStarted& operator=(const SocketsStarted&) = delete;

    explicit operator bool() const { return started_; }

private:
    bool started_ = false;
};

/// One connection, closed with this object.
class LoopbackSocket {
public:
    LoopbackSocket() = default;
    LoopbackSocket(LoopbackSocket&& other) noexcept : handle_(other.Take()) {}
    LoopbackSocket& operator=(LoopbackSocket&& other) noexcept;
    ~LoopbackSocket() { Close(); }

    /// Closed when nobody accepts on that port.
    static LoopbackSocket Connect(uint16_t port);

    explicit operator bool() const { return handle_ >= 0; }

    /// A send or a receive that waits longer than this fails.
    void SetTimeouts(uint32_t milliseconds);
    /// All the bytes, or false.
    bool SendAll(ByteView bytes);
    /// Waits up to `wait_ms` for bytes, and gives how many arrived: 0 when none did in that time, -1 when the other
    /// side has closed the connection or on an error.
    int Receive(WritableBytes buffer, uint32_t wait_ms);
    void Close();

private:
    explicit LoopbackSocket(intptr_t handle) : handle_(handle) {}
    intptr_t Take() {
        const intptr_t handle = handle_;
        handle_ = -1;
        return handle;
    }

    friend class LoopbackListener;
    intptr_t handle_ = -1;
};

/// Accepts connections on a port of 127.0.0.1.
class LoopbackListener {
public:
    /// Port 0 takes one that is free. Closed when the port cannot be had.
    explicit LoopbackListener(uint16_t port = 0);
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener();

    explicit operator bool() const { return handle_ >= 0; }
    uint16_t Port() const { return port_; }

    /// Waits up to `wait_ms` for a connection; closed when none came.
    LoopbackSocket Accept(uint32_t wait_ms);

private:
    intptr_t handle_ = -1;
    uint16_t port_ = 0;
};

}  // namespace orvandel::platform
