#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/bytes.h"

namespace orvandel::support {

enum Base64Flags : int {
    kBase64NoPadding = 1,
    /// Without the line break after every 76 characters.
    kBase64SingleLine = 2,
};

std::string Base64Encode(ByteView bytes, int flags);
/// Characters outside the alphabet are skipped.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace orvandel::support
