/*
 * Exercises the Lua functions that answer for the player's attributes: staging points, choosing a
 * colour code, reading the player table and the level table. The fixture fills the player, defines
 * two helmets for one slot and starts the host. A test then writes inputs straight into the
 * player, the rules or the item system, calls a function through Lua and checks the result, the
 * recorded UI calls or the sent messages. State carries on within a test, so its steps depend on
 * their order.
 */
#include "host/services/game_partners.h"
#include "tests/game/coordinator_fixture.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kHelmet = 20100001;
constexpr int32_t kOtherHelmet = 20100002;
constexpr int kHelmetSlot = 4;

class Attributes : public ItemTest {
protected:
    // Attributes and item definitions are in place before Start and the equipment event, so
    // whatever those compute sees them. Attribute 107 holds the 5 points that staging may spend.
    void SetUp() override {
        for (int attribute = 1; attribute <= 4; ++attribute) player.attributes[ActorAttribute{attribute}] = 10;
        player.attributes[ActorAttribute{107}] = 5;
        Define(Equipment(kHelmet).Position(kHelmetSlot).Suit(77));
        Define(Equipment(kOtherHelmet).Position(kHelmetSlot));
        Start({"CreateMainspring"});
        client.Send(events::kEquipmentChanged);
    }

    std::string Color(int kind) { return Lua("return lua_Sys_GetAttrColor(" + std::to_string(kind) + ")"); }

    /// An equipment item whose instance data starts with `tag`, by which the rules answer for it.
    IHostItem& PutHelmet(Cell cell, int tag, int32_t id = kHelmet) { return Put(cell, id, ItemRecord().Set8(16, tag)); }

    std::vector<host::SentMessage> SentWithId(int32_t id) const {
        std::vector<host::SentMessage> found = net.sent;
        std::erase_if(found, [&](const host::SentMessage& sent) { return sent.id != MessageId{id}; });
        return found;
    }

    // Bound while the fixture is constructed, before SetUp runs. Being a reference, it lets a test
    // write values that the script functions then read.
    host::AttributeRules& rules = client.Get<host::AttributeRules>();
};

TEST_F(Attributes, StagesPointsWithinTheFreeOnesAndSendsWhatWasRaised) {
    EXPECT_EQ(Lua("return lua_Sys_AddAttrPoints2(6)"), "0");
    EXPECT_EQ(Lua("return lua_Sys_AddAttrPoints2(5)"), "1");
    EXPECT_THAT(Calls("UI.OnUpdateValue"), ElementsAre("UI.OnUpdateValue(0)"));
    // Staged points can be taken back: 5 - 2 leaves 3. The getter counts attributes from 0, so
    // what AddAttrPoints2 staged is read at index 1.
    EXPECT_EQ(Lua("return lua_Sys_AddAttrPoints2(-2), lua_Sys_GetPendingAttrPoints(1)"), "1, 3");
    // Taking 10 from the 3 staged is refused whole, not cut to 3. Two for the first attribute
    // still fit, as 3 + 2 uses up the 5.
    EXPECT_EQ(Lua("return lua_Sys_AddAttrPoints2(-10), lua_Sys_AddAttrPoints1(2)"), "0, 1");
    EXPECT_EQ(
        Lua("return lua_Sys_GetPendingAttrBonus(0), lua_Sys_GetPendingAttrBonus(1), lua_Sys_GetPendingAttrBonus(4)"),
        "60, 60, 0");

    Lua("lua_Sys_CommitAttrPoints()");
    ASSERT_THAT(SentWithId(11), SizeIs(1));
    // Little-endian: a count of 2, then pairs of attribute and points, 1 with 2 and 2 with 3.
    EXPECT_THAT(SentWithId(11)[0], StartsWithBytes("0200 0100 02000000 0200 03000000"));
    EXPECT_EQ(Lua("return lua_Sys_GetPendingAttrPoints(1)"), "0");
    client.Send(events::kEquipmentChanged);
    Lua("lua_Sys_CommitAttrPoints()");
    EXPECT_THAT(SentWithId(11), SizeIs(1));

    // The last two attributes take their points alike, and a reset gives them back.
    EXPECT_EQ(Lua("return lua_Sys_AddAttrPoints3(2), lua_Sys_AddAttrPoints4(3), lua_Sys_GetPendingAttrBonus(2), "
                  "lua_Sys_GetPendingAttrBonus(3)"),
              "1, 1, 2, 3");
    Lua("lua_Sys_ResetAttrPoints()");
    EXPECT_EQ(Lua("return lua_Sys_GetPendingAttrPoints(2), lua_Sys_GetPendingAttrPoints(3), lua_Sys_AddAttrPoints1(6)"),
              "0, 0, 0");
}

TEST_F(Attributes, ColoursABaseAttributeByItsPendingPoints) {
    EXPECT_EQ(Color(2), "\"/C03\"");
    Lua("lua_Sys_AddAttrPoints2(3)");
    EXPECT_EQ(Color(2), "\"/C05\"");
    EXPECT_EQ(Color(6), "\"/C02\"");
    // A maximum of 5 with no current value set here gives C02; once both are 5 the colour is C00.
    rules.maximum[7] = 5;
    EXPECT_EQ(Color(7), "\"/C02\"");
    rules.current[7] = 5;
    EXPECT_EQ(Color(7), "\"/C00\"");
}

TEST_F(Attributes, ComparesTheHoveredItemWithTheOneWornInItsPlace) {
    PutHelmet({ContainerId::kEquipped, kHelmetSlot}, 1);
    PutHelmet(BagCell(3), 2, kOtherHelmet);
    item_system.hovered_cell = BagCell(3);
    // Values are keyed by {tag, attribute}: the hovered helmet's 8 beats the worn one's 5. Raising
    // the worn value to 9 turns the colour round.
    rules.item_values[{2, 30}] = 8;
    rules.item_values[{1, 30}] = 5;
    EXPECT_EQ(Color(30), "\"/C02\"");
    rules.item_values[{1, 30}] = 9;
    EXPECT_EQ(Color(30), "\"/C01\"");

    // An attribute that follows another is decided by that one first.
    rules.item_values[{2, 14}] = 1;
    EXPECT_EQ(Color(15), "\"/C02\"");

    // The worn item itself: what taking it off would lose.
    item_system.hovered_cell = Cell{ContainerId::kEquipped, kHelmetSlot};
    EXPECT_EQ(Color(30), "\"/C01\"");
    rules.item_values[{1, 30}] = -1;
    EXPECT_EQ(Color(30), "\"/C02\"");
}

TEST_F(Attributes, CountsTheLastSetBonusOfTheHoveredItem) {
    PutHelmet(BagCell(3), 2);
    item_system.hovered_cell = BagCell(3);
    item_system.item_sets[77] = {.pieces = 2, .thresholds = 2, .bonuses = {0x00050010, 0x00070012}};
    // Kind 18 raises 16 and 17 together.
    EXPECT_EQ(Color(17), "\"/C02\"");
    EXPECT_EQ(Color(19), "\"/C00\"");
    // The low half was 0x12, which is 18; as 0x0212 it no longer counts for 17. The first bonus,
    // 0x10 or 16, does not colour 17 either.
    item_system.item_sets[77].bonuses = {0x00050010, 0x00070212};
    EXPECT_EQ(Color(17), "\"/C00\"");
}

TEST_F(Attributes, AnswersThePlayerTableFromThePlayer) {
    player.name = "Ayla";
    player.named_values = {{"STUNRESIST", -3}, {"LUCK", 4}, {"BIG_HOLY_PILL", 0x01020304}};
    player.named_base_values = {{"STUNRESIST", -2}, {"LUCK", 1}};
    player.attributes[ActorAttribute{118}] = -100000;
    // A named value is added to its base: LUCK 4 + 1 gives 5, while STUNRESIST -3 - 2 is held at
    // 0. The 20 and 5 are five times the bytes 0x04 and 0x01 of BIG_HOLY_PILL.
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return t.name, t.STUNRESIST, t.LUCK, t.big_BLD, t.big_INT"),
              "\"Ayla\", 0, 5, 20, 5");
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return t.karma, t.percentScale, t.freePoints, t[true]"),
              "0, 100, 0, nil");
    Lua("local t = lua_Sys_GetPlayerTable() t.name = 'x' t.LUCK = 3");
    EXPECT_THAT(Calls("UI.Callback19"), ElementsAre("UI.Callback19(0, 0)"));
    // Fields are answered on lookup rather than stored, so rawget finds nothing.
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return rawget(t, 'LUCK')"), "nil");
    actors.has_player = false;
    EXPECT_EQ(Lua("return lua_Sys_GetPlayerTable().name"), "nil");
}

TEST_F(Attributes, ReadsTheRowOfThePlayersLevel) {
    player.attributes[ActorAttribute::kLevel] = 30;
    // The leading byte is the level that selects the row, and columns count from 1 after it. A
    // column past the end or a level without a row reads 0.
    resource_tables.TableAt(13).AddRow(Bytes().Put8(30).Put32(111).Put32(222));
    EXPECT_EQ(Lua("return lua_Sys_GetLevelTableValue(1), lua_Sys_GetLevelTableValue(2), lua_Sys_GetLevelTableValue(3)"),
              "111, 222, 0");
    player.attributes[ActorAttribute::kLevel] = 31;
    EXPECT_EQ(Lua("return lua_Sys_GetLevelTableValue(1)"), "0");
}

TEST_F(Attributes, GivesTheExperienceInPercentOfTheLevelsStep) {
    player.level_progress = 400;
    // 400 of a step of 800 is 50 percent.
    EXPECT_EQ(Lua("local t = lua_Sys_GetPlayerTable() return t.expPercent, t.expStep, t.expText"), "50, 800, \"400\"");
}

}  // namespace
}  // namespace orvandel
