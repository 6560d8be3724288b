/*
 * Checks the full description text of an item, line by line: name, type, binding, text, levels,
 * price, time limit, lock and trade deadline. Most tests hand a consumable row and an optional
 * record to Describe and compare the whole text, its start, its end or a part of it. State outside
 * the item also shapes the text, so the tests set the trade price, the player, the clock and the
 * trump lines before describing.
 */
#include "items/descriptions/item_description.h"

#include <cstdio>
#include <ctime>

#include "host/services/companions.h"
#include "host/services/item_partners.h"
#include "host/services/skills.h"
#include "host/services/trade.h"
#include "tests/items/description_hub.h"

namespace orvandel {
namespace {

using testing::EndsWith;

// Unix seconds. Deadlines are written as offsets from this value, so the expected remaining times
// are exact.
constexpr int32_t kNow = 1'700'000'000;

/// A consumable of the default sequence, with a description and a price.
Consumable Potion(int32_t id = 20100001) {
    // Tests that describe several potions give each its own id, so that one row does not stand in
    // for another.
    Consumable row(id);
    row.Name("金创药").Type('D', 7).Set8(580, 1).Set32(611, 50);
    return row;
}

class ItemDescription : public DescriptionTest {
protected:
    // Its sell_price, once set, is shown in place of the price in the row.
    host::TradeNpcSystem& trade = client.Get<host::TradeNpcSystem>();
};

TEST_F(ItemDescription, WritesTheDefaultSequence) {
    // Covers the order of the parts in one go. Grade 3 gives the colour /C62, and bind mode 2
    // reads as binding on pickup because subtype 7 is not one of those that tell it apart.
    EXPECT_EQ(
        Describe(Potion().Grade(3).BindMode(2).Levels(30, 0).SetText(60, "回复生命").Set8(606, 7)),
        "/T1/C62金创药/C51\n/T0生命药剂\n拾取后绑定\n\n/C56回复生命/C51\n\n/C57等级需求：30\n/C51出售价格：50 金券");
}

TEST_F(ItemDescription, LeavesEquipmentAndNoItemToTheirOwnTooltips) {
    EXPECT_EQ(Describe(nullptr), "");
    EXPECT_EQ(Describe(&PutInBag(0, Define(Equipment(11000001).Name("剑")), EquipRecord())), "");
}

TEST_F(ItemDescription, TellsOnlyTheLockOfAnItemWithoutADefinition) {
    IHostItem& item = PutInBag(0, Define(Potion()), ItemRecord().LockTime(-1));
    // The lock is kept in the record, so it can still be told once the definition is gone.
    item.SetDefinition({}, 0);
    EXPECT_EQ(Describe(&item), "\n该物品已被永久锁定\n");
}

TEST_F(ItemDescription, ColoursTheNameByGrade) {
    // Grades 5 and -1 fall outside the coloured ones, so the name follows /T1 directly. Grade 4
    // gives /C63, one above the /C62 of grade 3.
    EXPECT_THAT(Describe(Potion(20100001).Grade(5)), StartsWith("/T1金创药/C51\n/T0"));
    EXPECT_THAT(Describe(Potion(20100002).Grade(-1)), StartsWith("/T1金创药/C51\n/T0"));
    EXPECT_THAT(Describe(Potion(20100003).Grade(4)), StartsWith("/T1/C63金创药/C51\n/T0"));
}

TEST_F(ItemDescription, TellsTheSecondBindModeOnlyForSomeSubtypes) {
    // Mode 2 means binding on equipping for subtype 262, but binding on pickup for subtype 7. Mode
    // 3 writes no binding line, and a bound record overrides the mode.
    EXPECT_THAT(Describe(Potion(20100001).Type('D', 262).BindMode(2)), HasSubstr("装备后绑定\n"));
    EXPECT_THAT(Describe(Potion(20100002).Type('D', 230).BindMode(1)), HasSubstr("拾取后绑定\n"));
    EXPECT_THAT(Describe(Potion(20100003).BindMode(2)), HasSubstr("拾取后绑定\n"));
    EXPECT_THAT(Describe(Potion(20100004).Type('D', 262).BindMode(3)), Not(HasSubstr("绑定")));
    EXPECT_THAT(Describe(Potion(20100005).BindMode(1), ItemRecord().Bound()), HasSubstr("已绑定\n"));
}

TEST_F(ItemDescription, NamesTheCurrency) {
    EXPECT_THAT(Describe(Potion(20100001).Set8(606, 7)), EndsWith("出售价格：50 金券"));
    EXPECT_THAT(Describe(Potion(20100002).Set8(606, -3)), EndsWith("出售价格：50 银两"));
    // The same currency value 2 reads differently by subtype: 银票 for 121, and 金子 for the potion's
    // own subtype 7 below.
    EXPECT_THAT(Describe(Potion(20100003).Type('D', 121).Set8(606, 2)), EndsWith("出售价格：50 银票"));
    trade.sell_price = 70;
    // The row still says 50; the 70 comes from the trade service.
    EXPECT_THAT(Describe(Potion(20100004).Set8(606, 2)), EndsWith("出售价格：70 金子"));
    EXPECT_THAT(Describe(Potion(20100005).Set8(580, 0)), Not(HasSubstr("出售")));
}

TEST_F(ItemDescription, ShowsOnlyLevelBoundsAboveOne) {
    // An upper bound of 1 counts as none, so a single level is shown and not a range.
    EXPECT_THAT(Describe(Potion(20100001).Levels(30, 1)), HasSubstr("\n/C57等级需求：30\n"));
    EXPECT_THAT(Describe(Potion(20100002).Levels(0, 1)), Not(HasSubstr("等级")));
    // The colours place the fixture's player at level 20: a lower bound of 20 and the range 10-20
    // are met in /C51, while 10-19 is not and turns to /C57.
    EXPECT_THAT(Describe(Potion(20100003).Levels(20, 0)), HasSubstr("\n/C51等级需求：20\n"));
    EXPECT_THAT(Describe(Potion(20100004).Levels(10, 20)), HasSubstr("\n/C51等级需求：10-20\n"));
    EXPECT_THAT(Describe(Potion(20100005).Levels(10, 19)), HasSubstr("\n/C57等级需求：10-19\n"));
    // Without a player even level 10 is shown as not met.
    actors.has_player = false;
    EXPECT_THAT(Describe(Potion(20100006).Levels(10, 0)), HasSubstr("\n/C57等级需求：10\n"));
}

TEST_F(ItemDescription, CountsDownTheTimeLimit) {
    EXPECT_THAT(Describe(Potion(20100001).TimeLimitType(2), ItemRecord().TimeLimit(2, 3600)),
                EndsWith("\n有效时间：1小时/C51\n时限类型：获得后计时"));
    // Time is rounded up to the next whole unit: 86401 seconds is one second over a day and reads
    // as 2 days, and 101 seconds below reads as 2 minutes.
    EXPECT_THAT(Describe(Potion(20100002).TimeLimitType(4), ItemRecord().TimeLimit(4, 86401)),
                EndsWith("\n/C56剩余时间：2天/C51\n时限类型：在线计时"));
    EXPECT_THAT(Describe(Potion(20100003).TimeLimitType(9), ItemRecord().TimeLimit(9, 101)),
                EndsWith("\n有效时间：2分钟/C51\n时限类型：其他"));
    // Only the layouts 0 and 1 keep the seconds.
    EXPECT_THAT(Describe(Potion(20100004).TimeLimitType(2), ItemRecord(2).TimeLimit(2, 3600)),
                EndsWith("\n/C57已过期\n时限类型：获得后计时"));
    EXPECT_THAT(Describe(Potion(20100005).TimeLimitType(2), ItemRecord().TimeLimit(2, 0)), HasSubstr("\n/C57已过期"));
    // Without a record there are no seconds to read, so the limit is left out and not shown as
    // expired.
    EXPECT_THAT(DescribeUnrecorded(Potion(20100006).TimeLimitType(2)), Not(HasSubstr("时限")));
}

/// `kNow` and `later` seconds in local time, as the C library reads them.
std::tm LocalTime(int64_t later) {
    const auto time = static_cast<std::time_t>(kNow + later);
    // Copied at once, because localtime returns a pointer to storage that a later call may
    // overwrite. Using local time keeps the expected text right in whatever zone the test runs.
    return *std::localtime(&time);
}

TEST_F(ItemDescription, ShowsADateInLocalTime) {
    ItemRecord record;
    // The date shown comes from the value at 30; the 10 seconds of the limit do not appear in the
    // text.
    record.TimeLimit(6, 10).Set32(30, kNow);
    const std::tm date = LocalTime(0);
    char expected[128] = {};
    // tm_year counts from 1900 and tm_mon from zero, hence the two additions. Nothing follows the
    // last colon, since type 6 gets no name.
    std::snprintf(expected, sizeof expected, "\n/C61%d年%02d月%02d日 %02d:%02d/C51\n时限类型：", date.tm_year + 1900,
                  date.tm_mon + 1, date.tm_mday, date.tm_hour, date.tm_min);
    EXPECT_THAT(Describe(Potion(20100001).TimeLimitType(6), record), EndsWith(expected));
}

TEST_F(ItemDescription, WritesTheLockAndTheTradeDeadline) {
    // Locks and deadlines are measured against this clock, so it is set before anything is
    // described.
    client.kernel.SetUnixTime(kNow);
    EXPECT_THAT(Describe(Potion(20100001), ItemRecord().LockTime(-1)), EndsWith("\n该物品已被永久锁定\n"));
    EXPECT_THAT(Describe(Potion(20100002), ItemRecord().LockTime(-2)), EndsWith("\n该物品已锁定，需手动解锁\n"));
    // 90061 is 86400 + 3600 + 60 + 1, and the last second is dropped. Lock times are rounded down,
    // unlike time limits: 3599 seconds reads as 59 minutes.
    EXPECT_THAT(Describe(Potion(20100003), ItemRecord().LockTime(kNow + 90061)),
                EndsWith("\n解锁剩余时间：1天1小时1分钟\n"));
    EXPECT_THAT(Describe(Potion(20100004), ItemRecord().LockTime(kNow + 3599)), EndsWith("\n解锁剩余时间：59分钟\n"));
    // A lock that ends exactly now is over, and the text stops at the price. The line about being
    // unlocked appears only once field 705 is set, as the next case shows.
    EXPECT_THAT(Describe(Potion(20100005), ItemRecord().LockTime(kNow)), EndsWith("银两"));
    EXPECT_THAT(Describe(Potion(20100006).Set8(705, 1).Set8(606, 3), ItemRecord().LockTime(kNow)),
                EndsWith("金券\n该物品已解除锁定\n"));
    const std::tm deadline = LocalTime(3600);
    char expected[128] = {};
    std::snprintf(expected, sizeof expected, "\n%d年%d月%d日%d时前不可交易\n", deadline.tm_year + 1900,
                  deadline.tm_mon + 1, deadline.tm_mday, deadline.tm_hour);
    EXPECT_THAT(Describe(Potion(20100007), ItemRecord().Set32(93, kNow + 3600)), EndsWith(expected));
}

TEST_F(ItemDescription, ReadsValuesOfTheItemIntoItsText) {
    // Items whose uses are counted by the client.
    IHostItem& counted = PutInBag(0, Define(Potion(20740391).Type(':', 1).SetText(60, "剩余：")));
    // The count is appended to the row's own text. A count of -1 hides that text altogether, and
    // the neighbouring id 20740392 shows it unchanged.
    counted.SetAttribute(ItemAttribute::kUsesLeft, 3);
    EXPECT_THAT(Describe(&counted), HasSubstr("/C56剩余：3/C51\n"));
    counted.SetAttribute(ItemAttribute::kUsesLeft, -1);
    EXPECT_THAT(Describe(&counted), Not(HasSubstr("剩余")));
    EXPECT_THAT(Describe(Potion(20740392).SetText(60, "剩余：")), HasSubstr("\n/C56剩余：/C51\n"));

    // The number of uses comes from the record's 4, not from the row's values 1 and 5.
    EXPECT_THAT(Describe(Potion(20100001).Type(':', 1).SetText(60, "治疗").Values(1, 5), ItemRecord().Value(4)),
                HasSubstr("/T0剩余次数：4/C51\n\n/C56治疗/C51\n"));
    EXPECT_THAT(Describe(Potion(20100002).Type(':', 253), ItemRecord().Value(7).Set8(16, 3)),
                HasSubstr("/C30使用：获得7"));
}

TEST_F(ItemDescription, NamesTheOwnerOfAnOwnedItem) {
    ItemRecord record;
    record.Set32(43, 1).SetText(51, "李四");
    // The owner's name is written only if the record has one and the subtype is 128. The same
    // record on subtypes 127 and 268 changes nothing.
    EXPECT_THAT(Describe(Potion(20100001).Type(':', 128), record), StartsWith("/T1/C51李四的金创药/C51\n/T0"));
    EXPECT_THAT(Describe(Potion(20100002).Type(':', 128)), StartsWith("/T1/C51金创药/C51\n/T0"));
    EXPECT_THAT(Describe(Potion(20100003).Type(':', 127), record), StartsWith("/T1/C51金创药/C51\n/T0"));
    EXPECT_THAT(Describe(Potion(20100004).Type(':', 268), record), StartsWith("/T1/C51金创药/C51\n/T0"));
}

TEST_F(ItemDescription, AddsTheTrumpSystemsLines) {
    auto& trumps = client.Get<host::TrumpSystem>();
    trumps.tip_head = "<head>";
    trumps.tip_body = "<body>";
    // The head gets a line of its own after the type, while the body is joined to the level
    // requirement without a break.
    EXPECT_THAT(Describe(Potion(20100001).Type('F', 7).Levels(5, 0)),
                HasSubstr("/T0生命药剂\n<head>\n/C51等级需求：5<body>\n/C51出售"));
}

}  // namespace
}  // namespace orvandel
