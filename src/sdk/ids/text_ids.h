#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// A text of the client's data. A module names those that only it shows: `constexpr TextId kNoFreeHole{20031};`.
enum class TextId : int32_t {
    kItemLocked = 20158,
    kActionBlocked = 51025,
    /// Shows its one value as it is.
    kLiteral = 53000,
    kMapNotDownloaded = 53108,
};

}  // namespace orvandel
