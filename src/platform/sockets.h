#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "sdk/bytes.h"

// TCP over IPv4, where every wait has a time limit.
namespace orvandel::platform {

/// An IPv4 address with its first part in the highest byte.
using Ipv4 = uint32_t;

struct Endpoint {
    Ipv4 address = 0;
    uint16_t port = 0;
};

/// "a.b.c.d".
std::string Dotted(Ipv4 address);
/// Four decimal parts of at most 255, and nothing else.
std::optional<Ipv4> ParseDotted(std::string_view text);

/// The first IPv4 address that the name has, asked of the system's resolver, which also takes a dotted address.
std::optional<Ipv4> LookUpHost(std::string_view name);

/// This machine's own name, empty when the system does not tell it.
std::string HostName();

/// Answers the names it lists, a missing address meaning an unknown name, until it ends. Other names go to the system.
/// An inner scope hides an outer one.
class ScopedHostNames {
public:
    using Table = std::map<std::string, std::optional<Ipv4>, std::less<>>;
    explicit ScopedHostNames(Table names);
    ~ScopedHostNames();
    ScopedHostNames(const ScopedHostNames&) = delete;
    ScopedHostNames& operator=(const ScopedHostNames&) = delete;

private:
    Table names_;
    const Table* outer_;
};

/// One TCP socket, closed with this object.
class TcpSocket {
public:
    TcpSocket() = default;
    TcpSocket(TcpSocket&& other) noexcept : handle_(other.Release()) {}
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    ~TcpSocket() { Close(); }

    /// A new socket, unconnected; closed when the system has none to give.
    static TcpSocket Open();

    explicit operator bool() const { return handle_ != kNone; }

    /// Waits up to `wait_ms` for the connection. A thread that another may stop passes its flag as `stop`: the wait
    /// then ends within a few milliseconds of it being set.
    bool Connect(Endpoint peer, uint32_t wait_ms, const std::atomic<bool>* stop = nullptr) const;
    /// Every byte, each piece sent within `wait_ms`, and no longer than `stop`, when given, stays unset.
    bool SendAll(ByteView bytes, uint32_t wait_ms, const std::atomic<bool>* stop = nullptr) const;
    /// Waits up to `wait_ms` for bytes, and gives how many arrived (at most the buffer's size): 0 when the other side
    /// has closed, -1 on an error or when nothing came in time.
    int ReceiveSome(WritableBytes buffer, uint32_t wait_ms) const;
    /// Fills the buffer before the deadline.
    bool ReceiveExactly(WritableBytes buffer, const Deadline& deadline) const;
    /// The system's words for the last failure of a socket call on this thread.
    static std::string LastErrorText();
    void Close();

private:
    friend class TcpListener;
    static constexpr intptr_t kNone = -1;

    explicit TcpSocket(intptr_t handle) : handle_(handle) {}
    intptr_t Release() {
        const intptr_t handle = handle_;
        handle_ = kNone;
        return handle;
    }

    intptr_t handle_ = kNone;
};

/// Accepts connections on 127.0.0.1.
class TcpListener {
public:
    /// The longest queue of connections waiting for `Accept` that the system allows.
    static constexpr int kLongestQueue = -1;

    /// Port 0 takes one that is free. `queue` connections at most wait for `Accept`; the system answers no more
    /// until one is taken. Closed when the port cannot be had.
    explicit TcpListener(uint16_t port = 0, int queue = kLongestQueue);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    explicit operator bool() const { return handle_ != TcpSocket::kNone; }
    uint16_t Port() const { return port_; }

    /// Closed when nobody came within `wait_ms`.
    TcpSocket Accept(uint32_t wait_ms) const;
    void Close();

private:
    intptr_t handle_ = TcpSocket::kNone;
    uint16_t port_ = 0;
};

namespace detail {
std::optional<Ipv4> SystemLookUpHost(const std::string& name);
}

}  // namespace orvandel::platform
