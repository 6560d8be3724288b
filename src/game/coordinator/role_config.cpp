#include "game/coordinator/role_config.h"

#include <cstdlib>

#include "framework/format.h"
#include "game/files/text_lines.h"
#include "platform/files.h"

namespace orvandel::game {
namespace {

constexpr char kFileName[] = "RoleConfig.txt";
constexpr size_t kMaxLineLength = 255;
constexpr char kSeparator = '=';
/// The file is text as the client's own system writes it, whatever system this runs on.
constexpr char kLineEnd[] = "\r\n";

}  // namespace

bool CRoleConfig::Read() {
    const std::optional<std::string> content = platform::ReadWholeFile(kFileName);
    if (!content) {
        if (!platform::PathExists(kFileName)) platform::WriteWholeFile(kFileName, "");
        return false;
    }
    records_.clear();
    ForEachLine(*content, kMaxLineLength, [&](std::string_view line) {
        const size_t separator = line.find(kSeparator);
        if (separator == std::string_view::npos) return;
        const std::string value(line.substr(separator + 1));
        records_.push_back({std::string(line.substr(0, separator)), static_cast<int32_t>(std::atoi(value.c_str()))});
    });
    return true;
}

int32_t CRoleConfig::Get(std::string_view name) {
    if (!Read()) return 0;
    for (const Record& record : records_) {
        if (record.name == name) return record.value;
    }
    return 0;
}

bool CRoleConfig::Set(std::string_view name, int32_t value) {
    // The line must read back as this name: no separator, no line end, and room for the value.
    if (name.find_first_of("=\r\n") != std::string_view::npos || name.size() + 12 > kMaxLineLength) return false;
    // Writing what memory holds would lose what the file holds, unless it has just been read.
    if (platform::PathExists(kFileName) && !Read()) return false;
    if (!platform::PathExists(kFileName)) records_.clear();

    bool found = false;
    for (Record& record : records_) {
        if (record.name != name) continue;
        record.value = value;
        found = true;
    }
    if (!found) records_.push_back({std::string(name), value});

    std::string content;
    for (const Record& record : records_)
        AppendFormat(content, "%s%c%d%s", record.name, kSeparator, record.value, kLineEnd);
    return platform::ReplaceWholeFile(kFileName, content);
}

}  // namespace orvandel::game
