#pragma once

#include <string>
#include <string_view>

// The platform layer takes and gives its paths and names in UTF-8; the system's wide functions take UTF-16, and are
// the only ones that it calls with them, as the narrow ones read the ANSI code page.
namespace orvandel::platform {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

/// The path as the system's wide functions take it.
std::wstring WidePath(std::string_view path);

}  // namespace orvandel::platform
