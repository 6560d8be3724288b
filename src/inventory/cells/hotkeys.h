#pragma once

#include <cstdint>

namespace orvandel::inventory {

/// The shortcut-bar cell that a key stands for: F1 to F10 the cells 10 to 19, '1' to '9' the cells 0 to 8 and '0' the
/// cell 9. -1 for any other key, and for the digits while `digits_count` is false (the player is typing).
int32_t ShortcutCellOfKey(int32_t key, bool digits_count);

/// Whether the key is one of the digits, which are hotkeys only while the player does not type.
bool IsDigitKey(int32_t key);

}  // namespace orvandel::inventory
