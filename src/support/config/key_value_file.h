#pragma once

#include <optional>
#include <string>
#include <vector>

// The small text files of the client: one setting a line, as key=value, and for some of them [section] lines.
namespace orvandel::support {

struct ConfigLine {
    /// A line that starts with '[': the whole line, and no key or value.
    std::string section;
    std::string key;
    std::string value;

    bool IsSection() const { return !section.empty(); }
};

/// The section lines and the lines with a key and a value, each trimmed of spaces, tabs, CR and LF, in file order. A
/// line is read up to `max_line_bytes`, and the rest of it is dropped. Nothing when the file cannot be opened.
std::optional<std::vector<ConfigLine>> ReadConfigLines(const std::string& path, size_t max_line_bytes = 255);

}  // namespace orvandel::support
