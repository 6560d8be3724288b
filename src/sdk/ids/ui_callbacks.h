#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// The functions of the UI scripts that modules call by number.
enum class UiCallback : int32_t {
#define UI_CALLBACK(id, name, constant) constant = (id),
#include "sdk/ids/ui_callbacks.inc"
#undef UI_CALLBACK
};

}  // namespace orvandel
