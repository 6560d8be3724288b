/*
 * Converts between bytes and Base64 text. Encoding takes three bytes at a time as a 24-bit group
 * and writes four digits of 6 bits; decoding collects 6 bits a digit and releases a byte whenever
 * eight are there.
 */
#include "support/proxy/base64.h"

namespace orvandel::support {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(ByteView bytes, int flags) {
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        const uint32_t group = uint32_t{bytes.U8(at)} << 16 | uint32_t{count > 1 ? bytes.U8(at + 1) : 0U} << 8 |
                               (count > 2 ? bytes.U8(at + 2) : 0U);
        for (size_t digit = 0; digit < 4; ++digit) {
            // A group of n bytes fills n + 1 digits and the rest is padding: the single byte 0x4D
            // gives "TQ==", or "TQ" without padding.
            if (digit <= count) {
                text += kAlphabet[group >> (18 - 6 * digit) & 0x3F];
            } else if (!(flags & kBase64NoPadding)) {
                text += '=';
            }
            // A full line counts 78 characters with its CR LF, hence the remainder. Text that ends
            // exactly on a full line gets the break too.
            if (!(flags & kBase64SingleLine) && text.size() % (kLineLength + 2) == kLineLength) text += "\r\n";
        }
    }
    return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = ValueOf(c);
        // This also passes over '=' and line breaks, so padded and wrapped text needs no
        // preparation.
        if (value < 0) continue;
        // Older bits may fall off the top of the group, as only the lowest `bits` are still
        // wanted. Fewer than eight left at the end are dropped.
        group = group << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return bytes;
}

}  // namespace orvandel::support
