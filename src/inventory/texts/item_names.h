#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/bytes.h"

namespace orvandel {
class IHostItem;
}

namespace orvandel::inventory {

class ItemDefinitions;

/// Consumables have five grades with colours of their own. A grade outside 0 to 4 counts as 0.
const char* GradeColorCode(int32_t grade);
int32_t GradeColorValue(int32_t grade);

/// A text field of a table row as a terminated text: the field itself, or else a copy of it in `spare`.
const char* TerminatedField(ByteView row, std::string_view field, std::string& spare);

/// Items' names, qualities and colours. `IHaversack` describes the operations.
class ItemNames {
public:
    static constexpr int32_t kUnknownQuality = -1;

    explicit ItemNames(const ItemDefinitions& definitions) : definitions_(definitions) {}

    const char* Name(int32_t item_id);
    int32_t Quality(int32_t item_id) const;
    int32_t QualityOf(IHostItem* item) const;

    const char* Colored(int32_t item_id);
    const char* Bracketed(int32_t item_id);
    char* WriteColored(int32_t item_id, char* buffer, uint32_t* length) const;

private:
    static constexpr uint32_t kBufferSize = 256;

    const ItemDefinitions& definitions_;
    std::string name_;
    std::array<char, kBufferSize> colored_{};
    std::array<char, kBufferSize> bracketed_{};
};

}  // namespace orvandel::inventory
