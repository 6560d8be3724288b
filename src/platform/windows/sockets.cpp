#include "platform/sockets.h"

#include <winsock2.h>

#include <ws2tcpip.h>

#include <algorithm>

namespace orvandel::platform {
namespace {

/// Winsock is started once, at the first socket, and stays so.
bool SocketsStarted() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET Sock(intptr_t handle) {
    return static_cast<SOCKET>(handle);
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

/// Whether the socket became ready within the time, and before `stop`, when given, was set; `write` waits to send,
/// else to receive.
bool Await(SOCKET socket, bool write, uint32_t wait_ms, const std::atomic<bool>* stop = nullptr) {
    fd_set ready;
    fd_set failed;
    int count = 0;
    for (uint32_t left = wait_ms;;) {
        const uint32_t slice = stop ? std::min(left, kStopCheckMs) : left;
        FD_ZERO(&ready);
        FD_SET(socket, &ready);
        FD_ZERO(&failed);
        FD_SET(socket, &failed);
        timeval limit{static_cast<long>(slice / 1000), static_cast<long>(slice % 1000 * 1000)};
        count = select(0, write ? nullptr : &ready, write ? &ready : nullptr, write ? &failed : nullptr, &limit);
        left -= slice;
        if (count != 0 || left == 0 || (stop && *stop)) break;
    }
    if (count == 0) WSASetLastError(WSAETIMEDOUT);
    return count > 0 && FD_ISSET(socket, &ready);
}

bool MakeNonBlocking(SOCKET socket) {
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}

bool WouldBlock() {
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS || error == WSAEINTR;
}

}  // namespace

std::string HostName() {
    if (!SocketsStarted()) return {};
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

namespace detail {

std::optional<Ipv4> SystemLookUpHost(const std::string& name) {
    if (!SocketsStarted()) return std::nullopt;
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
    if (!SocketsStarted()) return {};
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET) return {};
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    TcpSocket opened(static_cast<intptr_t>(socket));
    return MakeNonBlocking(socket) ? std::move(opened) : TcpSocket();
}

bool TcpSocket::Connect(Endpoint peer, uint32_t wait_ms, const std::atomic<bool>* stop) const {
    if (!*this) return false;
    const sockaddr_in address = AddressOf(peer);
    if (connect(Sock(handle_), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (!WouldBlock()) return false;
    // A refused connection shows among the failed sockets, not the writable ones; its reason is read all the same.
    const bool connected = Await(Sock(handle_), true, wait_ms, stop);
    const int waited = WSAGetLastError();
    int error = 0;
    int size = sizeof error;
    if (getsockopt(Sock(handle_), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0) return false;
    WSASetLastError(error != 0 || connected ? error : waited);
    return connected && error == 0;
}

bool TcpSocket::SendAll(ByteView bytes, uint32_t wait_ms, const std::atomic<bool>* stop) const {
    for (size_t sent = 0; sent < bytes.size();) {
        if (!*this || !Await(Sock(handle_), true, wait_ms, stop)) return false;
        const int piece = static_cast<int>(std::min<size_t>(bytes.size() - sent, INT32_MAX));
        const int count = send(Sock(handle_), reinterpret_cast<const char*>(bytes.data() + sent), piece, 0);
        if (count == SOCKET_ERROR && WouldBlock()) continue;
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

int TcpSocket::ReceiveSome(WritableBytes buffer, uint32_t wait_ms) const {
    while (*this && Await(Sock(handle_), false, wait_ms)) {
        const int piece = static_cast<int>(std::min<size_t>(buffer.size(), INT32_MAX));
        const int count = recv(Sock(handle_), reinterpret_cast<char*>(buffer.data()), piece, 0);
        if (count >= 0) return count;
        if (!WouldBlock()) return -1;
    }
    return -1;
}

std::string TcpSocket::LastErrorText() {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(WSAGetLastError()), 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

void TcpSocket::Close() {
    if (handle_ != kNone) closesocket(Sock(Release()));
}

TcpListener::TcpListener(uint16_t port, int queue) {
    if (!SocketsStarted()) return;
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET) return;
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    sockaddr_in address = AddressOf({INADDR_LOOPBACK, port});
    int size = sizeof address;
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        listen(socket, queue < 0 ? SOMAXCONN : queue) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 || !MakeNonBlocking(socket)) {
        closesocket(socket);
        return;
    }
    handle_ = static_cast<intptr_t>(socket);
    port_ = ntohs(address.sin_port);
}

TcpListener::~TcpListener() {
    Close();
}

TcpSocket TcpListener::Accept(uint32_t wait_ms) const {
    if (handle_ == TcpSocket::kNone || !Await(Sock(handle_), false, wait_ms)) return {};
    const SOCKET socket = accept(Sock(handle_), nullptr, nullptr);
    if (socket == INVALID_SOCKET) return {};
    TcpSocket accepted(static_cast<intptr_t>(socket));
    return MakeNonBlocking(socket) ? std::move(accepted) : TcpSocket();
}

void TcpListener::Close() {
    if (handle_ != TcpSocket::kNone) closesocket(Sock(handle_));
    handle_ = TcpSocket::kNone;
}

}  // namespace orvandel::platform
