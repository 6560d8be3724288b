#include "host/peers/scripted_peer.h"

namespace orvandel::host {
namespace {

constexpr uint32_t kPeerWaitMs = 5000;
constexpr uint32_t kAcceptSliceMs = 20;

}  // namespace

std::optional<std::string> PeerConnection::Read(size_t count) {
    while (pending_.size() < count) {
        char buffer[4096];
        const int received = socket_.ReceiveSome({buffer, sizeof buffer}, kPeerWaitMs);
        if (received <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(received));
    }
    std::string taken = pending_.substr(0, count);
    pending_.erase(0, count);
    return taken;
}

std::optional<std::string> PeerConnection::ReadUntil(std::string_view end) {
    for (;;) {
        if (const size_t found = pending_.find(end); found != std::string::npos) return Read(found + end.size());
        char buffer[4096];
        const int received = socket_.ReceiveSome({buffer, sizeof buffer}, kPeerWaitMs);
        if (received <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(received));
    }
}

bool PeerConnection::Send(std::string_view bytes) {
    return socket_.SendAll({bytes.data(), bytes.size()}, kPeerWaitMs);
}

void PeerConnection::AwaitClose() {
    char buffer[256];
    while (socket_.ReceiveSome({buffer, sizeof buffer}, kPeerWaitMs) > 0) {
    }
}

ScriptedPeer::ScriptedPeer(Script script) : script_(std::move(script)) {
    thread_ = std::thread([this] {
        while (!stopping_) {
            platform::TcpSocket socket = listener_.Accept(kAcceptSliceMs);
            if (!socket) continue;
            ++connections_;
            PeerConnection connection(std::move(socket));
            script_(connection);
        }
    });
}

ScriptedPeer::~ScriptedPeer() {
    stopping_ = true;
    thread_.join();
}

}  // namespace orvandel::host
