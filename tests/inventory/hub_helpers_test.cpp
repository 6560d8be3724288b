#include <string>

#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

/// The small rules of the hub that item objects, descriptions and scripts lean on.
class HubHelpers : public ItemTest {};

TEST_F(HubHelpers, SomeClassCodesFitEveryPlayer) {
    player.class_id = 3;
    Start();
    for (const int code : {0, 9, 91, 92, 3}) EXPECT_TRUE(hub->MatchesPlayerClass(code)) << code;
    EXPECT_FALSE(hub->MatchesPlayerClass(2));
    // The code is a byte: 259 is the player's 3.
    EXPECT_TRUE(hub->MatchesPlayerClass(259));

    actors.has_player = false;
    EXPECT_TRUE(hub->MatchesPlayerClass(91));
    EXPECT_FALSE(hub->MatchesPlayerClass(3));
}

TEST_F(HubHelpers, FashionValuesAreColouredByTheirBands) {
    Start();
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashionAttrColor(21, 67), Fashion_Lua_GetFashionAttrColor(21, 68),"
                  " Fashion_Lua_GetFashionAttrColor(21, 100), Fashion_Lua_GetFashionAttrColor(21, 120),"
                  " Fashion_Lua_GetFashionAttrColor(21, 121)"),
              R"("/C34", "/C37", "/C40", "/C17", "/C34")");
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashionAttrColor(5, 1669), Fashion_Lua_GetFashionAttrColor(5, 1670)"),
              R"("/C37", "/C40")");
    // A key that is not a fashion attribute has the bands of the first.
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashionAttrColor(99, 68)"), R"("/C37")");
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashionAttrColor(21)"), "nil");
}

TEST_F(HubHelpers, FashionMaximaHaveTheFirstRowForAnUnknownKey) {
    Start();
    EXPECT_EQ(hub->GetFashionAttrMaxValue(63), 240);
    EXPECT_EQ(hub->GetFashionAttrMaxValue(99), 120);
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashinAttrMaxValue(6)"), "3000");
    EXPECT_EQ(Lua("return Fashion_Lua_GetFashinAttrMaxValue(6, 1)"), "nil");
}

TEST_F(HubHelpers, ReplacesEveryOccurrenceOnce) {
    Start();
    EXPECT_STREQ(hub->ReplaceText("a-b-c", "-", "+"), "a+b+c");
    // The search goes on behind each replacement, which may hold what is searched for.
    EXPECT_STREQ(hub->ReplaceText("a-b", "-", "--"), "a--b");
    EXPECT_STREQ(hub->ReplaceText("$x$ $x$", "$x$", "【火】"), "【火】 【火】");
    const char* text = "a-b";
    EXPECT_EQ(hub->ReplaceText(text, "", "+"), text);
    EXPECT_EQ(hub->ReplaceText(text, nullptr, "+"), text);
    EXPECT_EQ(hub->ReplaceText(nullptr, "-", "+"), nullptr);
    // The result may be handed back in.
    const char* replaced = hub->ReplaceText("a-b", "-", "+");
    EXPECT_STREQ(hub->ReplaceText(replaced, "+", "="), "a=b");
}

TEST_F(HubHelpers, RefinedEquipmentTakesTheFieldsThatItLeavesEmptyFromItsBase) {
    Equipment base(10100001);
    base.Set8(796, 3).Set8(770, 2).Set16(37, 0x0102).SetText(55, "base").Set32(818, 9).Set8(822, 4);
    Define(base);
    Define(Equipment(101000011).Set8(770, 5).Set8(822, 7));
    Define(Equipment(101000012));
    Define(Equipment(1010000).Set8(796, 4));
    Define(Equipment(10100002));
    Start();

    const ByteView refined = hub->GetItemDefinition(101000011);
    EXPECT_EQ(refined.U8(796), 3);
    EXPECT_EQ(refined.U8(770), 5);
    EXPECT_EQ(refined.U16(37), 0x0102);
    EXPECT_EQ(refined.Text(55), "base");
    // The added attributes are taken as a whole, and only when none of them is set.
    EXPECT_EQ(refined.I32(818), 0);
    EXPECT_EQ(refined.U8(822), 7);
    const ByteView plain_refined = hub->GetItemDefinition(101000012);
    EXPECT_EQ(plain_refined.I32(818), 9);
    EXPECT_EQ(plain_refined.U8(822), 4);
    EXPECT_EQ(hub->GetItemDefinition(10100002).U8(796), 0);
}

}  // namespace
}  // namespace orvandel
