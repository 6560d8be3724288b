#pragma once

#include <cstdint>

namespace orvandel {

/// The points at which the client's UI asks the modules first.
enum class HookId : int32_t {
    kCellCursor = 1,
};

/// Early hooks run before late ones; within each group the order is that of registration.
enum class HookOrder : int32_t { kEarly = 0, kLate = 1 };

/// Gives `kHandled` when the client is to skip its own handling. Only a few hooks have an `extra`.
using HookFunction = int (*)(void* record, void* extra);

}  // namespace orvandel
