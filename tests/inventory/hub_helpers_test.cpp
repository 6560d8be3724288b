#include <string>
#include <vector>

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

TEST_F(HubHelpers, AnExpiredFashionWithEmbroideredHolesNamesTheGemsThatItGivesBack) {
    Define(Consumable(20721014).Name("力之晶").Grade(2));
    Define(Consumable(20721018).Name("魂之晶").Grade(3));
    const int32_t fashion = Define(Equipment(15000001).Type(6));
    const int32_t sword = Define(Equipment(10100001).Type(1));
    Start();
    // Holes {index, state, attribute, 0, value}: the first two with an attribute, the third sealed.
    const auto holes = [](EquipRecord record, int first_state) {
        return record.Set8(220, 3)
            .Set8(221, 0)
            .Set8(222, first_state)
            .Set8(223, 5)
            .Set8(227, 1)
            .Set8(228, 2)
            .Set8(229, 63)
            .Set8(233, 2)
            .Set8(234, 1)
            .Set8(235, 21);
    };
    IHostItem& worn_out = PutInBag(1, fashion, holes(EquipRecord().TimeLimit(1, 0), 2));
    IHostItem& sealed = PutInBag(2, fashion, EquipRecord().TimeLimit(1, 0).Set8(220, 1).Set8(222, 1).Set8(223, 5));
    IHostItem& blade = PutInBag(3, sword, holes(EquipRecord(), 2));
    EXPECT_TRUE(hub->HasHoleState2(&worn_out));
    EXPECT_FALSE(hub->HasHoleState2(&sealed));
    EXPECT_FALSE(hub->HasHoleState2(&blade)) << "only fashion has these holes";

    EXPECT_TRUE(client.Call([&] { return hub->CheckItemExpired(&worn_out, true); }));
    const std::vector<std::string> boxes = TakeCalls("GameUI.ShowMessageBox");
    ASSERT_THAT(boxes, SizeIs(1));
    const std::string first = hub->GetQualityColorCode(2);
    const std::string second = hub->GetQualityColorCode(3);
    EXPECT_THAT(boxes[0], HasSubstr(first + "【力之晶】/C51" + second + "【魂之晶】/C51"));
    EXPECT_THAT(boxes[0], HasSubstr("时装过期"));

    // Without an attribute in a hole the usual question is asked.
    EXPECT_TRUE(client.Call([&] { return hub->CheckItemExpired(&sealed, true); }));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(Not(HasSubstr("时装过期"))));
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
