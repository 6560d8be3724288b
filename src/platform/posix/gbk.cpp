#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/posix/gbk_best_fit.h"
#include "platform/utf16.h"

// Converts as Windows' code page 936 does, which is what the game's own libraries see: the system's converter knows
// the standard characters, and the rest is Windows' rules, written out here.
namespace orvandel::platform {
namespace {

constexpr char kUnknown = '?';
constexpr char16_t kNoCharacter = 0;
constexpr uint8_t kFirstLead = 0x81;
constexpr uint8_t kLastLead = 0xFE;
constexpr size_t kLeadCount = kLastLead - kFirstLead + 1;
constexpr uint8_t kFirstTrail = 0x40;
constexpr uint8_t kLastTrail = 0xFE;
/// The one byte within the trail bytes' range that is none.
constexpr uint8_t kNoTrail = 0x7F;
constexpr char16_t kFirstSpareCharacter = 0xE766;

/// The two single bytes of the code page above ASCII.
constexpr uint8_t kEuroByte = 0x80;
constexpr char16_t kEuro = 0x20AC;
constexpr uint8_t kLastByte = 0xFF;
constexpr char16_t kLastByteCharacter = 0xF8F5;

/// The user-defined areas, which Windows maps to private-use characters in this order.
struct UserArea {
    uint8_t first_lead, last_lead, first_trail, last_trail;
    char16_t first_character;
};
constexpr std::array<UserArea, 3> kUserAreas = {{
    {0xAA, 0xAF, 0xA1, 0xFE, 0xE000},
    {0xF8, 0xFE, 0xA1, 0xFE, 0xE234},
    {0xA1, 0xA7, 0x40, 0xA0, 0xE4C6},
}};

std::optional<char16_t> UserAreaCharacter(uint8_t lead, uint8_t trail) {
    if (trail == kNoTrail) return std::nullopt;
    for (const UserArea& area : kUserAreas) {
        if (lead < area.first_lead || lead > area.last_lead || trail < area.first_trail || trail > area.last_trail)
            continue;
        const bool skips_no_trail = area.first_trail < kNoTrail && area.last_trail > kNoTrail;
        const int trails_per_lead = area.last_trail - area.first_trail + 1 - (skips_no_trail ? 1 : 0);
        const int trail_index = trail - area.first_trail - (skips_no_trail && trail > kNoTrail ? 1 : 0);
        return static_cast<char16_t>(area.first_character + (lead - area.first_lead) * trails_per_lead + trail_index);
    }
    return std::nullopt;
}

/// Both directions of the double-byte characters, read once from the system's converter.
class Tables {
public:
    Tables() : to_unicode_(kLeadCount * 256, kNoCharacter), to_gbk_(0x10000, 0) {
        iconv_t converter = iconv_open("UTF-16LE", "CP936");
        for (uint8_t lead = kFirstLead; lead <= kLastLead; ++lead) {
            for (uint8_t trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                std::optional<char16_t> character = Standard(converter, lead, trail);
                if (!character) character = UserAreaCharacter(lead, trail);
                if (character) Add(lead, trail, *character);
            }
        }
        if (reinterpret_cast<intptr_t>(converter) != -1) iconv_close(converter);
        // Windows gives the pairs that are left private-use characters too, in their order.
        char16_t next_spare = kFirstSpareCharacter;
        for (uint8_t lead = kFirstLead; lead <= kLastLead; ++lead) {
            for (uint8_t trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                if (trail != kNoTrail && Character(lead, trail) == kNoCharacter) Add(lead, trail, next_spare++);
            }
        }
        to_gbk_[kEuro] = kEuroByte;
        to_gbk_[kLastByteCharacter] = kLastByte;
        for (const GbkBestFit& fit : kGbkBestFits) {
            if (to_gbk_[fit.character] == 0) to_gbk_[fit.character] = fit.gbk;
        }
    }

    char16_t Character(uint8_t lead, uint8_t trail) const { return to_unicode_[(lead - kFirstLead) * 256 + trail]; }

    /// The pair with its first byte high, or a single byte, or 0 where the code page has nothing for the character.
    uint16_t Pair(char16_t character) const { return to_gbk_[character]; }

private:
    void Add(uint8_t lead, uint8_t trail, char16_t character) {
        to_unicode_[(lead - kFirstLead) * 256 + trail] = character;
        if (to_gbk_[character] == 0) to_gbk_[character] = static_cast<uint16_t>(lead << 8 | trail);
    }

    static std::optional<char16_t> Standard(iconv_t converter, uint8_t lead, uint8_t trail) {
        if (reinterpret_cast<intptr_t>(converter) == -1) return std::nullopt;
        char in_bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::array<unsigned char, 8> out_bytes{};
        char* in = in_bytes;
        char* out = reinterpret_cast<char*>(out_bytes.data());
        size_t in_left = sizeof in_bytes;
        size_t out_left = out_bytes.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1) || in_left != 0 ||
            out_bytes.size() - out_left != 2)
            return std::nullopt;
        return static_cast<char16_t>(out_bytes[0] | out_bytes[1] << 8);
    }

    std::vector<char16_t> to_unicode_;
    std::vector<uint16_t> to_gbk_;
};

const Tables& GbkTables() {
    static const Tables tables;
    return tables;
}

constexpr uint32_t kInvalid = UINT32_MAX;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The character at `at`, which moves past it, or `kInvalid` for a broken sequence, which moves past the bytes that
/// Windows takes with it: the second byte of an overlong form or a surrogate, and the continuation bytes that the
/// text ends in.
uint32_t NextCharacter(std::string_view utf8, size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) return lead;
    size_t following = 0;
    if (lead >= 0xC2 && lead <= 0xDF) following = 1;
    if (lead >= 0xE0 && lead <= 0xEF) following = 2;
    if (lead >= 0xF0 && lead <= 0xF4) following = 3;
    if (following == 0) return kInvalid;
    if (at + following > utf8.size()) {
        while (at < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[at]))) ++at;
        return kInvalid;
    }
    constexpr uint32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
    uint32_t code = lead & (0x7Fu >> (following + 1));
    for (size_t part = 1; part <= following; ++part) {
        const auto next = static_cast<unsigned char>(utf8[at]);
        if (!IsContinuation(next)) return kInvalid;
        const uint32_t longer = code << 6 | (next & 0x3F);
        const size_t left = following - part;
        // Past U+10FFFF: the byte that shows it starts the next character.
        if (left == 1 && longer >= (0x110000 >> 6)) return kInvalid;
        code = longer;
        ++at;
        if (part == 1 && left > 0) {
            const uint32_t lowest = kLowest[following] >> (6 * left);
            const bool surrogate = following == 2 && code >= (0xD800 >> 6) && code <= (0xDFFF >> 6);
            if (code < lowest || surrogate) return kInvalid;
        }
    }
    return code;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    if (std::ranges::all_of(utf8, [](unsigned char byte) { return byte < 0x80; })) return std::string(utf8);
    const Tables& tables = GbkTables();
    std::string gbk;
    gbk.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t code = NextCharacter(utf8, at);
        const uint16_t pair = code <= 0xFFFF ? tables.Pair(static_cast<char16_t>(code)) : 0;
        if (code < 0x80) {
            gbk += static_cast<char>(code);
        } else if (pair != 0) {
            if (pair > 0xFF) gbk += static_cast<char>(pair >> 8);
            gbk += static_cast<char>(pair & 0xFF);
        } else {
            // One mark for each UTF-16 unit that the character takes.
            gbk.append(code != kInvalid && code > 0xFFFF ? 2 : 1, kUnknown);
        }
    }
    return gbk;
}

std::string GbkToUtf8(std::string_view gbk) {
    if (std::ranges::all_of(gbk, [](unsigned char byte) { return byte < 0x80; })) return std::string(gbk);
    const Tables& tables = GbkTables();
    std::u16string text;
    text.reserve(gbk.size());
    for (size_t at = 0; at < gbk.size(); ++at) {
        const auto byte = static_cast<uint8_t>(gbk[at]);
        if (byte < 0x80) {
            text += static_cast<char16_t>(byte);
        } else if (byte == kEuroByte) {
            text += kEuro;
        } else if (byte == kLastByte) {
            text += kLastByteCharacter;
        } else if (at + 1 == gbk.size() || gbk[at + 1] == '\0') {
            // A lead byte without a trail byte; a zero byte is never taken as one.
            text += kUnknown;
        } else {
            // A lead byte takes the next byte with it, whether the pair is a character or not.
            const char16_t character = tables.Character(byte, static_cast<uint8_t>(gbk[++at]));
            text += character == kNoCharacter ? static_cast<char16_t>(kUnknown) : character;
        }
    }
    return Utf8(text);
}

}  // namespace orvandel::platform
