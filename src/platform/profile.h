#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Numbers in INI files, by the rules of the Windows profile functions: section and key are matched without regard to
// case, and the first match counts. A path must name its folder (".\a.ini"): Windows looks for a bare name in its own.
// The path is in UTF-8, as all of this layer's paths are; section and key are the game's texts, as they are in the
// file.
namespace orvandel::platform {

/// The number that the key's value starts with (0 when it starts with none); `fallback` when there is no value.
int32_t ReadProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback);

/// Sets one key and keeps the rest of the file. Creates the file and the section, but no folder.
bool WriteProfileInt(const std::string& path, const char* section, const char* key, int32_t value);

/// Nothing when there is no value, which shows in the answer following the fallback.
inline std::optional<int32_t> FindProfileInt(const std::string& path, const char* section, const char* key) {
    const int32_t value = ReadProfileInt(path, section, key, 0);
    return value == ReadProfileInt(path, section, key, 1) ? std::optional(value) : std::nullopt;
}

}  // namespace orvandel::platform
