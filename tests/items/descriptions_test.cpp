/*
 * Checks the small text helpers beneath item descriptions by calling them directly, without a
 * client or a hub. They turn numbers into durations and attribute values, build and cut text, and
 * look up fixed names. Looked-up names are converted to UTF-8 before they are compared with the
 * literals here.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/descriptions/attribute_line.h"
#include "items/descriptions/duration_text.h"
#include "items/descriptions/rich_text.h"
#include "items/item_texts.h"
#include "tests/items/description_hub.h"

namespace orvandel::items {
namespace {

// Up to 100 seconds stay seconds; longer times move to the largest unit they fill and are rounded
// up. 101 / 60 gives 2 minutes, and 3599 is still 60 minutes rather than an hour. The largest
// value gives 24856 days, so rounding up must not overflow 32 bits.
TEST(DurationText, CountsAStartedUnitAsAWholeOne) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {1, "1秒"},      {100, "100秒"},    {101, "2分钟"}, {3599, "60分钟"}, {3600, "1小时"},
        {3601, "2小时"}, {86399, "24小时"}, {86400, "1天"}, {86401, "2天"},   {2147483647, "24856天"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(FormatDuration(c.seconds)), c.text) << c.seconds;
}

TEST(AttributeLine, ShowsAttackInTenthsAsAttack) {
    // Attribute 15 becomes 14 at 4.4 times the value, with the fraction dropped: 10 gives 44, and
    // 3 gives 13.2, thus 13.
    EXPECT_EQ(ShownAttribute({15, 1, 10}), (AttributeEntry{14, 1, 44}));
    EXPECT_EQ(ShownAttribute({15, 2, 3}), (AttributeEntry{14, 2, 13}));
    // 65535 x 4.4 does not fit an entry.
    EXPECT_EQ(ShownAttribute({15, 1, 65535}), (AttributeEntry{14, 1, 65535}));
    EXPECT_EQ(ShownAttribute({16, 1, 10}), (AttributeEntry{16, 1, 10}));
}

TEST(AttributeLine, WritesValuesByAttribute) {
    // Attributes 71 and 72 are stored in hundredths, so 5 reads 0.05. Attributes 12 and 13 hold
    // whole numbers that merely get two decimals, and 14 is written plainly.
    EXPECT_EQ(AttributeValueText({71, 1, 1234}), "12.34");
    EXPECT_EQ(AttributeValueText({72, 1, 5}), "0.05");
    EXPECT_EQ(AttributeValueText({12, 1, 7}), "7.00");
    EXPECT_EQ(AttributeValueText({13, 2, 65535}), "65535.00");
    EXPECT_EQ(AttributeValueText({14, 1, 65535}), "65535");
    // The unit is added only when the entry's second value is 2.
    EXPECT_EQ(AttributeValueWithUnit({5, 2, 30}, "%"), "30%");
    EXPECT_EQ(AttributeValueWithUnit({5, 1, 30}, "%"), "30");
}

TEST(RichText, WritesPiecesAndPads) {
    std::string text;
    RichText out(text);
    // A null piece writes nothing and leaves the chain usable.
    out << "a" << static_cast<const char*>(nullptr) << -5 << NL;
    const size_t start = out.Size();
    out << "name";
    out.PadFrom(start, 8) << "|";
    // The text since start is already 9 bytes long. Padding to 3 adds nothing and, above all, cuts
    // nothing.
    out.PadFrom(start, 3) << "|";
    EXPECT_EQ(text, "a-5\nname    ||");
    EXPECT_EQ(PaddedText("abc", 5), "abc  ");
    EXPECT_EQ(PaddedText("abcdef", 5), "abcdef");
}

TEST(TipBuffer, CutsWithoutSplittingACharacterAndJoinsLines) {
    TipBuffer buffer;
    EXPECT_STREQ(buffer.Keep("a\nb\n", true), "a;b;");
    // 1278 ASCII bytes and a double-byte character do not fit in 1279 bytes: the character goes whole.
    const std::string long_text = std::string(1278, 'x') + "\xB0\xA1";
    EXPECT_EQ(std::string(buffer.Keep(long_text)), std::string(1278, 'x'));
    // 1277 + 2 = 1279 bytes is the most that is kept, so here the last character stays.
    const std::string fitting = std::string(1277, 'x') + "\xB0\xA1";
    EXPECT_EQ(std::string(buffer.Keep(fitting)), fitting);
}

TEST(ItemTexts, LookUpByTheirRules) {
    EXPECT_EQ(Utf8(ItemTypeText(89)), "箭镞");
    EXPECT_STREQ(ItemTypeText(189), ItemTypeText(189));
    EXPECT_EQ(Utf8(ItemTypeText(189)), "魂晶");
    EXPECT_STRNE(ItemTypeText(4), "");
    EXPECT_STREQ(ItemTypeText(21), ItemTypeText(15));
    EXPECT_STREQ(ItemTypeText(283), ItemTypeText(197));
    EXPECT_STREQ(ItemTypeText(264), ItemTypeText(7));
    EXPECT_STRNE(ItemTypeText(4), ItemTypeText(1));

    EXPECT_STREQ(CategoryName('X'), "");
    EXPECT_EQ(Utf8(CategoryName('F')), "法宝");

    EXPECT_STREQ(TimeLimitTypeName(6), "");
    // An empty name and a null one differ: 6 is a known type without a name, 9 is no type at all.
    // Callers must check for null before they write the text.
    EXPECT_EQ(TimeLimitTypeName(9), nullptr);

    EXPECT_EQ(Utf8(FindEquipTypeName(89)), "箭镞");
    EXPECT_STREQ(FindEquipTypeName(82), ItemTypeText(82));
    EXPECT_STRNE(FindEquipTypeName(85), ItemTypeText(85));
    EXPECT_EQ(FindEquipTypeName(80), nullptr);
    EXPECT_EQ(FindEquipTypeName(108), nullptr);
    EXPECT_EQ(Utf8(FindEquipPartName(18)), "头部装饰");
    EXPECT_EQ(FindEquipPartName(19), nullptr);

    EXPECT_STREQ(FashionAttributeLead(25), FashionAttributeLead(5));
    // Attributes without a lead of their own, such as 99, share the one of 5, so the result can be
    // written without a check.
    EXPECT_STREQ(FashionAttributeLead(99), FashionAttributeLead(5));
    EXPECT_STREQ(FashionHoleStateText(7), FashionHoleStateText(0));
    EXPECT_STRNE(FashionHoleStateText(1), FashionHoleStateText(0));

    EXPECT_STREQ(FindAttributeName(71), FindAttributeName(12));
    EXPECT_STREQ(FindAttributeName(0), "");
    // The attribute names keep the same difference: 0 has an empty name, 89 has none.
    EXPECT_EQ(FindAttributeName(89), nullptr);
    EXPECT_EQ(FindItemSourceText(0), nullptr);
    EXPECT_NE(FindItemSourceText(2), nullptr);
    EXPECT_EQ(FindPetGradeName(0), nullptr);
    // A grade outside the range gives an empty colour, never null, and a negative grade must not
    // index the table.
    EXPECT_STREQ(GradeColor(5), "");
    EXPECT_STREQ(GradeColor(-1), "");
}

}  // namespace
}  // namespace orvandel::items
