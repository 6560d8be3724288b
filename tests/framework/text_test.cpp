#include "framework/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/quality_colors.h"
#include "framework/ui_callback_table.h"

namespace orvandel {
namespace {

// 中文 in GBK.
constexpr std::string_view kChinese = "\xD6\xD0\xCE\xC4";

TEST(HiddenText, IsStoredEncodedAndReadsAsGbk) {
    // 'A' ^ 0x5C = 0x1D and 'B' ^ 0xE7 = 0xA5.
    EXPECT_STREQ(hidden_text::Encoded("AB").symbols, "#<.)");
    EXPECT_EQ("中文"_hidden.View(), kChinese);
    EXPECT_STREQ("a text that is longer than the mixing table"_hidden, "a text that is longer than the mixing table");
}

TEST(HiddenText, DecodesAnyRun) {
    EXPECT_EQ(DecodeHiddenText(nullptr), nullptr);
    EXPECT_STREQ(DecodeHiddenText(""), "");
    EXPECT_STREQ(DecodeHiddenText("#<.)#"), "AB");
    EXPECT_STREQ(DecodeHiddenText("z!"), "\x5C") << "a stranger to the alphabet counts as 0";
    EXPECT_EQ(std::strlen(DecodeHiddenText(std::string(5000, '!').c_str())), 2047U);

    EXPECT_EQ(DecodeHiddenText("#<"), DecodeHiddenText(std::string("#<").c_str()));
    EXPECT_NE(DecodeHiddenText("#<"), DecodeHiddenText("#<#"));
}

TEST(HiddenText, DoesNotRememberALockTimeOut) {
    constexpr HiddenText kText = "held up"_hidden;
    ASSERT_TRUE(hidden_text::LibraryDecoder().TryLock());
    EXPECT_STREQ(kText, "");
    EXPECT_STREQ(DecodeHiddenText("#<.)"), "");
    hidden_text::LibraryDecoder().Unlock();
    EXPECT_STREQ(kText, "held up");
    EXPECT_STREQ(DecodeHiddenText("#<.)"), "AB");
}

TEST(Text, ACutNeverSplitsACharacter) {
    // The last character's second byte is a backslash.
    const std::string text = "a" + std::string(kChinese) + "\x95\x5Cz";
    const size_t kept[] = {0, 1, 1, 3, 3, 5, 5, 7, 8, 8};
    for (size_t limit = 0; limit < std::size(kept); ++limit)
        EXPECT_EQ(CutText(text, limit).size(), kept[limit]) << limit;

    char buffer[] = "xxxxx";
    CopyText(buffer, 0, kChinese);
    EXPECT_STREQ(buffer, "xxxxx");
    FormatString(buffer, 4, "%s", kChinese);
    EXPECT_STREQ(buffer, "\xD6\xD0");
}

TEST(Text, ReplaceChar) {
    char text[] = "a\nb\nc";
    EXPECT_STREQ(ReplaceChar(text, '\n', ';'), "a;b;c");
    EXPECT_STREQ(ReplaceChar(text, ';', '\0'), "a");
    EXPECT_EQ(text[3], ';');
    EXPECT_EQ(ReplaceChar(nullptr, 'a', 'b'), nullptr);
}

TEST(Format, AgreesWithPrintf) {
    EXPECT_EQ(Format("%d %u %x %d", -1, -1, 255, UINT_MAX), "-1 4294967295 ff -1");
    EXPECT_EQ(Format("%d %llu", INT64_MIN, UINT64_MAX), "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(Format("%03d|%+d|%-4s|%4s|%.2s", 7, 7, "ab", "ab", "abc"), "007|+7|ab  |  ab|ab");
    EXPECT_EQ(Format("%.1f%% %c", 12.25F, 'x'), "12.2% x");
}

TEST(Format, SurvivesAFormatThatDoesNotFitItsValues) {
    EXPECT_EQ(Format("%s|%d|%n|%s|%", 1, "text", 2), "|0|||");
    EXPECT_EQ(Format("%99999999999d", 1).size(), 256U);
}

TEST(Tables, NameCallbacksAndQualities) {
    EXPECT_EQ(UiCallbackTable().size(), 609U);
    EXPECT_STREQ(FindUiCallbackName(UiCallback{47}), "OnUpdateValue");
    EXPECT_STREQ(FindUiCallbackName(UiCallback{526}), "OnSysNotice");
    EXPECT_STREQ(FindUiCallbackName(UiCallback{656}), "OnSetGodSkillIndex");
    for (const int id : {19, 525, 657}) EXPECT_EQ(FindUiCallbackName(UiCallback{id}), nullptr);

    EXPECT_STREQ(QualityColor(5), "/C42");
    EXPECT_STREQ(QualityColor(0), QualityColor(1));
    EXPECT_STREQ(QualityColor(9), QualityColor(1));
}

}  // namespace
}  // namespace orvandel
