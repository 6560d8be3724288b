#pragma once

#include <span>

#include "sdk/ids/ui_callbacks.h"

namespace orvandel {

struct UiCallbackEntry {
    UiCallback id;
    const char* name;
};

/// Every callback with the name of its script function, in id order.
std::span<const UiCallbackEntry> UiCallbackTable();

/// Null for an id that the table does not list.
const char* FindUiCallbackName(UiCallback id);

}  // namespace orvandel
