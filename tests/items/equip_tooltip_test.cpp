/*
 * Checks the text that GetEquipTipText returns for a piece of equipment, by comparing it with
 * expected UTF-8 strings, whole or in part. A test builds a definition row, may fill a record byte
 * by byte, places the two as an item and passes it to a Tip helper, which finds the IEquipItem
 * interface and converts the answer. Around that call the tests change what the text also depends
 * on: resource tables, skill rows, the player, prices and services. Such changes must come before
 * the Tip call that is to show them.
 */
#include "items/descriptions/equip_tooltip.h"

#include "host/services/item_partners.h"
#include "host/services/notices.h"
#include "host/services/skills.h"
#include "host/services/trade.h"
#include "sdk/modules/items.h"
#include "tests/items/description_hub.h"

namespace orvandel {
namespace {

using items::EquipTipMode;
using testing::EndsWith;

// kSword and kHelmet belong to the suit. Tests that want a piece without suit lines pass another
// id to Sword, which sets no suit by itself.
constexpr int32_t kSword = 11000001;
constexpr int32_t kHelmet = 11000002;
constexpr int32_t kSuit = 500;
constexpr int32_t kSuitSkill = 30100101;

/// Equipment that may be repaired, split, promoted and inlaid, so that it has no restriction lines.
Equipment Sword(int32_t id = kSword) {
    Equipment row(id);
    // Byte 774 stands for repair, 765 for splitting, 771 for promotion and 772 for inlaying. A
    // test clears one of them to bring its restriction back.
    row.Name("青铜剑").Type(1, 81).ClassCode(9).Position(0).Set8(765, 1).Set8(771, 1).Set8(772, 1).Set8(774, 1);
    return row;
}

/// The packed attribute entry of a suit's bonus step.
constexpr int32_t Packed(int attribute, int mode, int value) {
    // The parts are not masked, so attribute and mode must each stay within 0 to 255 or they spill
    // into the next field. Packed(5, 1, 50) gives 0x00320105.
    return attribute | mode << 8 | value << 16;
}

class EquipTooltip : public DescriptionTest {
protected:
    // The suit id joins the three rows: both pieces carry kSuit, and the row in table 24 starts
    // with it. The entry at 36 becomes the bonus for one piece, the skill at 64 the bonus for two.
    void DefineBeforeStart() override {
        Define(Sword().Suit(kSuit));
        Define(Equipment(kHelmet).Name("青铜盔").Type(1, 90).Position(1).Suit(kSuit).Set8(773, 1));
        resource_tables.TableAt(24).AddRow(
            Bytes(112).Set32(0, kSuit).SetText(4, "青铜套").Set32(36, Packed(5, 1, 50)).Set32(64, kSuitSkill));
    }

    // Returns a copy of the text, so a test can hold one result against a later one. A null answer
    // becomes "(null)", which keeps it apart from an empty text. ADD_FAILURE does not stop the
    // test, hence the explicit return when the interface is missing.
    std::string Tip(IHostItem& item, EquipTipMode mode = EquipTipMode::kOwn, bool single_line = false,
                    const TipRequest* request = nullptr) {
        IEquipItem* equipment = ObjectOf<IEquipItem>(&item);
        if (!equipment) {
            ADD_FAILURE() << "no equipment";
            return {};
        }
        const char* text = items::GetEquipTipText(*descriptions, *equipment, request, single_line, mode);
        return text ? Utf8(text) : "(null)";
    }
    // Takes a new bag slot on each call, so that one test can describe several pieces. Counting
    // starts at slot 0, so a test that fills slot 0 by hand should stay with the other overload.
    std::string Tip(const Equipment& row, ByteView record = EquipRecord()) {
        return Tip(PutInBag(next_slot_++, Define(row), record));
    }

    host::SkillService& skills = client.Get<host::SkillService>();

private:
    int next_slot_ = 0;
};

TEST_F(EquipTooltip, WritesThePlainestPiece) {
    // With none of the four permission bytes set, the four restrictions appear two to a line. The
    // comparison is exact, so it also fixes the empty profession line and the missing line break
    // at the end.
    EXPECT_EQ(
        Tip(Equipment(11000009).Name("铁剑").Type(1, 81).ClassCode(9)),
        "/T1/C51铁剑/C51\n/T0不可晋级，不可镶嵌\n不可修理，不可拆解\n\n/C51等级需求   无/C51    /C51\n装备类型   剑\n"
        "/C51职业需求   \n/C51\n不可出售");
}

TEST_F(EquipTooltip, NeedsALocalPlayerAndGivesASingleLineOnRequest) {
    IHostItem& item = PutInBag(0, Define(Sword(11000009)));
    EXPECT_THAT(Tip(item, EquipTipMode::kOwn, true), Not(HasSubstr("\n")));
    // In single-line mode a semicolon stands where the line break after the name was.
    EXPECT_THAT(Tip(item, EquipTipMode::kOwn, true), StartsWith("/T1/C51青铜剑/C51;/T0"));
    actors.has_player = false;
    EXPECT_EQ(Tip(item), "(null)");
}

TEST_F(EquipTooltip, ShowsTheRefineLevelWithStarsAndBonuses) {
    // Seven rows of 10 add up to the +70 below. It stands beside an attack of 10-20 and a life of
    // 100 alike, so it is an amount and not a percentage. Level 7 also gives seven star marks:
    // three, three and one.
    for (int level = 1; level <= 7; ++level) resource_tables.TableAt(25).AddRow(Bytes(6).Set32(0, level).Set16(4, 10));
    // A record without values of its own leaves them to the definition.
    const std::string text =
        Tip(Sword(11000009).Set8(801, 7).Set16(802, 10).Set16(804, 20).Set16(814, 100), EquipRecord().Count(0));
    EXPECT_THAT(text, StartsWith("/T1/C51青铜剑 +7/C51\n/T0/P201/P201/P201/P202/P202/P202/P203\n"));
    EXPECT_THAT(text, HasSubstr("\n/C51物理攻击   10-20 (+70)\n生命上限     +100 (+70)\n\n"));
}

TEST_F(EquipTooltip, WritesTheRequirements) {
    // Level 120 meets a minimum of 100, which keeps /C51, but lies above the range 10-110, which
    // turns that line to /C57.
    player.SetAttribute(ActorAttribute::kLevel, 120);
    EXPECT_THAT(Tip(Sword(11000009).Levels(100, 0)), HasSubstr("/C51等级需求   100/C51   /C51\n"));
    EXPECT_THAT(Tip(Sword(11000010).Levels(10, 110)), HasSubstr("/C57等级需求   10-110/C51    /C51\n"));
    EXPECT_THAT(Tip(Sword(11000011).Type(1, 80)), HasSubstr("\n装备类型   未知装备\n"));
    EXPECT_THAT(Tip(Sword(11000012).Type(1, 108)), HasSubstr("\n装备类型   未知装备\n"));
    EXPECT_THAT(Tip(Sword(11000013).Type(1, 89)), HasSubstr("\n装备类型   箭镞\n"));
    // The player's 5 falls short of a required 6 and satisfies a required 5, so the limit is
    // inclusive.
    client.Get<host::ItemCounts>().player_value = 5;
    EXPECT_THAT(Tip(Sword(11000014).Set8(42, 6)), HasSubstr("/C57声望需求   6\n\n"));
    EXPECT_THAT(Tip(Sword(11000015).Set8(42, 5)), HasSubstr("/C51声望需求   5\n\n"));
}

TEST_F(EquipTooltip, ListsTheRestrictions) {
    // The /T0 in front and the blank line behind each list show that no other restriction stands
    // beside the expected ones.
    EXPECT_THAT(Tip(Sword(11000009).Set8(774, 0).Set8(765, 0)), HasSubstr("/T0不可修理，不可拆解\n\n/C56晋级进度"));
    EXPECT_THAT(Tip(Sword(11000010).Set8(765, 0)), HasSubstr("/T0不可拆解\n\n"));
    EXPECT_THAT(Tip(Sword(11000011).Set8(771, 0).Type(6, 81)), HasSubstr("/T0时装，不可晋级\n\n"));
    EXPECT_THAT(Tip(Sword(11000012).Set8(45, 1)), HasSubstr("/T0唯一\n\n"));
}

TEST_F(EquipTooltip, ShowsAttackInTenthsAsAttackAndKeepsItSoExceptInBlessings) {
    // Two bounds for blessings of attribute 15 in the row of the definition's first blessing: the last one holds.
    resource_tables.TableAt(77).AddRow(
        Bytes(366).Set32(0, 7701).Set8(46, 15).Set16(48, 100).Set8(54, 15).Set16(56, 7).Set8(62, 5).Set16(64, 9));
    EquipRecord record;
    // Byte 59 counts the added attributes and byte 81 the blessings. Their entries start one byte
    // later and take four bytes: attribute, mode and a 16-bit value. The gem's attributes follow
    // the same pattern from byte 105.
    record.Set8(59, 1).Set8(60, 15).Set8(61, 1).Set16(62, 10);
    record.Set8(81, 1).Set8(82, 15).Set8(83, 2).Set16(84, 10);
    record.Holes(1).Set8(97, 1).Set8(98, 0).Set8(105, 1).Set8(106, 15).Set8(107, 1).Set16(108, 5);
    IHostItem& item = PutInBag(0, Define(Sword(11000009).Set32(1924, 7701)), record);
    const std::string text = Tip(item);
    EXPECT_THAT(text, HasSubstr("\n/C51/C52攻击力       +44/C51\n/C56攻击力       +44%(上限11)/C51\n"));
    EXPECT_THAT(text, HasSubstr("\n宝石孔：  /C52攻击力 +22\n"));

    // The added attribute and the gem's stay attribute 14 in the record; the blessing, which the score reads, does not.
    const ByteView kept = RecordOf(&item).Bytes();
    // Read as one little-endian number, the entry is value 44, mode 1, attribute 14. It was 10 of
    // attribute 15, so the factor is 4.4; the gem's 5 became 22 (0x16) in the same way.
    EXPECT_EQ(kept.U32(60), 0x002C'010EU);
    EXPECT_EQ(kept.U32(106), 0x0016'010EU);
    EXPECT_EQ(kept.U32(82), 0x000A'020FU);
    // A second call must not convert again. The stored 44 is attribute 14 by now and stays as it
    // is; another round would make it 193.
    EXPECT_EQ(Tip(item), text);
}

TEST_F(EquipTooltip, ReadsNoMoreAddedAttributesThanTheRecordHolds) {
    EquipRecord record;
    record.Set8(59, 9);
    // Entries 0 to 4 fill bytes 60 to 79. Entry 5 would start at 80 and run over byte 81, the
    // blessing count, so a reader that trusted the 9 would take other fields for attributes.
    for (int i = 0; i < 9; ++i) record.Set8(60 + 4 * i, 5).Set8(61 + 4 * i, 1).Set16(62 + 4 * i, 1);
    const std::string text = Tip(Sword(11000009), record);
    size_t lines = 0;
    for (size_t at = text.find("/C52生命上限"); at != std::string::npos; at = text.find("/C52生命上限", at + 1))
        ++lines;
    EXPECT_EQ(lines, 5U);
}

TEST_F(EquipTooltip, WritesTheSuitWithItsPiecesAndSteps) {
    skills.Records().AddRow(Skill(kSuitSkill).Name("套装技能").SetText(247, "攻击提升"));
    Put({ContainerId::kEquipped, 0}, kSword, EquipRecord().Durability(100, 100));
    const std::string text = Tip(*ItemAt({ContainerId::kEquipped, 0}));
    EXPECT_THAT(text, StartsWith("/T1/C51青铜剑(套)/C51\n"));
    // One of two pieces is worn: the sword and the first step are in /C58, the helmet and the
    // second step in /C42.
    EXPECT_THAT(text, HasSubstr("\n/C58青铜套(1/2)\n/C58  青铜剑          /C42青铜盔\n"
                                "/C58套装效果(1件)  生命上限      +50\n/C42套装效果(2件)  攻击提升\n"));
}

TEST_F(EquipTooltip, GivesWayToTheMissingSkillOfASuit) {
    Put({ContainerId::kEquipped, 0}, kSword, EquipRecord().Durability(100, 100));
    // The message replaces the whole tooltip. The skill row is still absent when the service is
    // removed below, so the second message shows that the service is checked first.
    EXPECT_EQ(Tip(*ItemAt({ContainerId::kEquipped, 0})), "NULL pSkillDesc");
    services.skills = nullptr;
    EXPECT_EQ(Tip(*ItemAt({ContainerId::kEquipped, 0})), "NULL pSkillLogic");
}

TEST_F(EquipTooltip, ShowsTheGemsInTheHoles) {
    EquipRecord record;
    // Three holes, one with a gem of two attributes.
    record.Holes(3).Set8(97, 1).Set8(98, 0).Set8(105, 2);
    // Mode 1 prints 5 as +5.00, while mode 2 takes hundredths of a percent, so 250 becomes +2.50%.
    record.Set8(106, 12).Set8(107, 1).Set16(108, 5).Set8(110, 71).Set8(111, 2).Set16(112, 250);
    EXPECT_THAT(Tip(Sword(11000009), record), HasSubstr("\n宝石孔：  /C52暴击率 +5.00\n    /C52暴击率 +2.50%\n"
                                                        "宝石孔：  /C42未镶嵌\n宝石孔：  /C42未镶嵌\n/C51"));
    EXPECT_THAT(Tip(Sword(11000010).Set8(54, 9), EquipRecord().Count(0)),
                HasSubstr("\n宝石孔：  /C42未镶嵌\n宝石孔：  /C42未镶嵌\n宝石孔：  /C42未镶嵌\n"));
}

TEST_F(EquipTooltip, NamesItsSourceBodyBindingSkillAndNote) {
    constexpr int32_t kSkill = 30100201;
    resource_tables.TableAt(39).AddRow(Bytes(12).Set32(0, kSkill).SetText(4, "神匠"));
    skills.Records().AddRow(Skill(kSkill).Name("破军").SetText(247, "攻击提升").Set8(44, 26));
    EquipRecord record;
    // The skill id at 195 finds two rows: the one in table 39 puts its text before the item's
    // name, the skill row supplies the line with name and effect.
    record.Set32(0, 77).Set8(90, 2).Set32(195, kSkill);
    const std::string text = Tip(Sword(11000009).Set8(40, 2).SetText(251, "上古神兵"), record);
    EXPECT_THAT(text, StartsWith("/T1/C51神匠青铜剑/C51" + std::string(10, ' ') + "女性专用/C51\n/T0装备后绑定\n"));
    EXPECT_THAT(text, HasSubstr("\n/C58【破军：攻击提升\n/C51/C58装备后可在技能栏中使用\n/C51/C56上古神兵/C51\n"));
}

TEST_F(EquipTooltip, EmbroidersTheHolesOfFashion) {
    EquipRecord record;
    // Hole 2 is sealed, hole 0 embroidered, and a fourth names no hole.
    record.Set8(220, 4).Set8(221, 2).Set8(222, 1);
    // Entries lie six bytes apart from 221: hole, state, attribute, and a 16-bit value at offset
    // 4. State 1 seals and 2 embroiders. The entry at 233 names hole 7, beyond the three that are
    // drawn.
    record.Set8(227, 0).Set8(228, 2).Set8(229, 5).Set16(231, 30).Set8(233, 7).Set8(234, 1);
    const std::string text = Tip(Sword(11000009).Type(6, 103), record);
    EXPECT_THAT(text, HasSubstr("/C51\n绣纹 /C99生命上限  +30（1-"));
    EXPECT_THAT(text, HasSubstr("）\n空绣位\n封印绣位\n"));

    // These list their special attributes instead, when they have any.
    record.Set16(267, 2).Set8(269, 9).Set16(270, 15);
    // The record still holds the embroidery, so the missing hole lines prove that the special list
    // replaces them.
    const std::string special = Tip(Sword(15340198).Type(6, 103), record);
    EXPECT_THAT(special, HasSubstr("/C51\n/C34命中         +15\n"));
    EXPECT_THAT(special, Not(HasSubstr("空绣位")));
    EXPECT_THAT(Tip(Sword(15440298).Type(6, 103), EquipRecord()), HasSubstr("/C51\n空绣位\n空绣位\n空绣位\n"));
}

TEST_F(EquipTooltip, GrowsTheSpiritOfAHeadDecoration) {
    record_loader.TableAt("ResBin\\Vorn\\drav_head_decorate_upgrade.bin").AddRow(Bytes(4).Set16(0, 21).Set16(2, 300));
    auto& info = client.Get<host::InfoSystem>();
    info.own_head_decoration = HeadDecorationState{21, 120};
    IHostItem& item = PutInBag(0, Define(Sword(11000009).Type(1, 107).Set8(1937, 150)));
    const std::string pad18(18, ' ');
    // Taken before the call and compared after it, so that a load the tooltip leaves open is
    // noticed.
    const int open_loads = record_loader.OpenLoads();
    const std::string text = Tip(item, EquipTipMode::kOwnHeadDecoration);
    EXPECT_THAT(text, HasSubstr("\n/C34灵阶" + pad18 + "1\n灵级" + pad18 + "青铜\n等级" + pad18 + "1\n灵力值" +
                                std::string(16, ' ') + "120/300\n增幅倍数" + std::string(14, ' ') +
                                "1.50\n/C00\n成长属性\n成长属性为基础值的1.50倍\n/C34生命上限" + std::string(14, ' ') +
                                "+1050*1.50\n"));
    EXPECT_THAT(text, HasSubstr("全属性" + std::string(16, ' ') + "+11*1.50\n/C00"));
    EXPECT_EQ(record_loader.OpenLoads(), open_loads);

    // The hub's own tooltip shows it only over the equipped container.
    EXPECT_THAT(Tip(item), Not(HasSubstr("灵阶")));
    TipRequest request;
    // The item itself stays in the bag; the cell in the request is enough to bring the spirit part
    // back.
    request.cell = {ContainerId::kEquipped, 0};
    EXPECT_THAT(Tip(item, EquipTipMode::kOwn, false, &request), HasSubstr("灵阶"));

    // Level 200 opens the second tier at the lowest rank, just as level 0 opens the first. A
    // negative level falls back to that rank too.
    info.own_head_decoration = HeadDecorationState{200, 0};
    EXPECT_THAT(Tip(item, EquipTipMode::kOwnHeadDecoration),
                HasSubstr("灵阶" + pad18 + "2\n灵级" + pad18 + "黑铁\n等级" + pad18 + "0\n"));
    info.own_head_decoration = HeadDecorationState{0, 0};
    EXPECT_THAT(Tip(item, EquipTipMode::kOwnHeadDecoration),
                HasSubstr("灵阶" + pad18 + "1\n灵级" + pad18 + "黑铁\n等级" + pad18 + "0\n"));
    info.own_head_decoration = HeadDecorationState{-5, 0};
    EXPECT_THAT(Tip(item, EquipTipMode::kOwnHeadDecoration), HasSubstr("灵级" + pad18 + "黑铁\n"));
}

TEST_F(EquipTooltip, CountsDownItsTimeLimit) {
    EXPECT_THAT(Tip(Sword(11000009).TimeLimitType(2), EquipRecord().TimeLimit(2, 100)),
                EndsWith("\n有效时间：100秒/C51\n时限类型：获得后计时/C51\n"));
    // Hours are rounded up: 3601 seconds are one second over an hour and read as 2.
    EXPECT_THAT(Tip(Sword(11000010).TimeLimitType(4), EquipRecord().TimeLimit(4, 3601)),
                EndsWith("\n/C56剩余时间：2小时/C51"));
    // No time left counts as expired when the field at 187 is set. Without it, as in the next
    // case, no time line appears.
    EXPECT_THAT(Tip(Sword(11000011).TimeLimitType(2), EquipRecord().TimeLimit(2, 0).Set32(187, 1)),
                EndsWith("\n/C57已过期"));
    EXPECT_THAT(Tip(Sword(11000012).TimeLimitType(2), EquipRecord().TimeLimit(2, 0)), EndsWith("不可出售\n"));
}

TEST_F(EquipTooltip, ShowsDurabilityAndPrice) {
    client.Get<host::TradeNpcSystem>().sell_price = 99;
    // The record's maximum wins over the definition's 150, and 20000 is shown in hundredths as
    // 200. Byte 767 makes the piece sellable, without which no price would be written.
    EXPECT_THAT(Tip(Sword(11000009).Durability(150).Set8(767, 1), EquipRecord().Durability(0, 20000)),
                EndsWith("/C57耐久度：0/200/C51\n/C51出售价格：99 银两"));
    // The price is unsigned.
    client.Get<host::TradeNpcSystem>().sell_price = 3'000'000'000U;
    EXPECT_THAT(Tip(Sword(11000013).Set8(767, 1), EquipRecord()), EndsWith("出售价格：3000000000 银两"));
}

}  // namespace
}  // namespace orvandel
