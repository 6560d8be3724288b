/*
 * Reads a text file in 4096-byte chunks, joins the bytes into lines and turns each useful line
 * into a ConfigLine. ReadConfigLines cuts at LF only and passes the raw line to TakeLine, which
 * trims it and appends a section, a key with its value, or nothing.
 */
#include "support/config/key_value_file.h"

#include <array>
#include <string_view>

#include "platform/files.h"

namespace orvandel::support {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(kBlanks);
    // Stops blank text here, so the last non-blank searched for below is sure to exist.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

void TakeLine(std::string_view raw, std::vector<ConfigLine>& lines) {
    const std::string_view line = Trimmed(raw);
    if (line.starts_with('[')) {
        lines.push_back({std::string(line), {}, {}});
        return;
    }
    // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (!key.empty() && !value.empty()) lines.push_back({{}, std::string(key), std::string(value)});
}

}  // namespace

std::optional<std::vector<ConfigLine>> ReadConfigLines(const std::string& path, size_t max_line_bytes) {
    platform::File file(path, platform::File::Mode::kRead);
    if (!file) return std::nullopt;
    std::vector<ConfigLine> lines;
    std::string line;
    std::array<uint8_t, 4096> chunk{};
    for (size_t count; (count = file.Read({chunk.data(), chunk.size()})) > 0;) {
        for (const uint8_t byte : std::span(chunk.data(), count)) {
            if (byte == '\n') {
                TakeLine(line, lines);
                // The line outlives the chunk loop, so one split between two chunks is joined
                // before it is taken.
                line.clear();
            } else if (line.size() < max_line_bytes) {
                line += static_cast<char>(byte);
            }
        }
    }
    // The last line may end without LF; an empty remainder adds nothing.
    TakeLine(line, lines);
    return lines;
}

}  // namespace orvandel::support
