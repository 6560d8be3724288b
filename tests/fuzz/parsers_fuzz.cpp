// Feeds what the libraries read from files and peers: archives, the configuration files, address and version texts,
// and the answers of SOCKS and HTTPS proxies. The first byte picks the reader; the rest is the file or the answer.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "host/peers/scripted_peer.h"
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
    kCount
};

constexpr uint32_t kPeerWaitMs = 200;

void WriteFile(const char* name, std::string_view bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A proxy that answers every connection with the input's bytes and closes.
class AnsweringPeer {
public:
    void Answer(std::string_view bytes) {
        const std::lock_guard lock(mutex_);
        answer_ = bytes;
    }
    uint16_t Port() const { return peer_.Port(); }

private:
    std::mutex mutex_;
    std::string answer_;
    host::ScriptedPeer peer_{[this](host::PeerConnection& connection) {
        connection.Read(1);
        const std::lock_guard lock(mutex_);
        connection.Send(answer_);
    }};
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
        case Reader::kCount: break;
    }
    return 0;
}
