#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::game {

/// Named numbers kept in "RoleConfig.txt" in the working directory, one "name=value" a line, for the whole client.
/// Every `Get` reads the file and every `Set` rewrites it: it is meant for a handful of values changed by the player.
class CRoleConfig {
public:
    struct Record {
        std::string name;
        int32_t value = 0;
    };

    virtual ~CRoleConfig() = default;

    /// The value of the first record of that name; 0 when there is none or the file cannot be read. A missing file is
    /// created empty.
    int32_t Get(std::string_view name);
    /// Sets every record of that name, or appends one, and rewrites the file. False, with the file as it was, when the
    /// file cannot be read or written, or the name cannot stand on a line of its own.
    bool Set(std::string_view name, int32_t value);

    const std::vector<Record>& Records() const { return records_; }

private:
    bool Read();

    std::vector<Record> records_;
};

}  // namespace orvandel::game
