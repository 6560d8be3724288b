#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvandel::platform {

/// The four parts of a program's file version, from its version resource. POSIX programs carry none.
std::optional<std::array<uint16_t, 4>> ReadFileVersion(const std::string& path);

}  // namespace orvandel::platform
