/*
 * Reads a one-byte count, cuts it to the room the layout has, and only then asks for that many
 * entries, so both kinds of list obey the same rule.
 */
#include "inventory/loading/item_sections.h"

#include <algorithm>

namespace orvandel::inventory {
namespace {

template <class Entry>
std::optional<Entries<Entry>> Counted(ByteView bytes, size_t count_at, size_t first_at, int limit) {
    if (!bytes.Holds(count_at, 1)) return std::nullopt;
    // The byte is signed: 0xFF reads as -1 and gives an empty list, which callers accept, unlike
    // no list.
    const int wanted = std::clamp<int>(bytes.I8(count_at), 0, limit);
    const Entries<Entry> entries = bytes.Entries<Entry>(first_at, wanted, limit);
    if (entries.size() < wanted) return std::nullopt;
    return entries;
}

}  // namespace

std::optional<ItemRecords> CountedRecords(ByteView bytes, size_t count_at, size_t first_at, int max_records) {
    return Counted<ItemInstanceRecord>(bytes, count_at, first_at, max_records);
}

std::optional<ShortcutEntries> CountedShortcuts(ByteView bytes, size_t count_at, int max_entries) {
    return Counted<ShortcutEntry>(bytes, count_at, count_at + 1, max_entries);
}

}  // namespace orvandel::inventory
