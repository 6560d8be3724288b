#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Cutting and copying GBK text. A cut never splits a double-byte character.
namespace orvandel {

/// A text from outside, where null counts as empty.
constexpr std::string_view TextOrEmpty(const char* text) {
    return text ? text : "";
}

/// The longest beginning of `text` that has at most `max_bytes`.
std::string_view CutText(std::string_view text, size_t max_bytes);

/// Copies as much as fits, and a terminator. A null buffer, or a size of 0 or less, gets nothing.
void CopyText(char* buffer, int size, std::string_view text);

inline void CopyText(std::span<char> buffer, std::string_view text) {
    CopyText(buffer.data(), static_cast<int>(buffer.size()), text);
}

/// Compares ASCII letters without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

/// Replaces every `from` in place and gives `text`, which may be null. A `to` of NUL ends the text at the first one.
char* ReplaceChar(char* text, char from, char to);

}  // namespace orvandel
