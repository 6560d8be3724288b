#include "platform/utf16.h"

#include <cstdint>
#include <optional>

namespace orvandel::platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

/// A character of a UTF-8 text, and the bytes it took.
struct CodePoint {
    uint32_t code;
    size_t length;
};

/// The number of bytes that a UTF-8 character with this first byte takes; 0 for a byte that starts none.
size_t Utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

/// The character that starts at `at`, or nothing where the bytes there are no whole character.
std::optional<CodePoint> CodePointAt(std::string_view utf8, size_t at) {
    const auto lead = static_cast<uint8_t>(utf8[at]);
    const size_t length = Utf8Length(lead);
    if (length == 0 || at + length > utf8.size()) return std::nullopt;
    constexpr uint8_t kLeadBits[] = {0, 0xFF, 0x1F, 0x0F, 0x07};
    uint32_t code = lead & kLeadBits[length];
    for (size_t part = 1; part < length; ++part) {
        const auto next = static_cast<uint8_t>(utf8[at + part]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    // Surrogates stand for no character of their own.
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return std::nullopt;
    return CodePoint{code, length};
}

void AppendUtf16(std::u16string& text, uint32_t code) {
    if (code >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(code);
    }
}

}  // namespace

std::u16string Utf16(std::string_view utf8) {
    std::u16string text;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<CodePoint> point = CodePointAt(utf8, at);
        if (!point) {
            text += kReplacement;
            ++at;
            continue;
        }
        AppendUtf16(text, point->code);
        at += point->length;
    }
    return text;
}

std::string Utf8(std::u16string_view utf16) {
    std::string text;
    for (size_t at = 0; at < utf16.size(); ++at) {
        uint32_t code = utf16[at];
        if (code >= 0xD800 && code < 0xDC00 && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
            utf16[at + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++at] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

}  // namespace orvandel::platform
