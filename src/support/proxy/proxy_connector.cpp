#include "support/proxy/proxy_connector.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "framework/format.h"
#include "framework/text.h"
#include "platform/clock.h"
#include "platform/ntlm.h"
#include "support/proxy/base64.h"
#include "support/wire/network_order.h"

namespace orvandel::support {
namespace {

using platform::Endpoint;
using platform::TcpSocket;

/// No proxy answer is longer, and none is read beyond its end, so that the target's bytes stay for the caller.
constexpr size_t kMaxHeaderBytes = 8192;
constexpr size_t kMaxDroppedBody = 65536;
constexpr size_t kMaxNtlmText = 63;
constexpr uint16_t kHttpsPort = 443;
constexpr int kHttpOk = 200;

bool SendText(TcpSocket& socket, std::string_view text, uint32_t wait_ms) {
    return socket.SendAll({text.data(), text.size()}, wait_ms);
}

/// Exactly `count` bytes, all of them within `wait_ms`, so that a proxy that trickles its answer is given up on.
std::optional<std::vector<uint8_t>> ReceiveBytes(TcpSocket& socket, size_t count, uint32_t wait_ms) {
    std::vector<uint8_t> bytes(count);
    if (!socket.ReceiveExactly({bytes.data(), bytes.size()}, platform::Deadline(wait_ms))) return std::nullopt;
    return bytes;
}

/// An HTTP answer's head, up to and with its blank line, all of it within `wait_ms`. Nothing for a head that the proxy
/// leaves unfinished, whose rest would be taken for the target's bytes.
std::optional<std::string> ReceiveHead(TcpSocket& socket, uint32_t wait_ms) {
    const platform::Deadline deadline(wait_ms);
    std::string head;
    while (!head.ends_with("\r\n\r\n") && !head.ends_with("\n\n")) {
        if (head.size() >= kMaxHeaderBytes) return std::nullopt;
        const uint32_t left = deadline.LeftMs();
        char byte = 0;
        if (left == 0 || socket.ReceiveSome({&byte, 1}, left) != 1) return std::nullopt;
        head += byte;
    }
    return head;
}

/// The value of a header line that starts with `name` exactly.
std::string_view HeaderValue(std::string_view head, std::string_view name) {
    const size_t found = head.find(name);
    if (found == std::string_view::npos) return {};
    const std::string_view rest = head.substr(found + name.size());
    return rest.substr(0, rest.find_first_of("\r\n "));
}

/// The value of the header field of that name, whose name HTTP compares without regard to case.
std::string_view HeaderField(std::string_view head, std::string_view name) {
    for (size_t line = 0; line < head.size();) {
        const size_t end = std::min(head.find('\n', line), head.size());
        std::string_view text = head.substr(line, end - line);
        if (text.size() > name.size() && text[name.size()] == ':' &&
            EqualIgnoringCase(text.substr(0, name.size()), name)) {
            text.remove_prefix(name.size() + 1);
            text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
            return text.substr(0, text.find_first_of("\r "));
        }
        line = end + 1;
    }
    return {};
}

bool ConnectTo(TcpSocket& socket, const ProxySection& proxy, uint32_t wait_ms) {
    if (!socket) socket = TcpSocket::Open();
    return socket.Connect(proxy.Endpoint(), wait_ms);
}

std::string ConnectRequest(Endpoint target, uint16_t port, std::string_view extra_headers) {
    return Format(
        "CONNECT %s:%d HTTP/1.1\r\n%sAccept: */*\r\nContent-Type: text/html\r\nProxy-Connection: "
        "Keep-Alive\r\nContent-length: 0\r\n\r\n",
        platform::Dotted(target.address), port, extra_headers);
}

/// One request, and whether the proxy answered 200. The answer's body, if any, stays unread.
bool Granted(TcpSocket& socket, std::string_view request, uint32_t wait_ms, int send_failure, int refusal,
             int& result) {
    if (!SendText(socket, request, wait_ms)) {
        result = send_failure;
        return false;
    }
    const std::optional<std::string> head = ReceiveHead(socket, wait_ms);
    result = head && ParseHttpStatus(*head) == kHttpOk ? 0 : refusal;
    return result == 0;
}

int HttpConnectPlain(TcpSocket& socket, Endpoint target, uint16_t port, uint32_t wait_ms) {
    int result = 0;
    Granted(socket, ConnectRequest(target, port, ""), wait_ms, -1998, -1997, result);
    return result;
}

int HttpConnectBasic(TcpSocket& socket, const ProxySection& proxy, Endpoint target, uint16_t port, uint32_t wait_ms) {
    const std::string login = std::string(CutText(proxy.user + ":" + proxy.password, 127));
    const std::string header =
        "Proxy-Authorization: Basic " + Base64Encode({login.data(), login.size()}, kBase64SingleLine) + "\r\n";
    int result = 0;
    Granted(socket, ConnectRequest(target, port, header), wait_ms, -1996, -1995, result);
    return result;
}

int HttpConnectNtlm(TcpSocket& socket, const ProxySection& proxy, Endpoint target, uint16_t port, uint32_t wait_ms) {
    const auto cut = [](const std::string& text) { return std::string(CutText(text, kMaxNtlmText)); };
    const std::unique_ptr<platform::NtlmHandshake> handshake =
        platform::NtlmHandshake::Start(cut(proxy.user), cut(proxy.password), cut(proxy.domain));
    if (!handshake) return -1994;
    const std::optional<std::vector<uint8_t>> first = handshake->FirstToken();
    if (!first) return -1993;
    const auto request = [&](const std::vector<uint8_t>& token) {
        const std::string host = Format("%s:%d", platform::Dotted(target.address), port);
        return ConnectRequest(target, port,
                              "Host: " + host + "\r\nProxy-Authorization: NTLM " +
                                  Base64Encode({token.data(), token.size()}, kBase64SingleLine) + "\r\n");
    };
    if (!SendText(socket, request(*first), wait_ms)) return -1993;

    const std::optional<std::string> challenge_head = ReceiveHead(socket, wait_ms);
    if (!challenge_head) return -1992;
    const std::string_view challenge_text = HeaderValue(*challenge_head, "Proxy-Authenticate: NTLM ");
    if (challenge_text.empty()) return -1992;
    // The challenge's body comes before the answer to the next request on this connection.
    size_t body = 0;
    const std::string_view length = HeaderField(*challenge_head, "Content-Length");
    std::from_chars(length.data(), length.data() + length.size(), body);
    if (body > kMaxDroppedBody || (body > 0 && !ReceiveBytes(socket, body, wait_ms))) return -1992;
    std::vector<uint8_t> challenge = Base64Decode(challenge_text);
    if (challenge.size() > 1024) challenge.resize(1024);
    const std::optional<std::vector<uint8_t>> answer = handshake->Answer({challenge.data(), challenge.size()});
    if (!answer) return -1992;

    int result = 0;
    Granted(socket, request(*answer), wait_ms, -1991, -1990, result);
    return result;
}

}  // namespace

int ParseHttpStatus(std::string_view response) {
    const size_t space = response.find(' ');
    if (space == std::string_view::npos) return 0;
    // A status line that the buffer ends in has no CR, LF or space after its number.
    const std::string_view rest = response.substr(space + 1);
    const std::string_view number = rest.substr(0, rest.find_first_of("\r\n "));
    int status = 0;
    std::from_chars(number.data(), number.data() + number.size(), status);
    return status;
}

int Socks5Connect(TcpSocket& socket, const ProxySection& proxy, Endpoint target, uint32_t wait_ms) {
    if (!ConnectTo(socket, proxy, wait_ms)) return -1000;
    static constexpr uint8_t kGreeting[] = {5, 2, 0, 2};
    if (!socket.SendAll({kGreeting, sizeof kGreeting}, wait_ms)) return -999;
    const auto choice = ReceiveBytes(socket, 2, wait_ms);
    if (!choice || (*choice)[0] != 5) return -998;
    if ((*choice)[1] == 2) {
        const std::string user(CutText(proxy.user, 255));
        const std::string password(CutText(proxy.password, 255));
        std::vector<uint8_t> login = {1, static_cast<uint8_t>(user.size())};
        login.insert(login.end(), user.begin(), user.end());
        login.push_back(static_cast<uint8_t>(password.size()));
        login.insert(login.end(), password.begin(), password.end());
        if (!socket.SendAll({login.data(), login.size()}, wait_ms)) return -997;
        const auto status = ReceiveBytes(socket, 2, wait_ms);
        if (!status || (*status)[0] != 1 || (*status)[1] != 0) return -996;
    } else if ((*choice)[1] != 0) {
        return -998;
    }

    std::vector<uint8_t> request = {5, 1, 0, 1};
    AppendBigEndian32(request, target.address);
    AppendBigEndian16(request, target.port);
    if (!socket.SendAll({request.data(), request.size()}, wait_ms)) return -995;
    // The reply's length follows from its address type; all of it is read, and nothing more.
    const auto reply = ReceiveBytes(socket, 4, wait_ms);
    if (!reply || (*reply)[0] != 5 || (*reply)[1] != 0) return -994;
    size_t address_size = 0;
    switch ((*reply)[3]) {
        case 1: address_size = 4; break;
        case 4: address_size = 16; break;
        case 3: {
            const auto length = ReceiveBytes(socket, 1, wait_ms);
            if (!length) return -994;
            address_size = (*length)[0];
            break;
        }
        default: return -994;
    }
    return ReceiveBytes(socket, address_size + 2, wait_ms) ? 0 : -994;
}

int Socks4Connect(TcpSocket& socket, const ProxySection& proxy, Endpoint target, uint32_t wait_ms) {
    if (!ConnectTo(socket, proxy, wait_ms)) return -3000;
    std::vector<uint8_t> request = {4, 1};
    AppendBigEndian16(request, target.port);
    AppendBigEndian32(request, target.address);
    request.push_back(0);
    if (!socket.SendAll({request.data(), request.size()}, wait_ms)) return -2999;
    const auto reply = ReceiveBytes(socket, 8, wait_ms);
    return reply && (*reply)[0] == 0 && (*reply)[1] == 0x5A ? 0 : -2998;
}

int HttpsProxyConnect(TcpSocket& socket, const ProxySection& proxy, Endpoint target, uint32_t wait_ms) {
    enum class Way { kPlain, kBasic, kNtlm };
    struct Attempt {
        Way way;
        bool to_https_port;
    };
    static constexpr Attempt kAttempts[] = {{Way::kPlain, false}, {Way::kPlain, true}, {Way::kBasic, false},
                                            {Way::kBasic, true},  {Way::kNtlm, false}, {Way::kNtlm, true}};
    for (size_t number = 0; number < std::size(kAttempts); ++number) {
        if (number > 0) socket = TcpSocket::Open();
        if (!ConnectTo(socket, proxy, wait_ms)) continue;
        const Attempt attempt = kAttempts[number];
        const uint16_t port = attempt.to_https_port ? kHttpsPort : target.port;
        int result = 0;
        switch (attempt.way) {
            case Way::kPlain: result = HttpConnectPlain(socket, target, port, wait_ms); break;
            case Way::kBasic: result = HttpConnectBasic(socket, proxy, target, port, wait_ms); break;
            case Way::kNtlm: result = HttpConnectNtlm(socket, proxy, target, port, wait_ms); break;
        }
        if (result == 0) return static_cast<int>(number + 1);
    }
    socket = TcpSocket::Open();
    return -1999;
}

int ConnectThroughProxy(TcpSocket& socket, Endpoint target, const std::string& path, uint32_t wait_ms) {
    ProxyConfig config;
    LoadProxyConfig(config, path);
    socket = TcpSocket::Open();
    if (!socket) return -1;
    switch (config.type) {
        case kProxyNone: return socket.Connect(target, wait_ms) ? 0 : -2;
        case kProxySocks5: return Socks5Connect(socket, config.socks5, target, wait_ms);
        case kProxyHttps: return HttpsProxyConnect(socket, config.https, target, wait_ms);
        case kProxySocks4: return Socks4Connect(socket, config.socks4, target, wait_ms);
    }
    return -3;
}

}  // namespace orvandel::support
