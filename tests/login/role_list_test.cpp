/*
 * Feeds the login manager the role list block that an account login brings and checks what it
 * keeps and shows. Take sends a block as a sized event; the manager drops unusable records, picks
 * the current role and builds the notice about the last login from the times and addresses behind
 * the records. The places in that notice come from the region file, so a test adds it before Start
 * loads the login modules. The last test leaves the block aside and checks that figures are
 * reused.
 */
#include <ctime>

#include "framework/format.h"
#include "host/services/scene.h"
#include "host/services/vfile.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

constexpr char kRegionFile[] = "res\\data\\ipregion.dat";
constexpr int64_t kDay = 86400;
/// Noon of 2024-06-15 (UTC).
constexpr int64_t kNow = 1718452800;

/// A time as the notice shows it, in the local time of the machine.
std::string Stamp(int64_t unix_time) {
    const auto time = static_cast<std::time_t>(unix_time);
    const std::tm local = *std::localtime(&time);
    return Format("%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min);
}

/// A region of the region file: addresses from `low` to `high`.
Bytes Region(uint32_t low, uint32_t high, const char* province, const char* city) {
    // A record has 28 bytes: the two ends of the range, the province in the seven bytes from 8 and
    // the city from 15.
    return Bytes(28).Set32(0, low).Set32(4, high).SetText(8, province).SetText(15, city);
}

/// The list that the account's login brings, with the last and this login's time and address.
Bytes WithLogins(Bytes block, int64_t last_time, uint32_t last_address, int64_t now_time, uint32_t now_address) {
    // Writes the highest byte first, so 0x0A010203 becomes 0A 01 02 03 and is shown as 10.1.2.3.
    const auto network_order = [&](size_t offset, uint32_t address) {
        block.Set8(offset, address >> 24).Set8(offset + 1, address >> 16).Set8(offset + 2, address >> 8);
        block.Set8(offset + 3, address);
    };
    // The twelve records end at 2 + 12 * 6146 = 73754. One byte follows, which the game master
    // test sets, and then the last login's time at 73755.
    block.Set32(73755, last_time).Set32(73791, now_time);
    network_order(73759, last_address);
    network_order(73787, now_address);
    return block;
}

class RoleList : public LoginTest {
protected:
    void SetUp() override {
        Lua(R"lua(function LoadLoginZoneList() ZoneList = {{key = "s1", name = "一线", zone = 12, list = {"a"}}} end)lua");
        client.kernel.SetUnixTime(kNow);
    }

    void Start() {
        client.Load("CreateAccountLogin");
        client.Load("CreateActorLogin");
        StartIn(states::kAccountLogin);
    }

    void Take(const Bytes& block) {
        client.Call([&] {
            return client.registry.SendSizedEvent(0, Login().GetId(), events::kRoleListArrived, block.size(),
                                                  const_cast<Bytes&>(block).View().data(), {}, {}, {});
        });
    }

    std::string LastLogin() { return Utf8(Login().GetLastLoginText()); }
};

TEST_F(RoleList, ListsOnlyWholeRolesAndMakesTheFavouriteCurrent) {
    Start();
    ServerRole worn{.name = "甲", .selection_key = 5};
    // Each of the first four records breaks one rule and has the largest key, 9, so it would
    // become current if it were kept. The name is qualified because the fixture RoleList hides the
    // function here.
    Bytes block = orvandel::RoleList({
        ServerRole{.name = "", .selection_key = 9},
        ServerRole{.name = "乙", .level = 0, .selection_key = 9},
        ServerRole{.name = "丙", .gender = 3, .selection_key = 9},
        ServerRole{.name = "丁", .id_low = 0xFFFFFFFF, .id_high = 0xFFFFFFFF, .selection_key = 9},
        worn,
        ServerRole{.name = "戊", .selection_key = 7},
        ServerRole{.name = "己", .selection_key = 7},
    });
    // The fifth record wears two items, of which the second has run out.
    const size_t fifth = 2 + 4 * 6146;
    // Items start at 59 in the record, 319 bytes apart, with the id at 8 and a signed value at 29.
    // The second item's id is therefore at 59 + 319 + 8 = 386.
    block.Set32(fifth + 55, 2).Set32(fifth + 59 + 8, 1001).Set8(fifth + 59 + 29, -3);
    block.Set32(fifth + 59 + 319 + 8, 1002).Set8(fifth + 59 + 319 + 186, 1).Set32(fifth + 59 + 319 + 187, 0);
    Take(block);

    ASSERT_EQ(Login().GetRoleCount(), 3);
    EXPECT_EQ(Utf8(Login().GetRoleAt(0)->name), "甲");
    EXPECT_EQ(Login().GetCurRoleIndex(), 1) << "the first of the largest keys";
    EXPECT_EQ(Login().GetRoleAt(0)->item_ids[0], 1001);
    EXPECT_EQ(Login().GetRoleAt(0)->item_values[0], -3);
    EXPECT_EQ(Login().GetRoleAt(0)->item_ids[1], 0);

    Login().SetRoleListScroll(5);
    EXPECT_EQ(Login().GetRoleListScroll(), 0) << "three roles fit one page";
    // The list shrinks to two and the last role moves down to index 1, so the same number now
    // names another role.
    EXPECT_TRUE(Login().RemoveRole(Gbk("戊").c_str()));
    EXPECT_EQ(Login().GetCurRoleIndex(), 1) << "moved to the remaining favourite";
}

TEST_F(RoleList, AsksForTheFirstMapWhenTheAccountHasNoRoleYet) {
    Start();
    client.trace.Clear();
    ListRoles({ServerRole{.level = 0}});
    EXPECT_EQ(Login().GetRoleCount(), 0);
    EXPECT_THAT(Calls("Event.PostTo(6200"), ElementsAre("Event.PostTo(6200, 2, 1, 25)"));
    EXPECT_THAT(Calls("GameServerLink.SetNetBarLevel"), ElementsAre("GameServerLink.SetNetBarLevel(0)"));
}

TEST_F(RoleList, ReadsNoMoreRecordsThanTheListHolds) {
    Start();
    std::vector<ServerRole> roles(12, ServerRole{});
    Bytes block = orvandel::RoleList(roles);
    // The header claims 500 records while the block holds twelve.
    block.Set16(0, 500);
    Take(block);
    EXPECT_EQ(Login().GetRoleCount(), 12);

    // An empty list replaces the old one, and the current role must go with it: index -1 and a
    // null pointer.
    Take(orvandel::RoleList({}));
    EXPECT_EQ(Login().GetRoleCount(), 0);
    EXPECT_EQ(Login().GetCurRoleIndex(), -1);
    EXPECT_EQ(Login().GetCurRole(), nullptr);
}

TEST_F(RoleList, ScrollsWithinTheList) {
    Start();
    Take(orvandel::RoleList(std::vector<ServerRole>(10, ServerRole{})));
    // A page shows three roles, so ten of them scroll to 10 - 3 = 7 at most.
    const std::pair<int, int> cases[] = {{9, 7}, {-4, 0}, {3, 3}};
    for (const auto& [asked, kept] : cases) {
        Login().SetRoleListScroll(asked);
        EXPECT_EQ(Login().GetRoleListScroll(), kept) << asked;
    }
    // Here the same limit is 2 - 3 = -1, and the scroll takes it instead of stopping at 0.
    Take(orvandel::RoleList(std::vector<ServerRole>(2, ServerRole{})));
    Login().SetRoleListScroll(5);
    EXPECT_EQ(Login().GetRoleListScroll(), -1) << "fewer roles than a page";
}

TEST_F(RoleList, AnnouncesAGameMasterFromOutside) {
    Start();
    net.link_value = 10001;
    Bytes block = orvandel::RoleList({ServerRole{}});
    block.Set8(73754, 2);
    Take(block);
    EXPECT_TRUE(Login().GetStateByte1());
    EXPECT_EQ(Login().GetStateByte3(), 2);
    ASSERT_THAT(net.sent, SizeIs(1));
    EXPECT_EQ(LastSent().id, MessageId{10});
    EXPECT_THAT(LastSent(), StartsWithBytes("00"));
}

TEST_F(RoleList, TellsWhereAndWhenTheAccountLastLoggedIn) {
    Bytes regions = Bytes().Put32(3);
    regions.PutBytes(Region(0x0A000000, 0x0AFFFFFF, "浙江", "杭州"));
    regions.PutBytes(Region(0x0B000000, 0x0BFFFFFF, "上海", "上海"));
    // The word NULL as province leaves only the city in the notice, as do equal names like those
    // above.
    regions.PutBytes(Region(0x0C000000, 0x0CFFFFFF, "NULL", "北京"));
    client.Get<host::VFile>().AddFile(kRegionFile, regions);
    Start();

    Take(WithLogins(orvandel::RoleList({}), kNow - kDay, 0x0A010203, kNow, 0x0B010203));
    EXPECT_TRUE(Login().IsLoginRegionChanged());
    EXPECT_EQ(LastLogin(), "上次登录时间：昨天 " + Stamp(kNow - kDay) +
                               "\n上次登录地点：浙江省杭州市（10.1.2.3）\n本次登录地点：上海市（11.1.2.3）\n");

    Take(WithLogins(orvandel::RoleList({}), 0, 0, kNow, 0x0C000001));
    EXPECT_EQ(LastLogin(), "本次登录地点：北京市（12.0.0.1）\n");
    Take(WithLogins(orvandel::RoleList({}), kNow - kDay, 0x0A010203, 0, 0x0B010203));
    EXPECT_EQ(LastLogin(), "") << "without this login's time";
}

TEST_F(RoleList, NamesHowLongAgoTheLastLoginWas) {
    Start();
    // The month ends between 29 and 30 days. 200 days before 2024-06-15 is 2023-11-28, so there
    // the year decides, and a time in the future gets no label.
    const std::pair<int64_t, const char*> cases[] = {
        {kNow - 2 * kDay, "前天"},
        {kNow - 29 * kDay, "一个月内"},
        {kNow - 30 * kDay, "一个月前"},
        {kNow - 200 * kDay, "今年以前"},
        {kNow + kDay, ""},
    };
    for (const auto& [last, label] : cases) {
        Take(WithLogins(orvandel::RoleList({}), last, 0x0A010203, kNow, 0x0A010204));
        EXPECT_THAT(LastLogin(), StartsWith(std::string("上次登录时间：") + label + (*label ? " " : "") + Stamp(last)))
            << label;
    }
    EXPECT_FALSE(Login().IsLoginRegionChanged()) << "neither address has a region, and both share 10.1";
}

TEST_F(RoleList, BelievesNoRegionCountBeyondTheFile) {
    // One record follows a count of 40000. The second address lies outside its range, so the
    // search must stop at the end of the file and give the unknown region.
    client.Get<host::VFile>().AddFile(kRegionFile,
                                      Bytes().Put32(40000).PutBytes(Region(0x0A000000, 0x0AFFFFFF, "浙江", "杭州")));
    Start();
    Take(WithLogins(orvandel::RoleList({}), 0, 0, kNow, 0x0A000001));
    EXPECT_EQ(LastLogin(), "本次登录地点：浙江省杭州市（10.0.0.1）\n");
    Take(WithLogins(orvandel::RoleList({}), 0, 0, kNow, 0x0B000001));
    EXPECT_EQ(LastLogin(), "本次登录地点：未知地区（11.0.0.1）\n");
}

TEST_F(RoleList, BuildsEachLookOnce) {
    Start();
    const int32_t items[kRoleItemSlots] = {};
    int32_t values[kRoleItemSlots] = {};
    IRoleModel* plain = Login().AcquireRoleModel(2, 1, 1, 0, items, false, values);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Login().AcquireRoleModel(2, 1, 1, 0, items, false, values), plain);
    EXPECT_NE(Login().AcquireRoleModel(2, 1, 1, 0, items, true, values), plain) << "with the restricted pieces";
    // Changes the array passed before, so looks have to be matched by contents and not by pointer.
    values[3] = 5;
    EXPECT_NE(Login().AcquireRoleModel(2, 1, 1, 0, items, false, values), plain) << "with other values";

    client.Frame(16);
    // Four calls built three looks, so 3 * 16 = 48 also shows that the repeated request added no
    // figure.
    EXPECT_EQ(client.Get<host::RoleScene>().ticked_ms, 3 * 16) << "each figure moves on with the frame";
}

}  // namespace
}  // namespace orvandel
