#include "platform/sockets.h"

#include <charconv>
#include <mutex>

namespace orvandel::platform {
namespace {

std::mutex names_mutex;
const ScopedHostNames::Table* replaced_names = nullptr;

}  // namespace

std::string Dotted(Ipv4 address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string(address >> shift & 0xFF);
    }
    return text;
}

std::optional<Ipv4> ParseDotted(std::string_view text) {
    Ipv4 address = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && (at == end || *at++ != '.')) return std::nullopt;
        unsigned value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next - at > 3 || value > 255) return std::nullopt;
        address = address << 8 | value;
        at = next;
    }
    return at == end ? std::optional(address) : std::nullopt;
}

std::optional<Ipv4> LookUpHost(std::string_view name) {
    {
        const std::scoped_lock lock(names_mutex);
        if (replaced_names) {
            const auto found = replaced_names->find(name);
            if (found != replaced_names->end()) return found->second;
        }
    }
    if (name.empty()) return std::nullopt;
    return detail::SystemLookUpHost(std::string(name));
}

ScopedHostNames::ScopedHostNames(Table names) : names_(std::move(names)) {
    const std::scoped_lock lock(names_mutex);
    outer_ = replaced_names;
    replaced_names = &names_;
}

ScopedHostNames::~ScopedHostNames() {
    const std::scoped_lock lock(names_mutex);
    replaced_names = outer_;
}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.Release();
    }
    return *this;
}

bool TcpSocket::ReceiveExactly(WritableBytes buffer, const Deadline& deadline) const {
    for (size_t received = 0; received < buffer.size();) {
        const uint32_t left = deadline.LeftMs();
        const int count = left > 0 ? ReceiveSome(buffer.Sub(received), left) : -1;
        if (count <= 0) return false;
        received += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace orvandel::platform
