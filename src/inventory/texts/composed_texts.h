/*
 * Declares the builder of the hub's composed texts, which keeps its last results in members so
 * that it can return plain pointers.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sdk/bytes.h"

namespace orvandel::inventory {

class ItemNames;
struct ItemTables;
struct Services;

/// The texts that the hub reads from tables or puts together. `IHaversack` describes the operations.
class ComposedTexts {
public:
    // The services, tables and names are held by reference and must outlive this object.
    ComposedTexts(const Services& services, const ItemTables& tables, ItemNames& names)
        : services_(services), tables_(tables), names_(names) {}

    const char* RecordText(int32_t id);
    char* WriteSkillName(char* buffer, int32_t size, int32_t id) const;
    const char* SourceText(int32_t item_id, int32_t mark, int32_t source_key, bool suffix);
    const char* SourceTextOf(ByteView instance_record);
    const char* Replace(const char* text, const char* needle, const char* replacement);

private:
    const Services& services_;
    const ItemTables& tables_;
    ItemNames& names_;
    // Filled only when a record's text has no terminator within its row.
    std::string record_text_;
    std::array<char, 100> source_text_{};
    std::string replaced_;
};

}  // namespace orvandel::inventory
