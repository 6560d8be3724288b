// Feeds what the libraries read from files and peers: archives, the configuration files, address and version texts,
// the answers of the update servers, of SOCKS and HTTPS proxies and of the system servers, and the frames that the
// downloader sends. The first byte picks the reader; the rest is the file, the answer or the frames.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "game/download/frames.h"
#include "host/environment.h"
#include "host/peers/scripted_peer.h"
#include "host/peers/tea_peer.h"
#include "platform/environment.h"
#include "platform/sockets.h"
#include "support/config/key_value_file.h"
#include "support/config/settings.h"
#include "support/proxy/base64.h"
#include "support/proxy/proxy_config.h"
#include "support/proxy/proxy_connector.h"
#include "support/system_server/svr_client.h"
#include "support/text/server_address.h"
#include "support/update/update_check.h"
#include "support/zip/zip_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace orvandel::fuzz {
namespace {

enum class Reader : uint8_t {
    kArchive,
    kConfigLines,
    kProxyConfig,
    kUpdateConfig,
    kSystemServers,
    kSupportSettings,
    kAddressTexts,
    kSocks5Answer,
    kSocks4Answer,
    kHttpsAnswer,
    kSystemServerAnswer,
    kUpdateAnswer,
    kDownloaderFrames,
    kCount
};

constexpr uint32_t kPeerWaitMs = 200;

void WriteFile(const char* name, std::string_view bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A peer that answers every connection with the input's bytes and closes.
class AnsweringPeer {
public:
    /// Once it has read `request_size` bytes, or fewer if the client sends no more.
    void Answer(std::string_view bytes, size_t request_size = 1) {
        const std::lock_guard lock(mutex_);
        answer_ = bytes;
        request_size_ = request_size;
    }
    uint16_t Port() const { return peer_.Port(); }

private:
    std::mutex mutex_;
    std::string answer_;
    size_t request_size_ = 1;
    host::ScriptedPeer peer_{[this](host::PeerConnection& connection) {
        // Waiting for the other side to close would hold up the next connection of a client that opens several.
        connection.Read(RequestSize());
        const std::lock_guard lock(mutex_);
        connection.Send(answer_);
    }};

    size_t RequestSize() {
        const std::lock_guard lock(mutex_);
        return request_size_;
    }
};

AnsweringPeer* peer = nullptr;

support::ProxySection PeerSection(bool with_password) {
    support::ProxySection section;
    section.flags = support::kHasServer | support::kHasPort;
    section.server = 0x7F000001;
    section.port = peer->Port();
    if (with_password) {
        section.flags |= support::kHasUser | support::kHasPassword | support::kHasDomain;
        section.user = "player";
        section.password = "secret";
        section.domain = "HOME";
    }
    return section;
}

void AskProxy(Reader reader, InputReader& input) {
    const bool with_password = input.U8() & 1;
    peer->Answer(input.Bytes(SIZE_MAX));
    platform::TcpSocket socket = platform::TcpSocket::Open();
    const support::ProxySection section = PeerSection(with_password);
    const platform::Endpoint target{0x7F000001, 1};
    if (reader == Reader::kSocks5Answer) support::Socks5Connect(socket, section, target, kPeerWaitMs);
    if (reader == Reader::kSocks4Answer) support::Socks4Connect(socket, section, target, kPeerWaitMs);
    if (reader == Reader::kHttpsAnswer) support::HttpsProxyConnect(socket, section, target, kPeerWaitMs);
}

/// The system servers' answer, sealed with the request key unless the input asks for it raw.
void AskSystemServer(InputReader& input) {
    constexpr char kRequestKey[] = "Vq3#tL9pWz2@mK7d";
    const bool raw = input.U8() & 1;
    const std::string_view plain = input.Bytes(SIZE_MAX);
    const std::string sealed = raw ? std::string(plain) : host::TeaPeer(kRequestKey).Seal(plain);
    std::string framed;
    for (int byte = 3; byte >= 0; --byte) framed += static_cast<char>(sealed.size() >> 8 * byte);
    peer->Answer(raw ? sealed : framed + sealed);
    WriteFile("gatehouse.cfg", std::string("request_key = ") + kRequestKey + "\ngateway_host = localhost\n");
    WriteFile("sys_svr.conf", "127.0.0.1 " + std::to_string(peer->Port()) + "\n");
    support::SvrClient servers("./", kPeerWaitMs);
    std::string reply(484, 'x'), error(300, 'x');
    int32_t reply_size = static_cast<int32_t>(reply.size());
    servers.SendSvrRequest(100, 123456, "10.1.2.3", reply.data(), &reply_size, error.data(),
                           static_cast<int32_t>(error.size()));
}

/// The update server's answer to the client's request. One that does not do is asked for again, five times in all.
void AskUpdateServer(InputReader& input) {
    constexpr size_t kRequestSize = 20;
    peer->Answer(input.Bytes(SIZE_MAX), kRequestSize);
    std::remove("proxy.cfg");
    WriteFile("update.cfg", "clientver = 1.2.3.4\nport = " + std::to_string(peer->Port()) + "\nhost1 = 127.0.0.1\n");
    support::UpdateCheck(kPeerWaitMs).QueryUpdateServers(0);
}

void ReadDownloaderFrames(std::string_view bytes) {
    game::FrameReader frames(ByteView(bytes.data(), bytes.size()));
    while (frames.Next()) {
    }
}

void ReadAddressTexts(std::string_view bytes) {
    const std::string text(bytes);
    char output[64];
    int32_t port = 0;
    support::PickServerAddress(text.c_str(), output, sizeof output, &port);
    support::ExtractHost(text.c_str(), output, sizeof output);
    support::ParseDottedVersion(bytes);
    support::ParseHttpStatus(bytes);
    support::Base64Decode(bytes);
}

}  // namespace
}  // namespace orvandel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/orvandel-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    orvandel::fuzz::peer = new orvandel::fuzz::AnsweringPeer();
    // A clock that only moves when slept on: the update check pauses for seconds between its tries.
    static orvandel::host::Environment clock;
    static const orvandel::platform::ScopedEnvironment in_force(&clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvandel;
    using namespace orvandel::fuzz;
    InputReader input(data, size);
    const auto reader = Reader{static_cast<uint8_t>(input.U8() % static_cast<uint8_t>(Reader::kCount))};
    switch (reader) {
        case Reader::kArchive: {
            WriteFile("archive.zip", input.Bytes(SIZE_MAX));
            if (const auto archive = support::zip::ZipReader::Open("archive.zip", "kzp"))
                archive->ExtractFirst("entry.out");
            std::remove("entry.out");
            break;
        }
        case Reader::kConfigLines:
            WriteFile("lines.cfg", input.Bytes(SIZE_MAX));
            support::ReadConfigLines("lines.cfg");
            break;
        case Reader::kProxyConfig: {
            WriteFile("proxy.cfg", input.Bytes(SIZE_MAX));
            support::ProxyConfig config;
            support::LoadProxyConfig(config, "proxy.cfg");
            break;
        }
        case Reader::kUpdateConfig: {
            WriteFile("update.cfg", input.Bytes(SIZE_MAX));
            support::UpdateCheck(kPeerWaitMs).LoadUpdateConfig();
            break;
        }
        case Reader::kSystemServers: {
            WriteFile("sys_svr.conf", input.Bytes(SIZE_MAX));
            support::SvrClient client("./", kPeerWaitMs);
            support::SvrConfig copy;
            std::string error;
            client.LoadSvrConfig(&copy, error);
            break;
        }
        case Reader::kSupportSettings:
            WriteFile("gatehouse.cfg", input.Bytes(SIZE_MAX));
            support::LoadSupportSettings();
            break;
        case Reader::kAddressTexts: ReadAddressTexts(input.Bytes(SIZE_MAX)); break;
        case Reader::kSocks5Answer:
        case Reader::kSocks4Answer:
        case Reader::kHttpsAnswer: AskProxy(reader, input); break;
        case Reader::kSystemServerAnswer: AskSystemServer(input); break;
        case Reader::kUpdateAnswer: AskUpdateServer(input); break;
        case Reader::kDownloaderFrames: ReadDownloaderFrames(input.Bytes(SIZE_MAX)); break;
        case Reader::kCount: break;
    }
    return 0;
}
