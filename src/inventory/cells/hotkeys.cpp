/*
 * Turns key codes into shortcut-bar cells by plain arithmetic on two ranges of keys.
 */
#include "inventory/cells/hotkeys.h"

#include "sdk/cell.h"

namespace orvandel::inventory {
namespace {

constexpr int32_t kFirstFunctionKey = 0x70;
constexpr int32_t kLastFunctionKey = 0x79;
constexpr int32_t kFunctionKeyCells = 10;
constexpr int32_t kDigitZero = '0';
constexpr int32_t kDigitNine = '9';

}  // namespace

bool IsDigitKey(int32_t key) {
    return key >= kDigitZero && key <= kDigitNine;
}

int32_t ShortcutCellOfKey(int32_t key, bool digits_count) {
    // F3 is 0x72 and gives 10 + 2 = 12.
    if (key >= kFirstFunctionKey && key <= kLastFunctionKey) return kFunctionKeyCells + key - kFirstFunctionKey;
    if (!IsDigitKey(key) || !digits_count) return kNoSlot;
    // '0' follows '9' on the bar, though its code comes first.
    return key == kDigitZero ? 9 : key - kDigitZero - 1;
}

}  // namespace orvandel::inventory
