#pragma once

#include <string>
#include <string_view>

namespace orvandel::platform {

/// Whether a byte at a character boundary starts a double-byte character.
constexpr bool IsGbkLeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

/// What cannot be converted becomes a question mark.
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);

}  // namespace orvandel::platform
