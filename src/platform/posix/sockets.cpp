#include "platform/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvandel::platform {
namespace {

int Fd(intptr_t handle) {
    return static_cast<int>(handle);
}

sockaddr_in AddressOf(Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

/// How often a wait that may be stopped looks at its flag.
constexpr uint32_t kStopCheckMs = 10;

/// Whether the socket became ready for `events` within the time, and before `stop`, when given, was set.
bool Await(int fd, short events, uint32_t wait_ms, const std::atomic<bool>* stop = nullptr) {
    pollfd entry{fd, events, 0};
    int ready = 0;
    for (uint32_t left = wait_ms;;) {
        const uint32_t slice = stop ? std::min(left, kStopCheckMs) : left;
        do {
            ready = poll(&entry, 1, static_cast<int>(std::min<uint32_t>(slice, INT32_MAX)));
        } while (ready < 0 && errno == EINTR);
        left -= slice;
        if (ready != 0 || left == 0 || (stop && *stop)) break;
    }
    if (ready == 0) errno = ETIMEDOUT;
    return ready > 0;
}

bool MakeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

namespace detail {

std::optional<Ipv4> SystemLookUpHost(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    const Ipv4 address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

}  // namespace detail

TcpSocket TcpSocket::Open() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    TcpSocket opened(fd);
    return MakeNonBlocking(fd) ? std::move(opened) : TcpSocket();
}

bool TcpSocket::Connect(Endpoint peer, uint32_t wait_ms, const std::atomic<bool>* stop) const {
    if (!*this) return false;
    const sockaddr_in address = AddressOf(peer);
    if (connect(Fd(handle_), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINPROGRESS || !Await(Fd(handle_), POLLOUT, wait_ms, stop)) return false;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(Fd(handle_), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return false;
    errno = error;
    return error == 0;
}

bool TcpSocket::SendAll(ByteView bytes, uint32_t wait_ms, const std::atomic<bool>* stop) const {
    for (size_t sent = 0; sent < bytes.size();) {
        if (!*this || !Await(Fd(handle_), POLLOUT, wait_ms, stop)) return false;
        const ssize_t count = send(Fd(handle_), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

int TcpSocket::ReceiveSome(WritableBytes buffer, uint32_t wait_ms) const {
    while (*this && Await(Fd(handle_), POLLIN, wait_ms)) {
        const ssize_t count = recv(Fd(handle_), buffer.data(), buffer.size(), 0);
        if (count >= 0) return static_cast<int>(count);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
    }
    return -1;
}

std::string TcpSocket::LastErrorText() {
    return std::strerror(errno);
}

void TcpSocket::Close() {
    if (handle_ != kNone) close(Fd(Release()));
}

TcpListener::TcpListener(uint16_t port, int queue) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const int reuse = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = AddressOf({INADDR_LOOPBACK, port});
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        listen(fd, queue < 0 ? SOMAXCONN : queue) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 || !MakeNonBlocking(fd)) {
        close(fd);
        return;
    }
    handle_ = fd;
    port_ = ntohs(address.sin_port);
}

TcpListener::~TcpListener() {
    Close();
}

TcpSocket TcpListener::Accept(uint32_t wait_ms) const {
    if (handle_ == TcpSocket::kNone || !Await(Fd(handle_), POLLIN, wait_ms)) return {};
    const int fd = accept4(Fd(handle_), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return fd < 0 ? TcpSocket() : TcpSocket(fd);
}

void TcpListener::Close() {
    if (handle_ != TcpSocket::kNone) close(Fd(handle_));
    handle_ = TcpSocket::kNone;
}

}  // namespace orvandel::platform
