/*
 * Expands the shared id list into a constant table and looks names up in it.
 */
#include "framework/ui_callback_table.h"

#include <algorithm>

namespace orvandel {
namespace {

constexpr UiCallbackEntry kTable[] = {
#define UI_CALLBACK(id, name, constant) {UiCallback::constant, name},
#include "sdk/ids/ui_callbacks.inc"
#undef UI_CALLBACK
};

}  // namespace

std::span<const UiCallbackEntry> UiCallbackTable() {
    return kTable;
}

const char* FindUiCallbackName(UiCallback id) {
    // Binary search needs ascending ids; an absent id lands on a larger one or the end.
    const auto* entry = std::ranges::lower_bound(kTable, id, {}, &UiCallbackEntry::id);
    return entry != std::end(kTable) && entry->id == id ? entry->name : nullptr;
}

}  // namespace orvandel
