/*
 * Fills a ProxyConfig from a sectioned key=value file and reports whether the chosen proxy can be
 * used. LoadProxyConfig walks the lines in order, with the current section deciding where TakeKey
 * stores a setting. The proxy type may stand anywhere, so completeness is checked only after the
 * last line, and only for the section of that type.
 */
#include "support/proxy/proxy_config.h"

#include <charconv>

#include "framework/text.h"
#include "support/config/key_value_file.h"

namespace orvandel::support {
namespace {

constexpr size_t kMaxText = 255;

// Type names must match in case, unlike the section names; an unknown name counts as no proxy.
ProxyType TypeNamed(std::string_view name) {
    if (name == "socks4") return kProxySocks4;
    if (name == "socks5") return kProxySocks5;
    if (name == "https") return kProxyHttps;
    return kProxyNone;
}

/// The section that a bracket line selects; `current` for a bracket line of another name.
ProxySection* SectionNamed(ProxyConfig& config, std::string_view line, ProxySection* current) {
    if (EqualIgnoringCase(line, "[socks5]")) return &config.socks5;
    if (EqualIgnoringCase(line, "[socks4]")) return &config.socks4;
    if (EqualIgnoringCase(line, "[https]")) return &config.https;
    return current;
}

void TakeKey(ProxyConfig& config, ProxySection& section, const ConfigLine& line) {
    // Sections are told apart by address, so the section passed in must be a member of this same
    // config.
    const bool takes_login = &section != &config.socks4;
    const std::string text(CutText(line.value, kMaxText));
    if (line.key == "server") {
        section.server = platform::ParseDotted(line.value).value_or(0);
        section.flags |= kHasServer;
    } else if (line.key == "port") {
        int port = 0;
        // Reading stops at the first character that is no digit: "8080x" gives 8080.
        std::from_chars(line.value.data(), line.value.data() + line.value.size(), port);
        section.port = static_cast<uint16_t>(port);
        section.flags |= kHasPort;
    } else if (line.key == "username" && takes_login) {
        section.user = text;
        section.flags |= kHasUser;
    } else if (line.key == "password" && takes_login) {
        section.password = text;
        section.flags |= kHasPassword;
    } else if (line.key == "domain" && &section == &config.https) {
        section.domain = text;
        section.flags |= kHasDomain;
    }
}

const ProxySection* ChosenSection(const ProxyConfig& config) {
    switch (config.type) {
        case kProxySocks5: return &config.socks5;
        case kProxySocks4: return &config.socks4;
        case kProxyHttps: return &config.https;
        case kProxyNone: break;
    }
    return nullptr;
}

}  // namespace

int LoadProxyConfig(ProxyConfig& config, const std::string& path) {
    // Clears the config before the file is opened, so settings of an earlier load are gone even
    // when the result is -1.
    config = {};
    const auto lines = ReadConfigLines(path);
    if (!lines) return -1;
    bool typed = false;
    ProxySection* section = nullptr;
    for (const ConfigLine& line : *lines) {
        if (line.IsSection()) {
            // A bracket line of unknown name leaves the section as it was, so keys after it still
            // go to the one before. Until a known section appears, keys other than the proxy type
            // are ignored.
            section = SectionNamed(config, line.section, section);
        } else if (line.key == "proxy_type") {
            config.type = TypeNamed(line.value);
            // The last type line decides: a valid type followed by an unknown one ends as untyped.
            typed = config.type != kProxyNone;
        } else if (section) {
            TakeKey(config, *section, line);
        }
    }
    if (!typed) {
        config.type = kProxyNone;
        return -3;
    }
    // ChosenSection gives null only for kProxyNone, which the check above has ruled out.
    if (!ChosenSection(config)->IsComplete()) {
        // On failure only the type is reset; what the sections read stays in the config.
        config.type = kProxyNone;
        return -2;
    }
    return 1;
}

}  // namespace orvandel::support
