#include "platform/loopback.h"

#include <winsock2.h>

#include <ws2tcpip.h>

namespace orvandel::platform {
namespace {

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

SOCKET Native(intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

intptr_t Handle(SOCKET socket) {
    return socket == INVALID_SOCKET ? -1 : static_cast<intptr_t>(socket);
}

bool WaitReadable(intptr_t handle, uint32_t wait_ms) {
    WSAPOLLFD watched{};
    watched.fd = Native(handle);
    watched.events = POLLRDNORM;
    return WSAPoll(&watched, 1, static_cast<INT>(wait_ms)) > 0;
}

}  // namespace

SocketsStarted::SocketsStarted() {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

SocketsStarted::~SocketsStarted() {
    if (started_) WSACleanup();
}

LoopbackSocket& LoopbackSocket::operator=(LoopbackSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.Take();
    }
    return *this;
}

LoopbackSocket LoopbackSocket::Connect(uint16_t port) {
    LoopbackSocket socket(Handle(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!socket) return {};
    const sockaddr_in address = LoopbackAddress(port);
    if (connect(Native(socket.handle_), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return socket;
}

void LoopbackSocket::SetTimeouts(uint32_t milliseconds) {
    const DWORD time = milliseconds;
    setsockopt(Native(handle_), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&time), sizeof time);
    setsockopt(Native(handle_), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&time), sizeof time);
}

bool LoopbackSocket::SendAll(ByteView bytes) {
    size_t sent = 0;
    while (handle_ >= 0 && sent < bytes.size()) {
        const int count = send(Native(handle_), reinterpret_cast<const char*>(bytes.data() + sent),
                               static_cast<int>(bytes.size() - sent), 0);
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return handle_ >= 0;
}

int LoopbackSocket::Receive(WritableBytes buffer, uint32_t wait_ms) {
    if (handle_ < 0 || buffer.empty()) return -1;
    if (!WaitReadable(handle_, wait_ms)) return 0;
    const int count = recv(Native(handle_), reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()), 0);
    return count <= 0 ? -1 : count;
}

void LoopbackSocket::Close() {
    if (handle_ >= 0) closesocket(Native(Take()));
}

LoopbackListener::LoopbackListener(uint16_t port) {
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    sockaddr_in address = LoopbackAddress(port);
    int size = sizeof address;
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closesocket(listener);
        return;
    }
    handle_ = Handle(listener);
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (handle_ >= 0) closesocket(Native(handle_));
}

LoopbackSocket LoopbackListener::Accept(uint32_t wait_ms) {
    if (handle_ < 0 || !WaitReadable(handle_, wait_ms)) return {};
    return LoopbackSocket(Handle(accept(Native(handle_), nullptr, nullptr)));
}

}  // namespace orvandel::platform
