/*
 * Overlays the entries of the settings file on the defaults of SupportSettings, so a missing file
 * or an entry without a value leaves the default standing.
 */
#include "support/config/settings.h"

#include <algorithm>
#include <string_view>

#include "support/config/key_value_file.h"

namespace orvandel::support {
namespace {

std::optional<Key16> KeyFromText(std::string_view text) {
    Key16 key{};
    // Counts bytes, not displayed characters; any other length gives no key.
    if (text.size() != key.size()) return std::nullopt;
    std::ranges::copy(text, key.begin());
    return key;
}

}  // namespace

SupportSettings LoadSupportSettings() {
    SupportSettings settings;
    // Section lines match no name below because their key is empty. When a name occurs twice the
    // later line wins, and a key of the wrong length clears an earlier good one.
    for (const ConfigLine& line : ReadConfigLines(SupportSettings::kFileName).value_or(std::vector<ConfigLine>())) {
        if (line.key == "log_archive_password")
            settings.log_archive_password = line.value;
        else if (line.key == "dump_archive_password")
            settings.dump_archive_password = line.value;
        else if (line.key == "request_key")
            settings.request_key = KeyFromText(line.value);
        else if (line.key == "net_bar_key")
            settings.net_bar_key = KeyFromText(line.value);
        else if (line.key == "gateway_host")
            settings.gateway_host = line.value;
    }
    return settings;
}

}  // namespace orvandel::support
