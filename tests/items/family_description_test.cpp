/*
 * Checks the descriptions of consumable items family by family, mostly as whole texts, so that
 * colour marks and line breaks count as well. A test defines a row whose type letter and subtype,
 * or for the counters its id alone, lead to the family's text, and adds a record for the state of
 * the single item. Describe then returns the text that is compared. Spirits and skill books have
 * fixtures of their own, which add the table rows that their items point to after the base SetUp
 * has run.
 */
#include "host/services/companions.h"
#include "host/services/item_partners.h"
#include "host/services/skills.h"
#include "host/services/trade.h"
#include "items/descriptions/item_description.h"
#include "sdk/modules/items.h"
#include "tests/items/description_hub.h"

namespace orvandel {
namespace {

using testing::EndsWith;

class FamilyDescription : public DescriptionTest {
protected:
    host::ResourceMgr& tables = client.Get<host::ResourceMgr>();
};

// Slotted items.

Consumable Slotted(int32_t id) {
    // The base attack of 100 makes the results easy to read: a total of 537 is the base and 437
    // percent more.
    Consumable row(id);
    row.Name("铁券").Type('C', 230).GroupKey(14).Values(100, 0);
    return row;
}

/// Slot entries {type, count}.
ItemRecord WithSlots(std::initializer_list<std::pair<int, int>> slots, int32_t durability = 0) {
    ItemRecord record;
    // Byte 43 holds the number of entries, and the pairs follow from 44. Three pairs end at byte
    // 49. A fourth lands on 50 and 51, the start of the field that a durability test below fills
    // with Set32(50, ...).
    record.Value(durability).Set8(43, static_cast<int>(slots.size()));
    int at = 44;
    for (const auto& [type, count] : slots) {
        record.Set8(at, type).Set8(at + 1, count);
        at += 2;
    }
    return record;
}

TEST_F(FamilyDescription, DescribesASlottedItem) {
    // Five gems of type 3 multiply the base by 1.4 each: 1.4 to the fifth power is 5.378, cut to
    // 537. Types 3, 2 and 1 stand for 140, 130 and 120 percent.
    EXPECT_EQ(Describe(Slotted(20200001), WithSlots({{3, 5}})),
              "/T1/C51刚烈铁券/C51/C51(/C515/C64◆/C510/C61◆/C510/C51◆/C51)\n/T0镶嵌道具\n"
              "\n/C61使用攻击力：537(+437%)\n"
              "\n/C56镶嵌孔(5/8)\n加成    数量\n/C64140%  已镶嵌：5\n/C61130%  已镶嵌：0\n/C51120%  已镶嵌：0\n"
              "\n/C51耐久度：0/100");
}

TEST_F(FamilyDescription, NamesASlottedItemByItsThirdKindOfSlots) {
    // Entries of the same type are added up. Four and four make 8 and give a prefix, 9 leaves the
    // name empty, and 4 gives the plain name. In the last case a counted fourth entry would have
    // raised the sum to 13.
    EXPECT_THAT(Describe(Slotted(20200001), WithSlots({{3, 4}, {3, 4}})), StartsWith("/T1/C51创世铁券/C51"));
    EXPECT_THAT(Describe(Slotted(20200002), WithSlots({{3, 5}, {3, 4}})), StartsWith("/T1/C51/C51/C51(/C519/C64◆"));
    // A fourth entry is never read.
    EXPECT_THAT(Describe(Slotted(20200003), WithSlots({{3, 2}, {3, 2}, {1, 0}, {3, 9}})),
                StartsWith("/T1/C51铁券/C51/C51(/C514/C64◆"));
}

TEST_F(FamilyDescription, MultipliesTheSlotBonus) {
    // Two gems of 1.2 and one of 1.4 give 2.016, so 100 becomes 201, with the fraction dropped.
    EXPECT_THAT(Describe(Slotted(20200001), WithSlots({{1, 2}, {3, 1}})), HasSubstr("\n/C61使用攻击力：201(+101%)\n"));
    EXPECT_THAT(Describe(Slotted(20200002), WithSlots({})), HasSubstr("\n/C61使用攻击力：100(+0%)\n"));
    // A base that the factor takes past the 32 bits stays at the largest value.
    EXPECT_THAT(Describe(Slotted(20200003).Values(2'000'000'000, 0), WithSlots({{3, 3}})),
                HasSubstr("使用攻击力：2147483647(+174%)"));
}

TEST_F(FamilyDescription, CountsSlottedDurabilityInWholePoints) {
    // Durability is stored in hundredths and rounded up: 1 and 100 both show 1, while 101 shows 2.
    // The 10001 at byte 50 counts as 101 and raises the maximum from 100 to 201. Without a record,
    // the 250 of the definition serves as both numbers and shows as 3.
    EXPECT_THAT(Describe(Slotted(20200001), WithSlots({}, 1)), EndsWith("耐久度：1/100"));
    EXPECT_THAT(Describe(Slotted(20200002), WithSlots({}, 100)), EndsWith("耐久度：1/100"));
    EXPECT_THAT(Describe(Slotted(20200003), WithSlots({}, 101).Set32(50, 10001)), EndsWith("耐久度：2/201"));
    EXPECT_THAT(DescribeUnrecorded(Slotted(20200004)), EndsWith("耐久度：1/1"));
    EXPECT_THAT(DescribeUnrecorded(Slotted(20200005).Values(0, 250)), EndsWith("耐久度：3/3"));
}

// Spirits.

class SpiritDescription : public FamilyDescription {
protected:
    // The rows match the helpers below: 5001 is the second value of Spirit(), and 7 is the default
    // owner of SpiritRecord(). The row in table 73 holds the experience needed for the first three
    // levels.
    void SetUp() override {
        FamilyDescription::SetUp();
        tables.TableAt(102).AddRow(Bytes(26).Set32(0, 5001).Set8(8, 5).Set8(14, 14).Set16(16, 100).Set16(18, 20));
        tables.TableAt(48).AddRow(Bytes(36).Set32(0, 7).SetText(4, "张三"));
        tables.TableAt(73).AddRow(Bytes(20).Set32(0, 3136).Set32(8, 10).Set32(12, 20).Set32(16, 30));
    }

    static Consumable Spirit(int32_t id = 20300001) {
        Consumable row(id);
        row.Name("器灵").Type('G', 221).Grade(2).Values(0, 5001);
        return row;
    }
    static ItemRecord SpiritRecord(int level, int32_t owner = 7) {
        // Bytes 43 to 46 hold the owner's id, 47 the level and 48 to 51 the experience gained
        // within that level. The 50 at byte 84 is the percentage of the full attribute value that
        // is in effect.
        ItemRecord record;
        record.Set8(42, 5).Set32(43, owner).Set8(47, level).Set32(48, 4).SetText(52, "王五").Set8(84, 50);
        return record;
    }

    // Calls the writer directly because the tests also need its result code. The buffer is new for
    // each call, so an empty text means that this call wrote nothing.
    int Write(IHostItem* item, std::string& text) {
        std::string gbk;
        const int result = items::WriteSpiritItemDescription(*descriptions, item, gbk);
        text = Utf8(gbk);
        return result;
    }
};

TEST_F(SpiritDescription, GrowsWithItsLevel) {
    std::string text;
    EXPECT_EQ(Write(&PutInBag(0, Define(Spirit()), SpiritRecord(2)), text), 200);
    // The experience is 10 + 20 for the levels passed plus 4 of its own, out of 10 + 20 + 30. The
    // full attack of 142 stands in brackets behind the effective half, 71. From level 0 to 3 the
    // full values are 100, 120, 142 and 166, so each step is larger than the last.
    EXPECT_EQ(text,
              "/T1/C61器灵/C61 - 张三/C51/T0\n/T0器灵档次：5\n器灵等级：2\n\n/C14器灵经验：34/60\n\n"
              "/C34攻击力           +71/C27(142)/C34\n/C00下一级 \n/C34攻击力           +83/C27(166)/C34\n/C00\n"
              "\n/C30来自玩家“王五”/C00");
}

TEST_F(SpiritDescription, StartsAtLevelZeroAndStopsGrowingAtTen) {
    EXPECT_THAT(Describe(&PutInBag(0, Define(Spirit(20300001)), SpiritRecord(0))),
                HasSubstr("器灵经验：4/10\n\n/C34攻击力           +50/C27(100)/C34\n/C00下一级 \n"
                          "/C34攻击力           +60/C27(120)/C34\n"));
    EXPECT_THAT(Describe(&PutInBag(1, Define(Spirit(20300002)), SpiritRecord(10))), Not(HasSubstr("下一级")));
}

TEST_F(SpiritDescription, SumsOnlyTheExperienceThatTheRowHolds) {
    // Level 5 would need five amounts, but the row has three: 10 + 20 + 30 + 4 gives 64, and the
    // goal stays at 60.
    EXPECT_THAT(Describe(&PutInBag(0, Define(Spirit()), SpiritRecord(5))), HasSubstr("器灵经验：64/60\n"));
}

TEST_F(SpiritDescription, IsWildWithoutAnOwner) {
    // Owner 8 has no row in table 48, so the spirit counts as wild although its record names an
    // owner id.
    EXPECT_THAT(Describe(&PutInBag(0, Define(Spirit()), SpiritRecord(1, 8))), StartsWith("/T1/C61器灵/C61 - 野生/C51"));
}

TEST_F(SpiritDescription, NeedsBothRecordsAndItsRow) {
    std::string text;
    // An item created through the hub without a place in the bag is held by the test, which must
    // release it.
    IHostItem* unrecorded = hub->CreateItemById(Define(Spirit(20300001)));
    EXPECT_EQ(Write(unrecorded, text), 0);
    EXPECT_EQ(text, "");
    unrecorded->Release();

    // A missing table row still returns 200 but leaves the text empty, so the result code alone
    // does not tell whether anything was written.
    EXPECT_EQ(Write(&PutInBag(0, Define(Spirit(20300002).Values(0, 9999)), SpiritRecord(1)), text), 200);
    EXPECT_EQ(text, "");
    EXPECT_EQ(Write(nullptr, text), 0);
}

// Skills.

class SkillDescription : public FamilyDescription {
protected:
    void SetUp() override {
        FamilyDescription::SetUp();
        skills.Records().AddRow(Skill(30100101).Name("火球").SetText(247, "造成伤害"));
        Bytes classes(23);
        classes.Set32(0, 30100101);
        // The 19 bytes after the id are class entries, and -1 marks an unused one. 0 is a class
        // itself, so leaving the bytes at zero would fill the list with it. Byte 7 stays at -1 to
        // show that a gap does not end the list.
        for (size_t at = 4; at < 23; ++at) classes.Set8(at, -1);
        classes.Set8(4, 0).Set8(5, 1).Set8(6, 2).Set8(8, 3);
        tables.TableAt(63).AddRow(classes);
    }

    // The $skill$ mark in the text is replaced by the name of the linked skill in brackets.
    static Consumable Book(int32_t skill_id) {
        Consumable row(20400001);
        row.Name("火球书").Type('=', 48).Casts(skill_id).SetText(60, "学会$skill$");
        return row;
    }

    host::SkillService& skills = client.Get<host::SkillService>();
};

TEST_F(SkillDescription, NamesTheLinkedSkillAndWhoMayLearnIt) {
    EXPECT_EQ(Describe(Book(30100101)),
              "/T1/C51火球书·火球/C51\n/T0\n/C58【火球：造成伤害/C51\n/C56学会【火球】/C51\n"
              "适用职业：武器，头部，衣服\n             护腕\n");
}

TEST_F(SkillDescription, PrefersTheItemsOwnSkill) {
    skills.Records().AddRow(Skill(30100201).Name("冰箭"));
    // The skill id at byte 34 of the record takes precedence over the one that the definition
    // casts.
    EXPECT_THAT(Describe(Book(30100101), ItemRecord().Set32(34, 30100201)), StartsWith("/T1/C51火球书·冰箭/C51"));
}

TEST_F(SkillDescription, WritesLittleForAnUnknownSkill) {
    // With no row for the skill, the item's own text is left out as well. The level requirement
    // and the price, which do not depend on the skill, remain.
    EXPECT_EQ(Describe(Book(30199901).Levels(5, 0).Set8(580, 1).Set32(611, 50)),
              "/T1/C51火球书/C51\n/T0\n/C51使用等级要求：5\n/C51出售价格：50 银两");
}

TEST_F(SkillDescription, DropsTheMarkWithoutTheSkillService) {
    services.skills = nullptr;
    // Unlike the case of an unknown skill, the item's text stays here and loses just the mark.
    EXPECT_EQ(Describe(Book(30100101)), "/T1/C51火球书/C51\n/T0\n/C56学会/C51\n");
}

TEST_F(SkillDescription, TellsTheClassOfASkillBook) {
    // This skill goes in through Define and not into the rows of the skill service. That is enough
    // for the class line, while the title stays without a skill name.
    Define(Skill(30100301).ClassCode(2));
    const std::string text = Describe(Book(30100301).Type('=', 5));
    EXPECT_THAT(text, StartsWith("/T1/C51火球书/C51\n/T0技能书\n"));
    EXPECT_THAT(text, HasSubstr("职业需求："));
}

// Other families.

TEST_F(FamilyDescription, ComparesWhatGoodsCostWithTheirPrice) {
    client.Get<host::TradeNpcSystem>().goods_prices = {{20700001, 500}, {20700002, 500}, {20700003, 500}};
    const auto goods = [](int32_t id) { return Consumable(id).Name("茶叶").Type(':', 10); };
    // The record's value is the price paid, compared with the listed 500. At 0 the comparison is
    // still written but the line for the price paid is dropped; for an id without a listed price
    // it is the other way round.
    EXPECT_EQ(Describe(goods(20700001), ItemRecord().Value(500)),
              "/T1/C51茶叶/C51\n/T0\n参考价格持平：500/C51\n买入价格：500\n");
    EXPECT_EQ(Describe(goods(20700002), ItemRecord().Value(0)), "/T1/C51茶叶/C51\n/T0\n参考价格高于买入价：500/C51\n");
    EXPECT_THAT(Describe(goods(20700003), ItemRecord().Value(600)), HasSubstr("参考价格低于买入价：500"));
    EXPECT_EQ(Describe(goods(20700004), ItemRecord().Value(600)), "/T1/C51茶叶/C51\n/T0\n买入价格：600\n");
}

TEST_F(FamilyDescription, ShowsTheReservesOfABead) {
    // Four pairs of a 32-bit capacity and a 16-bit recovery, six bytes apart from byte 4, are
    // followed by the interval at 28. The first two are for the character, the last two for the
    // pet.
    descriptions->reserves.AddRow(Bytes(29)
                                      .Set32(0, 20800001)
                                      .Set32(4, 1000)
                                      .Set16(8, 10)
                                      .Set32(10, 2000)
                                      .Set16(14, 20)
                                      .Set32(16, 300)
                                      .Set16(20, 3)
                                      .Set32(22, 400)
                                      .Set16(26, 4)
                                      .Set8(28, 5));
    const std::string lines =
        "\n/C00生效间隔  5秒\n\n/C34角色\n/C00生命储量:  100/1000\n生命恢复:  10\n法力储量:  200/2000\n法力恢复:  20\n"
        "\n/C34宠物\n/C00生命储量:  30/300\n生命恢复:  3\n法力储量:  40/400\n法力恢复:  4\n";
    // Without amounts of its own the bead shows a tenth of each capacity as its reserve: 100 of
    // 1000, 30 of 300.
    EXPECT_EQ(Describe(Consumable(20800001).Name("珠").Type(':', 262)), "/T1/C51珠/C51\n/T0储量珠\n" + lines);

    ItemRecord own;
    // The record uses steps of ten bytes from 43: current amount, capacity, recovery. This bead
    // has no row in the reserves, so the numbers can come from nowhere else.
    for (int i = 0; i < 4; ++i) own.Set32(43 + 10 * i, i + 1).Set32(47 + 10 * i, 10 * (i + 1)).Set16(51 + 10 * i, 7);
    EXPECT_THAT(Describe(Consumable(20800002).Name("珠").Type(':', 262), own),
                HasSubstr("生命储量:  1/10\n生命恢复:  7\n法力储量:  2/20\n"));
}

TEST_F(FamilyDescription, DescribesBooksOfExperience) {
    const auto book = [](int32_t id, int subtype) {
        return Consumable(id).Name("天书").Type('8', subtype).SetText(60, "天书之力");
    };
    // The stored 30 is an upper bound that is itself excluded, so the level requirement ends at
    // 29.
    EXPECT_EQ(Describe(book(20900001, 209), ItemRecord().Value(30)),
              "/T1/C51天书/C51\n/T0天书\n\n/C01已注入经验的有字天书，小于/C00/C1630/C00/C01天书之力/C51\n"
              "\n/C16本书经验     200/0/C51\n\n/C51等级需求     0-29");
    EXPECT_EQ(Describe(book(20900002, 208).Levels(25, 0)),
              "/T1/C51天书/C51\n/T0天书\n\n/C56天书之力/C51\n\n/C16本书经验     空/C51\n\n/C57等级需求     25");
}

TEST_F(FamilyDescription, NamesAnEssenceByItsStrongestAttribute) {
    descriptions->attributes.AddRow(Bytes(55).Set16(0, 5).SetText(2, "气血").Set16(51, 7).Set16(53, 10));
    descriptions->attributes.AddRow(Bytes(55).Set16(0, 6).SetText(2, "灵力").Set16(51, 3).Set16(53, 20));
    const auto essence = [](int32_t id) { return Consumable(id).Name("精华石").Type('H', 259).Values(12, 0); };
    ItemRecord three;
    three.Set8(43, 1).Set8(44, 3).SetAttribute(45, 5, 10, 1).SetAttribute(49, 5, 20, 1).SetAttribute(53, 5, 30, 1);
    EXPECT_EQ(Describe(essence(20500001), three),
              "/T1/C51三才气血精华石精华\n\n/C01生命上限     ＋10   /C00(7)\n/C01生命上限     ＋20   /C00(7)\n"
              "/C01生命上限     ＋30   /C00(7)\n\n每十分钟消耗精华   12\n");

    ItemRecord even;
    // The 20 of attribute 6 loses to the 10 of attribute 5, so the plain value does not decide
    // which one is strongest. The entry with attribute -3 has no row and must not give the name.
    even.Set8(43, 1).Set8(44, 2).SetAttribute(45, 6, 20, 1).SetAttribute(49, 5, 10, 1).SetAttribute(53, -3, 10, 1);
    EXPECT_THAT(Describe(essence(20500002), even), StartsWith("/T1/C51气血精华石精华\n"));

    ItemRecord energy;
    // Byte 43 decides how the rest is read: at 1, byte 44 counts attribute entries; at 0, a 16-bit
    // energy amount starts there.
    energy.Set8(43, 0).Set16(44, 15);
    EXPECT_THAT(
        Describe(essence(20500003).Grade(3), energy),
        EndsWith(
            "\n\n/C00减少坐骑被击落概率 ＋5%\n/C00坐骑移动速度       ＋5%\n\n/C56装备后每10分钟产生15点能量精华\n"));
}

TEST_F(FamilyDescription, GivesAnEssenceItsPresetAttributes) {
    descriptions->presets.AddRow(Bytes("00000000 05010a00 06011400 05010100 00000000").Set32(0, 20500001));
    IHostItem* item = hub->CreateItemById(Define(Consumable(20500001).Name("精华石").Type('H', 260)));
    // Without a record at first, the item is described as any other.
    EXPECT_EQ(Describe(item), "/T1/T1/C51精华石/C51\n/T0未知类型\n");
    const ItemInstanceRecord built = RecordOf(item);
    // The reads below need a record, so a missing one ends the test here instead of merely being
    // noted.
    ASSERT_TRUE(built);
    EXPECT_EQ(built.Bytes().U8(43), 1);
    EXPECT_EQ(built.Bytes().U8(44), 4);
    // Entries of four bytes start at 45, which makes this the second one.
    EXPECT_EQ(AttributeEntry(built.Bytes().Sub(49, 4)), (AttributeEntry{6, 1, 20}));
    item->Release();
}

TEST_F(FamilyDescription, DrawsTheGroundOfATerritoryAnimal) {
    auto& animals = client.Get<host::TerritoryAnimal>();
    animals.tip_head = "<head>";
    animals.tip_tail = "<tail>";
    animals.grid.rows = 2;
    animals.grid.columns = 3;
    // A cell's value is added to 62 to get its picture: -2 gives /P060, 1 gives /P063 and 5 gives
    // /P067. Cells that are not set here count as 0.
    animals.grid.cells[0][0] = 0;
    animals.grid.cells[0][1] = 1;
    animals.grid.cells[0][2] = -2;
    animals.grid.cells[1][2] = 5;
    const auto animal = [](int32_t id) { return Consumable(id).Name("羊").Type('J', 201).SetText(60, "温顺"); };
    EXPECT_EQ(Describe(animal(20600001)), "<head>领地动物\n\n/P062/P063/P060\n/P062/P062/P067\n\n/C56温顺/C51\n<tail>");
    // Of the 20 rows, eight are drawn.
    animals.grid.rows = 20;
    animals.grid.columns = 1;
    EXPECT_THAT(Describe(animal(20600002)),
                HasSubstr("\n\n/P062\n/P062\n/P062\n/P062\n/P062\n/P062\n/P062\n/P062\n\n"));
    services.territory_animals = nullptr;
    // Without the service, head, tail and ground all drop out, and the item's own text stays.
    EXPECT_EQ(Describe(animal(20600003)), "领地动物\n\n\n/C56温顺/C51\n");
}

TEST_F(FamilyDescription, ShowsOneOfFourCounters) {
    client.Get<host::ItemCounters>().record = {{1, 2, 3, 4}};
    // The id picks the counter, and not in rising order: 20758030 reads the fourth, 20758040 the
    // second and 20758010 the first.
    EXPECT_EQ(Describe(Consumable(20758030).Name("计数器")), "/T1/C51计数器/C51\n/T0\n计数：4/C51\n");
    EXPECT_EQ(Describe(Consumable(20758040).Name("计数器")), "/T1/C51计数器/C51\n/T0\n计数：2/C51\n");
    EXPECT_EQ(Describe(Consumable(20758010).Name("计数器")), "/T1/C51计数器/C51\n/T0\n计数：1/C51\n");
    // The counters are unsigned.
    client.Get<host::ItemCounters>().record = {{-1, 2, 3, 4}};
    EXPECT_EQ(Describe(Consumable(20758010).Name("计数器")), "/T1/C51计数器/C51\n/T0\n计数：4294967295/C51\n");
}

}  // namespace
}  // namespace orvandel
