#include "platform/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace orvandel::platform {
namespace {

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int Fd(intptr_t handle) {
    return static_cast<int>(handle);
}

/// Whether the socket has something to read within `wait_ms`.
bool WaitReadable(intptr_t handle, uint32_t wait_ms) {
    pollfd watched{.fd = Fd(handle), .events = POLLIN, .revents = 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, static_cast<int>(wait_ms));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

SocketsStarted::SocketsStarted() : started_(true) {}
SocketsStarted::~SocketsStarted() = default;

LoopbackSocket& LoopbackSocket::operator=(LoopbackSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.Take();
    }
    return *this;
}

LoopbackSocket LoopbackSocket::Connect(uint16_t port) {
    LoopbackSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
    if (!socket) return {};
    const sockaddr_in address = LoopbackAddress(port);
    if (connect(Fd(socket.handle_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return socket;
}

void LoopbackSocket::SetTimeouts(uint32_t milliseconds) {
    const timeval time{.tv_sec = milliseconds / 1000, .tv_usec = static_cast<suseconds_t>(milliseconds % 1000 * 1000)};
    setsockopt(Fd(handle_), SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time);
    setsockopt(Fd(handle_), SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
}

bool LoopbackSocket::SendAll(ByteView bytes) {
    size_t sent = 0;
    while (handle_ >= 0 && sent < bytes.size()) {
        const ssize_t count = send(Fd(handle_), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return handle_ >= 0;
}

int LoopbackSocket::Receive(WritableBytes buffer, uint32_t wait_ms) {
    if (handle_ < 0 || buffer.empty()) return -1;
    if (!WaitReadable(handle_, wait_ms)) return 0;
    const ssize_t count = recv(Fd(handle_), buffer.data(), buffer.size(), 0);
    return count <= 0 ? -1 : static_cast<int>(count);
}

void LoopbackSocket::Close() {
    if (handle_ >= 0) close(Fd(Take()));
}

LoopbackListener::LoopbackListener(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    const int reuse = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = LoopbackAddress(port);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        return;
    }
    handle_ = fd;
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (handle_ >= 0) close(Fd(handle_));
}

LoopbackSocket LoopbackListener::Accept(uint32_t wait_ms) {
    if (handle_ < 0 || !WaitReadable(handle_, wait_ms)) return {};
    return LoopbackSocket(accept(Fd(handle_), nullptr, nullptr));
}

}  // namespace orvandel::platform
