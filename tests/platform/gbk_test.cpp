#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/utf16.h"

namespace orvandel::platform {
namespace {

TEST(Gbk, ConvertsBothWays) {
    EXPECT_EQ(Utf8ToGbk("a中文"), "a\xD6\xD0\xCE\xC4");
    EXPECT_EQ(GbkToUtf8("a\xD6\xD0\xCE\xC4"), "a中文");
    EXPECT_EQ(GbkToUtf8(""), "");
}

// What Windows' own conversion gives, which the game's libraries see.
TEST(Gbk, ConvertsAsWindowsDoes) {
    struct Case {
        const char* gbk;
        const char* utf8;
    };
    const Case both_ways[] = {
        {"\x80", "\u20AC"},
        {"\xFF", "\uF8F5"},
        {"\xAA\xA1", "\uE000"},
        {"\xAF\xFE", "\uE233"},
        {"\xF8\xA1", "\uE234"},
        {"\xFE\xFE", "\uE4C5"},
        {"\xA1\x40", "\uE4C6"},
        {"\xA1\x80", "\uE505"},
        {"\xA7\xA0", "\uE765"},
        {"\xA2\xAB", "\uE766"},
        {"\xFE\xA0", "\uE864"},
        {"\xAA\xA1"
         "A",
         "\uE000A"},
    };
    for (const Case& each : both_ways) {
        EXPECT_EQ(GbkToUtf8(each.gbk), each.utf8) << each.gbk;
        EXPECT_EQ(Utf8ToGbk(each.utf8), each.gbk) << each.utf8;
    }

    const Case to_utf8[] = {
        {"\x81\x30"
         "A",
         "?A"},  // a lead byte takes the next byte with it, though the pair is no character
        {"\x81\x7F"
         "A",
         "?A"},
        {"\x81\xFF"
         "A",
         "?A"},
        {"\x81", "?"},
        {"\xD6\xD0\x81", "中?"},
    };
    for (const Case& each : to_utf8) EXPECT_EQ(GbkToUtf8(each.gbk), each.utf8) << each.gbk;
    EXPECT_EQ(GbkToUtf8(std::string("\x81\0A", 3)), std::string("?\0A", 3)) << "a zero byte is no trail byte";

    const Case to_gbk[] = {
        {"a?b", "a한b"},  // one mark for each UTF-16 unit of a character that GBK lacks
        {"a??b", "a😀b"},
        {"\xA1\xE9|2\xA8\xA4", "¢¦²À"},  // what Windows writes for a similar character
        {"x?y", "x\xE4\xB8y"},           // a broken sequence is one character
        {"x??y", "x\xED\xA0\x80y"},
        {"x???y", "x\xF4\x90\x80\x80y"},
        {"x??y", "x\xC0\x80y"},
    };
    for (const Case& each : to_gbk) EXPECT_EQ(Utf8ToGbk(each.utf8), each.gbk) << each.utf8;
}

/// A digest of conversions, each followed by a line break.
class Digest {
public:
    void Add(const std::string& text) {
        for (const char byte : text + "\n") value_ = (value_ ^ static_cast<uint8_t>(byte)) * 0x100000001b3;
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325;
};

// The digests are those of what Windows gives, over every single byte and every pair after it, and over every
// character of the Basic Multilingual Plane.
TEST(Gbk, ConvertsEveryPairAsWindowsDoes) {
    Digest digest;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        digest.Add(GbkToUtf8(std::string(1, static_cast<char>(byte))));
        digest.Add(GbkToUtf8(std::string(1, static_cast<char>(byte)) + "A"));
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail)
            digest.Add(GbkToUtf8(std::string{static_cast<char>(lead), static_cast<char>(trail), 'A'}));
    }
    EXPECT_EQ(digest.Value(), 0xdfff5f9dc6422748);
}

TEST(Gbk, ConvertsEveryCharacterAsWindowsDoes) {
    Digest digest;
    for (char32_t character = 0x80; character <= 0xFFFF; ++character) {
        if (character >= 0xD800 && character < 0xE000) continue;
        digest.Add(Utf8ToGbk("A" + Utf8(std::u16string(1, static_cast<char16_t>(character))) + "B"));
    }
    EXPECT_EQ(digest.Value(), 0xdaa6f6db387f92da);
}

}  // namespace
}  // namespace orvandel::platform
