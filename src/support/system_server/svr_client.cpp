#include "support/system_server/svr_client.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/text.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/system_server/padded_tea.h"
#include "support/wire/network_order.h"

namespace orvandel::support {
namespace {

constexpr uint32_t kMagic = 0x54433031;
constexpr uint32_t kRequestVersion = 1;
constexpr uint32_t kAnswerType = 2;
constexpr uint32_t kPayloadSize = 8;
constexpr size_t kHeaderSize = 28;
constexpr uint32_t kMaxAnswerBytes = 512;
constexpr size_t kMaxErrorText = 255;
constexpr int kGatewayEntry = 1;
constexpr int32_t kFilledOnFailure = 96;
constexpr int32_t kConfigUnreadable = -2;
constexpr int32_t kRegistryFull = -4;
constexpr uint32_t kDefaultTimeoutSeconds = 5;

/// A port of "sys_svr.conf": a decimal number and nothing else.
std::optional<int32_t> Decimal(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// Every pair of address and port, up to the table's size, with or without a final line break. Nothing when a pair
/// lacks its port or has a port that is not one.
std::optional<SvrConfig> ParseSvrConfig(std::string_view text) {
    SvrConfig config;
    std::vector<std::string_view> words;
    for (size_t at = 0; at < text.size();) {
        const size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    for (size_t at = 0; at < words.size() && config.count < SvrConfig::kMaxEntries; at += 2) {
        if (at + 1 >= words.size()) return std::nullopt;
        const std::optional<int32_t> port = Decimal(words[at + 1]);
        if (!port || *port <= 0 || *port > 0xFFFF) return std::nullopt;
        // An address that is no dotted number takes its place in the table, but is never tried.
        const platform::Ipv4 address = platform::ParseDotted(words[at]).value_or(0);
        config.entries[static_cast<size_t>(config.count++)] = {address, static_cast<uint16_t>(*port)};
    }
    config.loaded = true;
    return config;
}

/// Adds to what the text holds, within its capacity and the 255 characters that error texts keep to.
void AppendError(char* error, int32_t capacity, std::string_view reason) {
    const size_t limit = std::min<size_t>(static_cast<size_t>(capacity) - 1, kMaxErrorText);
    const size_t held = strnlen(error, limit);
    const size_t count = std::min(reason.size(), limit - held);
    std::memcpy(error + held, reason.data(), count);
    error[held + count] = '\0';
}

void FillOnFailure(char* reply, int32_t* reply_size) {
    if (!reply || !reply_size || *reply_size <= 0) return;
    if (*reply_size > kFilledOnFailure) *reply_size = kFilledOnFailure;
    std::memset(reply, 'a', static_cast<size_t>(*reply_size));
}

std::string SystemConfigFolder() {
    const std::optional<std::string> folder = platform::EnvironmentValue("SYS_CONF_PATH");
    return folder ? *folder + "/" : "c:\\sys\\";
}

uint32_t SystemTimeoutMs() {
    const char* seconds = std::getenv("SYS_SOCKET_TIMEOUT");
    const uint32_t value = seconds ? static_cast<uint32_t>(std::strtoul(seconds, nullptr, 10)) : 0;
    return (value == 0 ? kDefaultTimeoutSeconds : std::min<uint32_t>(value, 86400)) * 1000;
}

/// Why an exchange with the servers failed: the result, and the reason added to the error text.
struct Failure {
    int32_t result;
    std::string_view reason;
};

std::vector<uint8_t> SvrRequest(int32_t operation, int32_t value, const char* address_text) {
    std::vector<uint8_t> request;
    for (const uint32_t word : {kMagic, kRequestVersion, 0U, static_cast<uint32_t>(platform::UnixTime()),
                                static_cast<uint32_t>(operation), 0U, kPayloadSize, static_cast<uint32_t>(value)})
        AppendBigEndian32(request, word);
    // An address that does not parse travels as the C library's "none".
    AppendBigEndian32(request, platform::ParseDotted(address_text).value_or(0xFFFFFFFF));
    return request;
}

/// Sends the sealed request after its length.
bool SendSealed(platform::TcpSocket& socket, const std::vector<uint8_t>& sealed, uint32_t timeout_ms) {
    std::vector<uint8_t> head;
    AppendBigEndian32(head, static_cast<uint32_t>(sealed.size()));
    return socket.SendAll({head.data(), head.size()}, timeout_ms) &&
           socket.SendAll({sealed.data(), sealed.size()}, timeout_ms);
}

/// Fills the bytes from the socket; false, with the reason in `error`, when the peer closes or the socket fails.
bool ReceiveAll(platform::TcpSocket& socket, WritableBytes bytes, const platform::Deadline& answer,
                std::string& error) {
    for (size_t received = 0; received < bytes.size();) {
        // Once the time is up only what has come already is taken.
        const int count = socket.ReceiveSome(bytes.Sub(received), answer.LeftMs());
        if (count == 0) error += "connection closed by peer in SYS_recv_n() ";
        if (count < 0) error += platform::TcpSocket::LastErrorText();
        if (count <= 0) return false;
        received += static_cast<size_t>(count);
    }
    return true;
}

/// Receives the sealed answer after its length, all of it within the time-out, so that a server that trickles it is
/// given up on.
std::optional<Failure> ReceiveAnswer(platform::TcpSocket& socket, uint32_t timeout_ms, std::vector<uint8_t>& answer,
                                     std::string& error) {
    const platform::Deadline whole(timeout_ms);
    std::array<uint8_t, 4> length_bytes{};
    if (!ReceiveAll(socket, {length_bytes.data(), length_bytes.size()}, whole, error))
        return Failure{kSvrReceiveFailed, ", recv encrypt msg head error"};
    const uint32_t length = BigEndian32({length_bytes.data(), length_bytes.size()}, 0);
    if (length > kMaxAnswerBytes) return Failure{kSvrLengthOverload, ", recv msg len overload error"};
    answer.resize(length);
    if (!ReceiveAll(socket, {answer.data(), answer.size()}, whole, error))
        return Failure{kSvrReceiveFailed, ", recv encrypt msg head error"};
    return std::nullopt;
}

/// What is wrong with an opened answer to the operation, whose payload must fit `reply_size` bytes.
std::optional<Failure> AnswerFault(ByteView answer, int32_t operation, int32_t reply_size) {
    if (answer.size() < kHeaderSize || BigEndian32(answer, 0) != kMagic)
        return Failure{kSvrVersionError, "Version error"};
    if (BigEndian32(answer, 4) != kAnswerType) return Failure{kSvrWrongMessageType, "msg head:msg_type error"};
    const uint32_t payload_length = BigEndian32(answer, 24);
    if (payload_length > static_cast<uint32_t>(SvrClient::kMaxPayload) ||
        payload_length > static_cast<uint32_t>(reply_size) || payload_length > answer.size() - kHeaderSize)
        return Failure{kSvrAnswerTooLong, "msg head:to game svr msg len error"};
    if (BigEndian32(answer, 16) != static_cast<uint32_t>(operation))
        return Failure{kSvrWrongOperation, "msg head:operation error"};
    return std::nullopt;
}

}  // namespace

SvrClient::SvrClient(std::string config_folder, uint32_t socket_timeout_ms)
    : config_path_(std::move(config_folder) + "sys_svr.conf"), timeout_ms_(socket_timeout_ms) {
    std::string error;
    LoadSvrConfig(nullptr, error);
}

SvrClient::~SvrClient() = default;

int32_t SvrClient::LoadSvrConfig(SvrConfig* copy, std::string& error) {
    const std::scoped_lock lock(config_mutex_);
    if (!config_.loaded) {
        const std::optional<std::string> text = platform::ReadWholeFile(config_path_);
        if (!text) {
            error = std::string(CutText("open file: " + config_path_ + " failed", kMaxErrorText));
            return kConfigUnreadable;
        }
        const std::optional<SvrConfig> parsed = ParseSvrConfig(*text);
        if (!parsed) return kConfigUnreadable;
        config_ = *parsed;
    }
    if (copy) *copy = config_;
    return 0;
}

void SvrClient::SetSvrEntry(const char* address, uint16_t port, int index) {
    if (index < 0 || index >= SvrConfig::kMaxEntries) return;
    const std::scoped_lock lock(config_mutex_);
    config_.entries[static_cast<size_t>(index)] = {platform::ParseDotted(TextOrEmpty(address)).value_or(0), port};
    config_.loaded = true;
    config_.count = std::max(config_.count, index + 1);
}

int32_t SvrClient::SendSvrRequest(int32_t operation, int32_t value, const char* address_text, char* reply,
                                  int32_t* reply_size, char* error, int32_t error_capacity) {
    if (!address_text || !reply || !reply_size || !error || error_capacity <= static_cast<int32_t>(kMaxErrorText)) {
        if (error && error_capacity > 0) AppendError(error, error_capacity, "NULL pointer Error!!");
        FillOnFailure(reply, reply_size);
        return kSvrSetupFailed;
    }
    std::memset(error, 0, static_cast<size_t>(error_capacity));
    std::string reasons;
    int32_t result = kSvrSetupFailed;
    const SupportSettings settings = LoadSupportSettings();
    if (*reply_size < kMinReplySize) {
        reasons = "buff size less than 97";
    } else if (const std::optional<platform::Ipv4> gateway = platform::LookUpHost(settings.gateway_host); !gateway) {
        reasons = "Can't get IP from DNS svr!!";
    } else if (!settings.request_key) {
        reasons = "no request key in " + std::string(SupportSettings::kFileName);
    } else {
        SetSvrEntry(platform::Dotted(*gateway).c_str(), kGatewayPort, kGatewayEntry);
        result = Exchange(operation, value, address_text, *settings.request_key, reply, reply_size, reasons);
    }
    CopyText(error, std::min<int32_t>(error_capacity, kMaxErrorText + 1), reasons);
    if (!reasons.empty()) FillOnFailure(reply, reply_size);
    return result;
}

int32_t SvrClient::Exchange(int32_t operation, int32_t value, const char* address_text, const Key16& key, char* reply,
                            int32_t* reply_size, std::string& error) {
    const std::vector<uint8_t> request = SvrRequest(operation, value, address_text);
    std::memset(reply, 0, static_cast<size_t>(*reply_size));

    std::string config_error;
    if (LoadSvrConfig(nullptr, config_error) != 0) {
        error = config_error + ",read svr conf error";
        return kSvrConfigFailed;
    }
    platform::TcpSocket* socket = Connect(error);
    if (!socket) {
        error += ", connect server error";
        return kSvrConnectFailed;
    }

    const auto finish = [&](Failure failure) {
        Unregister();
        error += failure.reason;
        return failure.result;
    };
    const std::vector<uint8_t> sealed = EncryptTeaPadded({request.data(), request.size()}, key);
    if (!SendSealed(*socket, sealed, timeout_ms_)) {
        error += platform::TcpSocket::LastErrorText();
        return finish({kSvrSendFailed, ", send encrypt msg error"});
    }
    std::vector<uint8_t> answer_bytes;
    if (const std::optional<Failure> failure = ReceiveAnswer(*socket, timeout_ms_, answer_bytes, error)) {
        return finish(*failure);
    }
    const std::optional<std::vector<uint8_t>> plain =
        DecryptTeaPadded({answer_bytes.data(), answer_bytes.size()}, key, kMaxAnswerBytes);
    const ByteView answer = plain ? ByteView(plain->data(), plain->size()) : ByteView();
    if (const std::optional<Failure> failure = AnswerFault(answer, operation, *reply_size)) return finish(*failure);

    const uint32_t payload_length = BigEndian32(answer, 24);
    std::memcpy(reply, answer.data() + kHeaderSize, payload_length);
    *reply_size = static_cast<int32_t>(payload_length);
    Unregister();
    return static_cast<int32_t>(BigEndian32(answer, 20));
}

platform::TcpSocket* SvrClient::Connect(std::string& error) {
    const std::thread::id me = std::this_thread::get_id();
    {
        const std::scoped_lock lock(registry_mutex_);
        for (Registered& entry : registry_) {
            if (entry.thread == me && entry.socket) return &entry.socket;
        }
    }
    SvrConfig config;
    std::string ignored;
    LoadSvrConfig(&config, ignored);
    platform::TcpSocket socket;
    bool connected = false;
    for (int tried = 0; tried < config.count && tried < SvrConfig::kMaxEntries && !connected; ++tried) {
        const platform::Endpoint entry = config.entries[static_cast<size_t>(tried)];
        if (entry.address == 0 || entry.port == 0) continue;
        {
            const std::scoped_lock lock(config_mutex_);
            config_.current = tried;
        }
        socket = platform::TcpSocket::Open();
        if (!socket) {
            error += platform::TcpSocket::LastErrorText();
            return nullptr;
        }
        connected = socket.Connect(entry, timeout_ms_);
    }
    if (!connected) {
        error += "can't find any useful svr address";
        return nullptr;
    }
    const std::scoped_lock lock(registry_mutex_);
    for (Registered& entry : registry_) {
        if (entry.socket) continue;
        entry = {me, std::move(socket), platform::UnixTime()};
        return &entry.socket;
    }
    error += "socket registry full (" + std::to_string(kRegistryFull) + ")";
    return nullptr;
}

void SvrClient::Unregister() {
    const std::thread::id me = std::this_thread::get_id();
    const std::scoped_lock lock(registry_mutex_);
    for (Registered& entry : registry_) {
        if (entry.thread == me && entry.socket) entry = {};
    }
}

namespace {

/// Made as the library loads, which reads the time-out and then the table.
SvrClient process_servers(SystemConfigFolder(), SystemTimeoutMs());

}  // namespace

SvrClient& SystemServers() {
    return process_servers;
}

}  // namespace orvandel::support
