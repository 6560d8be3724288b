#pragma once

#include <bit>
#include <cstdint>

#include "sdk/bytes.h"

namespace orvandel {

/// One attribute that an item gives, as definitions, instance records and data tables hold it.
struct AttributeEntry {
    static constexpr size_t kSize = 4;
    static constexpr uint8_t kPlain = 1;
    static constexpr uint8_t kPercent = 2;

    constexpr AttributeEntry(int8_t attribute, uint8_t entry_mode, uint16_t amount)
        : id(attribute), mode(entry_mode), value(amount) {}
    explicit AttributeEntry(ByteView bytes) : AttributeEntry(bytes.I8(0), bytes.U8(1), bytes.U16(2)) {}
    /// Some lists carry an entry's four bytes as one number.
    static constexpr AttributeEntry FromNumber(int32_t packed) { return std::bit_cast<AttributeEntry>(packed); }

    constexpr bool operator==(const AttributeEntry&) const = default;
    /// An unused entry has a negative id or no value.
    constexpr bool IsSet() const { return id >= 0 && value != 0; }
    constexpr bool IsPercent() const { return mode == kPercent; }

    int8_t id;
    uint8_t mode;
    uint16_t value;
};

/// Overwrites one entry of a run that lies within `record`.
inline void StoreAttribute(WritableBytes record, Entries<AttributeEntry> run, int index, AttributeEntry entry) {
    if (index < 0 || index >= run.size()) return;
    const auto offset = static_cast<size_t>(run.Bytes().data() - record.data()) + index * AttributeEntry::kSize;
    record.Set32(offset, std::bit_cast<int32_t>(entry));
}

}  // namespace orvandel
