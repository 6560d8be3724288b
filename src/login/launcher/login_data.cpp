#include <algorithm>
#include <array>
#include <string>

#include "framework/text.h"
#include "login/launcher/varrel_login.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/library.h"
#include "support/text/server_address.h"

namespace orvandel::login {
namespace {

/// The room that every text of the kit gets, in UTF-16 characters.
constexpr int32_t kKitTextRoom = 260;
/// What the block keeps of a name, an address or the zone keys.
constexpr size_t kShortText = 63;

std::string Utf8Of(std::u16string_view text) {
    std::string utf8;
    for (size_t at = 0; at < text.size(); ++at) {
        uint32_t code = text[at];
        if (code >= 0xD800 && code < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | code >> 12);
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | code >> 18);
            utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

/// A kit text in the client's own encoding. Only what the kit really wrote counts, up to its first terminator.
std::string ClientText(const std::array<char16_t, kKitTextRoom>& buffer, int32_t written) {
    const std::u16string_view text(buffer.data(), static_cast<size_t>(std::clamp(written, 0, kKitTextRoom)));
    return platform::Utf8ToGbk(Utf8Of(text.substr(0, text.find(u'\0'))));
}

template <class Read>
std::optional<std::string> ReadText(Read read) {
    std::array<char16_t, kKitTextRoom> buffer{};
    int32_t length = kKitTextRoom;
    if (!read(buffer.data(), &length)) return std::nullopt;
    return ClientText(buffer, length);
}

template <size_t kSize>
void Keep(char (&field)[kSize], std::string_view text) {
    CopyText(field, CutText(text, std::min(kShortText, kSize - 1)));
}

/// Reads one server of the kit into `server`. False at the first refusal, which ends the list.
bool ReadServer(ILauncherKit& kit, int32_t index, LauncherServer& server) {
    using enum KitServerProperty;
    const auto text_of = [&](KitServerProperty id) {
        return ReadText([&](char16_t* out, int32_t* length) { return kit.GetItemText(id, out, length, index); });
    };
    const std::optional<std::string> name = text_of(kName);
    if (!name) return false;
    Keep(server.name, *name);

    const std::optional<std::string> choice = text_of(kAddressChoice);
    if (!choice) return false;
    std::array<char, 64> picked{};
    int32_t port = server.port;
    if (support::PickServerAddress(choice->c_str(), picked.data(), picked.size(), &port)) {
        Keep(server.address, picked.data());
        server.port = port;
    } else {
        const std::optional<std::string> address = text_of(kAddress);
        if (!address) return false;
        Keep(server.address, *address);
        if (!kit.GetItemInt(kPort, &server.port, index)) return false;
    }

    if (!kit.GetItemInt(kAddressListLength, &server.address_list_length, index)) return false;
    int32_t available = 0;
    if (!kit.GetItemBytes(kAddressList, nullptr, &available, index)) return false;
    if (available > 0 && available == server.address_list_length) {
        // A longer list is cut to the field, and the field stays terminated for those who read it as a text.
        int32_t length = std::min<int32_t>(available, sizeof server.address_list - 1);
        std::array<char, sizeof server.address_list> list{};
        if (!kit.GetItemBytes(kAddressList, list.data(), &length, index)) return false;
        std::copy_n(list.begin(), std::clamp<int32_t>(length, 0, list.size() - 1), server.address_list);
    }
    return kit.GetItemInt(kWorldCode, &server.world_code, index);
}

int32_t ReadProperties(ILauncherKit& kit, LauncherLoginData& data) {
    using enum KitProperty;
    const auto bytes = [&](KitProperty id, auto& field) {
        int32_t length = sizeof field;
        return kit.GetBytes(id, field, &length);
    };
    if (!kit.GetInt(kAccountNumber, &data.account_number)) return 2;
    if (!bytes(kTicketLength, data.ticket_length)) return 3;
    if (!bytes(kTicket, data.ticket)) return 4;
    if (!bytes(kSessionKey, data.session_key)) return 5;
    if (!bytes(kSignatureLength, data.signature_length)) return 6;
    if (!bytes(kSignature, data.signature)) return 7;
    if (!kit.GetInt(kServerCount, &data.server_count)) return 8;
    data.server_count = std::clamp(data.server_count, 0, LauncherLoginData::kMaxServers);

    // A refusal ends the list: the servers behind it, and the one that it cut short, were never read.
    for (int32_t index = 1; index <= data.server_count; ++index) {
        if (!ReadServer(kit, index, data.servers[index - 1])) {
            data.server_count = index - 1;
            break;
        }
    }

    if (!kit.GetInt(kChosenServer, &data.chosen_server)) return 15;
    const std::optional<std::string> zone_keys =
        ReadText([&](char16_t* out, int32_t* length) { return kit.GetText(kZoneKeys, out, length); });
    if (!zone_keys) return 16;
    Keep(data.zone_keys, *zone_keys);
    // The kit's own fill sets this flag; without it a login through these properties could never start.
    data.launcher_active = 1;
    return 0;
}

}  // namespace

bool ProxyKitInstalled() {
    return platform::PathExists("QUORL\\launcher_data.xml") && platform::PathExists("QUORL\\version.ini") &&
           platform::LibraryFileExists(kProxyKit);
}

int32_t ReadLoginData(ILauncherKit& kit, LauncherLoginData& data) {
    if (!ProxyKitInstalled()) {
        if (!kit.FillLoginData(&data)) return -1;
        data.server_count = std::clamp(data.server_count, 0, LauncherLoginData::kMaxServers);
        return 0;
    }
    const int32_t code = ReadProperties(kit, data);
    kit.EndQuery();
    return code;
}

}  // namespace orvandel::login
