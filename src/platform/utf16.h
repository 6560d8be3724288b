#pragma once

#include <string>
#include <string_view>

namespace orvandel::platform {

/// UTF-16 and back; what is no valid text becomes U+FFFD.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

}  // namespace orvandel::platform
