#include "platform/profile.h"

#include <strings.h>

#include <sstream>
#include <vector>

#include "platform/files.h"

namespace orvandel::platform {
namespace {

using Lines = std::vector<std::string>;

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
}

bool IsSameName(std::string_view a, std::string_view b) {
    return strcasecmp(Trimmed(a).c_str(), Trimmed(b).c_str()) == 0;
}

Lines SplitLines(const std::string& content) {
    Lines lines;
    std::istringstream stream(content);
    for (std::string line; std::getline(stream, line);) lines.push_back(Trimmed(line));
    return lines;
}

/// Where a key stands, or would be added.
struct Place {
    bool has_section = false;
    bool has_key = false;
    size_t line = 0;
};

Place FindKey(const Lines& lines, std::string_view section, std::string_view key) {
    Place place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with('[')) {
            if (place.has_section) break;
            place = {IsSameName(line.substr(1, line.rfind(']') - 1), section), false, i + 1};
        } else if (place.has_section && !line.empty() && !line.starts_with(';')) {
            // A line without '=' names a key whose value is empty.
            if (IsSameName(line.substr(0, line.find('=')), key)) return {true, true, i};
            place.line = i + 1;
        }
    }
    return place;
}

std::string ValueOf(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string value = Trimmed(line.substr(equals + 1));
    const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
    return quoted ? value.substr(1, value.size() - 2) : value;
}

int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return 99;
}

/// Windows reads no more of a value than its number buffer holds, and lets the number wrap: one sign, then "0x",
/// "0o" or "0b" for hexadecimal, octal or binary, then the digits up to the first that does not belong.
int32_t LeadingNumber(std::string_view value) {
    constexpr size_t kReadLength = 29;
    value = value.substr(0, kReadLength);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    const bool negative = value.starts_with('-');
    if (negative || value.starts_with('+')) value.remove_prefix(1);
    uint32_t base = 10;
    if (value.starts_with("0x")) base = 16;
    if (value.starts_with("0o")) base = 8;
    if (value.starts_with("0b")) base = 2;
    if (base != 10) value.remove_prefix(2);
    uint32_t number = 0;
    for (const char digit : value) {
        const auto place = static_cast<uint32_t>(DigitValue(digit));
        if (place >= base) break;
        number = number * base + place;
    }
    return static_cast<int32_t>(negative ? 0U - number : number);
}

}  // namespace

int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback) {
    const Lines lines = SplitLines(ReadWholeFile(path).value_or(""));
    const Place place = FindKey(lines, section, key);
    const std::string value = place.has_key ? ValueOf(lines[place.line]) : "";
    return value.empty() ? fallback : LeadingNumber(value);
}

bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value) {
    const std::optional<std::string> old_content = ReadWholeFile(path);
    if (!old_content && PathExists(path)) return false;

    Lines lines = SplitLines(old_content.value_or(""));
    const Place place = FindKey(lines, section, key);
    const std::string assignment = '=' + std::to_string(value);
    if (place.has_key) {
        std::string& line = lines[place.line];
        line = Trimmed(std::string_view(line).substr(0, line.find('='))) + assignment;
    } else if (place.has_section) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place.line), Trimmed(key) + assignment);
    } else {
        lines.insert(lines.end(), {'[' + Trimmed(section) + ']', Trimmed(key) + assignment});
    }

    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    return ReplaceWholeFile(path, content);
}

}  // namespace orvandel::platform
