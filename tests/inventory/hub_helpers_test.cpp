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

}  // namespace
}  // namespace orvandel
