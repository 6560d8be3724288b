#pragma once

#include <cstdint>
#include <optional>

#include "sdk/bytes.h"
#include "sdk/records/instance.h"

// The lists of item records and shortcuts that the server sends. A list holds no more than its count, cut to what its
// layout has room for; a body too short for that many gives none at all, so that it changes nothing.
namespace orvandel::inventory {

using ItemRecords = Entries<ItemInstanceRecord>;

/// The count at `count_at`, and that many records from `first_at`.
std::optional<ItemRecords> CountedRecords(ByteView bytes, size_t count_at, size_t first_at, int max_records);

/// A shortcut as the server lists it.
class ShortcutEntry : public RecordView {
public:
    static constexpr size_t kSize = 6;

    using RecordView::RecordView;

    int Cell() const { return bytes_.U8(0); }
    /// The loaders of a reply read the type signed, and those of the main player record unsigned.
    int SignedType() const { return bytes_.I8(1); }
    int Type() const { return bytes_.U8(1); }
    int32_t Value() const { return bytes_.I32(2); }
};

using ShortcutEntries = Entries<ShortcutEntry>;

std::optional<ShortcutEntries> CountedShortcuts(ByteView bytes, size_t count_at, int max_entries);

/// The kinds of shortcut entries.
namespace shortcut_types {
inline constexpr int kBagItem = 1;
inline constexpr int kSkill = 10;
inline constexpr int kBarMark = 41;
inline constexpr int kMountItem = 46;
}  // namespace shortcut_types

}  // namespace orvandel::inventory
