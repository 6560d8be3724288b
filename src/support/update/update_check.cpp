#include "support/update/update_check.h"

#include <charconv>

#include "framework/hidden_text.h"
#include "framework/text.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/file_version.h"
#include "support/config/key_value_file.h"
#include "support/proxy/proxy_connector.h"
#include "support/wire/network_order.h"

namespace orvandel::support {
namespace {

constexpr HiddenText kConfigFile = "update.cfg"_hidden;
constexpr HiddenText kProxyFile = "proxy.cfg"_hidden;
constexpr HiddenText kVersionKey = "clientver"_hidden;
constexpr HiddenText kPortKey = "port"_hidden;
/// Followed by the server's number.
constexpr HiddenText kServerKeyPrefix = "host"_hidden;
constexpr HiddenText kVersionedProgram = "orvandel.exe"_hidden;
constexpr int kMaxServerNumber = 199;
constexpr int kPasses = 5;
constexpr uint32_t kFirstPauseMs = 1000;
constexpr uint32_t kSecondPauseMs = 3000;
constexpr size_t kMaxAddressText = 128;

constexpr uint32_t kRequestVersion = 1;
constexpr uint32_t kRequestKind = 10000;
constexpr size_t kHeaderPart = 212;
constexpr size_t kPairsAt = 216;
constexpr uint32_t kMaxPairBytes = 1024;
constexpr int32_t kServerRecordKind = 1001;
constexpr size_t kServerRecordSize = 264;
constexpr size_t kServerEntrySize = 88;
constexpr size_t kTextSize = 80;

/// The header part's numbers that travel big-endian; the address slots stay in network order.
constexpr size_t kConvertedFields[] = {0, 4, 8, 12, 16, 20, 104, 192, 200, 208};

void ConvertInPlace(WritableBytes bytes, size_t offset) {
    bytes.Set32(offset, BigEndian32(bytes, offset));
}

/// What the C library's atoi makes of the text.
int32_t LeadingNumber(std::string_view text) {
    int32_t value = 0;
    const char* start = text.data();
    if (!text.empty() && text.front() == '+') ++start;
    std::from_chars(start, text.data() + text.size(), value);
    return value;
}

void Terminate(WritableBytes block, size_t text_at, uint32_t length) {
    block.Set8(text_at + std::min<uint32_t>(length, kTextSize - 1), 0);
}

}  // namespace

uint32_t ParseDottedVersion(std::string_view text) {
    text = text.substr(0, 63);
    uint32_t version = 0;
    for (int part = 0; part < 4; ++part) {
        const size_t dot = text.find('.');
        const auto value = static_cast<uint32_t>(LeadingNumber(text.substr(0, dot)));
        version |= value << (24 - 8 * part);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return version;
}

uint32_t GetClientFileVersion() {
    const auto version = platform::ReadFileVersion(kVersionedProgram.c_str());
    if (!version) return 0;
    const auto [a, b, c, d] = *version;
    return uint32_t{a} * 100000000U + uint32_t{b} * 1000000U + uint32_t{c} * 1000U + uint32_t{d};
}

int ResolveServerAddress(std::string_view text, platform::Endpoint& address) {
    if (text.size() > kMaxAddressText) return -1;
    const size_t colon = text.find(':');
    const std::optional<platform::Ipv4> host = platform::LookUpHost(text.substr(0, colon));
    if (!host) return -1;
    address.address = *host;
    if (colon != std::string_view::npos && colon + 1 < text.size())
        address.port = static_cast<uint16_t>(LeadingNumber(text.substr(colon + 1)));
    return 1;
}

int UpdateCheck::LoadUpdateConfig() {
    config_ = {};
    std::vector<std::string> candidates;
    for (const ConfigLine& line : ReadConfigLines(kConfigFile.c_str()).value_or(std::vector<ConfigLine>())) {
        if (line.key == kVersionKey.View()) {
            config_.client_version = ParseDottedVersion(line.value);
        } else if (line.key == kPortKey.View()) {
            config_.port = static_cast<uint16_t>(LeadingNumber(line.value));
        } else if (line.key.starts_with(kServerKeyPrefix.View()) &&
                   LeadingNumber(std::string_view(line.key).substr(kServerKeyPrefix.View().size())) <=
                       kMaxServerNumber) {
            candidates.push_back(line.value);
        }
    }
    if (candidates.empty()) return -1;
    for (size_t left = candidates.size(); left > 0; --left) {
        const size_t chosen = static_cast<size_t>(platform::Environment().Random()) % left;
        config_.servers.push_back(std::move(candidates[chosen]));
        candidates[chosen] = std::move(candidates[left - 1]);
    }
    return 1;
}

int UpdateCheck::QueryUpdateServers(int32_t request_value) {
    if (LoadUpdateConfig() < 0) return -1;
    bool first_try = true;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (const std::string& server : config_.servers) {
            if (!first_try) {
                platform::Sleep(kFirstPauseMs);
                platform::Sleep(kSecondPauseMs);
            }
            first_try = false;
            if (!platform::TcpSocket::Open()) return -1;
            if (AskServer(server, request_value)) return 1;
        }
    }
    return -1;
}

bool UpdateCheck::AskServer(const std::string& server, int32_t request_value) {
    platform::Endpoint target{0, config_.port};
    if (ResolveServerAddress(server, target) < 0) return false;
    platform::TcpSocket socket;
    if (ConnectThroughProxy(socket, target, kProxyFile.c_str(), wait_ms_) < 0) return false;

    std::array<uint8_t, 20> request{};
    const uint32_t words[] = {config_.client_version, kRequestVersion, kRequestKind,
                              static_cast<uint32_t>(request_value), GetClientFileVersion()};
    for (size_t at = 0; at < std::size(words); ++at) {
        SetBigEndian32({request.data(), request.size()}, at * 4, words[at]);
    }
    if (!socket.SendAll({request.data(), request.size()}, wait_ms_)) return false;

    reply_ = {};
    const WritableBytes block = reply_.Bytes();
    const platform::Deadline answer(wait_ms_);
    if (!socket.ReceiveExactly(block.Sub(0, kHeaderPart), answer)) return false;
    if (BigEndian32(block, 0) == static_cast<uint32_t>(UpdateReplyBlock::kHasPairs) && !ReceivePairs(socket, answer))
        return false;

    for (const size_t field : kConvertedFields) ConvertInPlace(block, field);
    Terminate(block, 24, reply_.TextLength(1));
    Terminate(block, 108, reply_.TextLength(2));

    for (uint32_t pair = 0; pair < reply_.PairBytes() / 8; ++pair) {
        const size_t offset = kPairsAt + pair * 8;
        if (block.I32(offset) != kServerRecordKind) continue;
        std::array<uint8_t, kServerRecordSize> record{};
        // Once one has failed, the time is up or the server has gone: the rest fail at once.
        if (!socket.ReceiveExactly({record.data(), record.size()}, answer)) continue;
        const ByteView entries(record.data(), record.size());
        for (int slot = 1; slot <= 3; ++slot) {
            const ByteView entry = entries.Sub(kServerEntrySize * static_cast<size_t>(slot - 1), kServerEntrySize);
            platform::Endpoint resolved{};
            if (BigEndian32(entry, 0) == 0 || ResolveServerAddress(entry.Text(4, kTextSize), resolved) < 0) continue;
            const size_t slot_at = 188 + 8 * static_cast<size_t>(slot - 1);
            SetBigEndian32(block, slot_at, resolved.address);
            block.Set32(slot_at + 4, BigEndian32(entry, 4 + kTextSize));
        }
    }
    return true;
}

bool UpdateCheck::ReceivePairs(platform::TcpSocket& socket, const platform::Deadline& answer) {
    const WritableBytes block = reply_.Bytes();
    if (!socket.ReceiveExactly(block.Sub(kHeaderPart, 4), answer)) return false;
    const uint32_t count = BigEndian32(block, kHeaderPart);
    // A list that does not fit the block is no answer.
    if (count > kMaxPairBytes) return false;
    if (count > 0 && !socket.ReceiveExactly(block.Sub(kPairsAt, count), answer)) return false;
    block.Set32(kHeaderPart, count);
    for (size_t at = kPairsAt; at + 4 <= kPairsAt + count; at += 4) ConvertInPlace(block, at);
    return true;
}

UpdateCheck& ClientUpdateCheck() {
    static constexpr uint32_t kWaitMs = 15000;
    static UpdateCheck check(kWaitMs);
    return check;
}

}  // namespace orvandel::support
