// What the login manager answers about the account, its roles and the tables that describe characters.

#include <cstdlib>
#include <cstring>

#include "host/services/data_tables.h"
#include "host/services/network.h"
#include "login/zones/zone_table.h"
#include "platform/files.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

// SetUp fills the record loader's tables under these names, and the manager has to ask for the
// same strings to find the rows.
constexpr char kProfessions[] = "resbin\\vorn\\drav_profession.bin";
constexpr char kItemModels[] = "resbin\\vorn\\drav_item_model.bin";
constexpr char kAppearances[] = "resbin\\vorn\\drav_appearance.bin";

/// A profession's row: 150 records of 52 bytes behind one leading byte, each keyed by its level.
Bytes ProfessionRow(std::initializer_list<int> levels, int32_t hp_per_level) {
    // 1 + 150 x 52 = 7801 bytes. The records fill up from the front in the order given, so level
    // 30 lies second, at byte 53, and has to be found by its key and not by its position.
    Bytes row(1 + 150 * 52);
    size_t at = 1;
    for (const int level : levels) {
        // The scripts read these back as str 11, con 12 and agi 14. Hp grows with the level, so
        // that reading a wrong record shows: profession 2 at level 30 has 2 x 30 = 60.
        row.Set16(at, level)
            .Set16(at + 10, 11)
            .Set16(at + 12, 12)
            .Set16(at + 14, 14)
            .Set32(at + 16, hp_per_level * level);
        // 7 comes back as mp and 40 as atk.
        row.Set32(at + 20, 7).Set16(at + 40, 40);
        at += 52;
    }
    return row;
}

/// How an item looks on the six kinds of character, by gender and profession.
Bytes ItemModel(int32_t item_id, int kind, std::array<const char*, 6> numbers) {
    // Six columns of 32 bytes from byte 55 end exactly at 247.
    Bytes row(247);
    row.Set32(0, item_id).Set8(49, kind);
    // Gender 1 has the first three columns and gender 2 the last three, each in the order of
    // professions 1 to 3. Gender 2 with profession 3 is column 5, at byte 215.
    for (size_t column = 0; column < numbers.size(); ++column) row.SetText(55 + column * 32, numbers[column]);
    return row;
}

/// An appearance of that gender and profession (0 for any), with its number behind a marker.
Bytes Appearance(int gender, int profession, bool restricted, const char* number) {
    // The lookups skip the marker and read "#204" as 204, while the portrait's file name keeps it.
    return Bytes(80).Set8(32, profession).Set8(33, gender).Set8(38, restricted).SetText(47, std::string("#") + number);
}

// Loads the account and role screens beside the login manager, because some lookups are reached
// through the Lua functions of those screens.
class ManagerLookups : public LoginTest {
protected:
    void SetUp() override {
        // Both zones share one key and differ in name and number, so a lookup by number has to
        // tell them apart.
        Lua(R"lua(function LoadLoginZoneList()
            ZoneList = {{key = "s1", name = "一线", zone = 1, list = {"10.0.0.1:7000"}},
                        {key = "s1", name = "二线", zone = 2, list = {"10.0.0.2:7000"}}}
        end)lua");
        auto& loader = client.Get<host::RecordLoader>();
        // The row holds no profession number, so its place in the table decides: the first row is
        // profession 1. Using the number as the hp per level lets the hp tell which row was read.
        for (const int profession : {1, 2, 3}) loader.TableAt(kProfessions).AddRow(ProfessionRow({1, 30}, profession));
        loader.TableAt(kItemModels).AddRow(ItemModel(5001, 0, {"11", "21", "31", "12", "22", "32"}));
        loader.TableAt(kItemModels).AddRow(ItemModel(5002, 18, {"13", "23", "33", "14", "24", "34"}));
        // For gender 1 and profession 2 the fitting rows are 201, 202 and 204, in that order. 202
        // fits any profession but is restricted, and 203 belongs to gender 2. The expected places
        // below depend on this order.
        auto& looks = loader.TableAt(kAppearances);
        looks.AddRow(Appearance(1, 2, false, "201"));
        looks.AddRow(Appearance(1, 0, true, "202"));
        looks.AddRow(Appearance(2, 2, false, "203"));
        looks.AddRow(Appearance(1, 2, false, "204"));
        client.Load("CreateAccountLogin");
        client.Load("CreateActorLogin");
        // Starts the client and clears the trace, so it comes after the loads, and no call made by
        // the setup shows up in a test's list.
        StartIn(states::kAccountLogin);
    }
};

TEST_F(ManagerLookups, FindsTheRecordOfAProfessionAtALevel) {
    const ProfessionRecord record = Login().FindProfessionRecord(3, 30);
    ASSERT_TRUE(record);
    EXPECT_EQ(record.Level(), 30);
    EXPECT_EQ(record.MaxHp(), 90);
    // A missing level gives an empty record in silence, while a missing profession also writes a
    // line to the log.
    EXPECT_FALSE(Login().FindProfessionRecord(3, 31));
    EXPECT_FALSE(Login().FindProfessionRecord(4, 1));
    EXPECT_THAT(Calls("ChannelLog"), ElementsAre(R"(ChannelLog.Write("MirewoodLog", "nProf=4"))"));

    ListRoles({ServerRole{.level = 30, .profession = 2}});
    EXPECT_EQ(Lua("local r = lua_ActorLogin_GetRoleInfo(0) return r.hp, r.maxhp, r.mp, r.agi, r.str, r.con, r.level"),
              "60, 60, 7, 14, 11, 12, 30");
    // The hp of 1 comes from the level 1 record, not from the one for level 30.
    EXPECT_EQ(Lua("local p = lua_ActorLogin_GetProfessionInfo(1) return p.hp, p.atk, p.def, p.DESC"),
              R"(1, 40, 620, "战士")");
    // An unknown profession still gives the script a table, with zeros and the name for unknown,
    // so its fields can be read without a nil check.
    EXPECT_EQ(Lua("local p = lua_ActorLogin_GetProfessionInfo(5) return p.hp, p.def, p.DESC"), R"(0, 0, "未知")");
}

TEST_F(ManagerLookups, NamesTheModelOfAnItemForEachKindOfCharacter) {
    EXPECT_EQ(Login().GetTableValue(5001).I32(0), 5001);
    EXPECT_FALSE(Login().GetTableValue(5003));

    // Choosing a role asks the downloader for the models of what it wears, once the downloader is ready.
    auto& downloads = client.Get<host::DownloadLogic>();
    downloads.ready = true;
    ServerRole role{.profession = 3, .gender = 2};
    Bytes block = RoleList({role});
    // Behind the 2-byte count, the role's items start at byte 59 and take 319 bytes each, with the
    // item id at byte 8. 5001 goes into the first item and 5009, which has no model row, into the
    // second.
    block.Set32(2 + 59 + 8, 5001).Set32(2 + 59 + 319 + 8, 5009).Set32(2 + 55, 2);
    // ListRoles builds its block from ServerRole, which has no items, so the patched block has to
    // be sent by hand.
    client.Call([&] {
        return client.registry.SendSizedEvent(0, Login().GetId(), events::kRoleListArrived, block.size(),
                                              block.View().data(), {}, {}, {});
    });
    client.trace.Clear();
    Login().SelectRole(0);
    EXPECT_THAT(Calls("Event.PostTo(6200"), ElementsAre("Event.PostTo(6200, 2, 101, 25)"));
    ASSERT_THAT(downloads.models, SizeIs(kRoleItemSlots));
    // Gender 2 with profession 3 picks the last of the six numbers of 5001, which is 32.
    EXPECT_THAT(std::span(downloads.models).first(3), ElementsAre(32, 0, 0)) << "an item without a model row has 0";
}

TEST_F(ManagerLookups, CountsTheAppearancesThatANewCharacterMayTake) {
    const struct {
        int gender, profession, choice;
        // offered counts only the unrestricted rows of a build, any counts all of them. For gender
        // 1 and profession 2, choice 2 is 204 among 201 and 204, but 202 among 201, 202 and 204.
        // Choices count from 1, and 0 or a choice past the last row gives 0.
        int offered, any;
    } cases[] = {
        {1, 2, 1, 201, 201}, {1, 2, 2, 204, 202}, {1, 2, 3, 0, 204},
        {2, 2, 1, 203, 203}, {1, 3, 1, 0, 202},   {1, 2, 0, 0, 0},
    };
    for (const auto& look : cases) {
        EXPECT_EQ(Login().GetNamedInt(look.gender, look.profession, look.choice), look.offered) << look.choice;
        EXPECT_EQ(Login().GetNamedInt2(look.gender, look.profession, look.choice), look.any) << look.choice;
    }
    // Only the restricted 202 fits gender 1 with profession 3, so that build is offered nothing.
    EXPECT_EQ(Lua("return lua_ActorLogin_GetLookCount(1, 2), lua_ActorLogin_GetLookCount(1, 3)"), "2, 0");

    // A listed role keeps where its appearance stands among all of its build's, counted from 1.
    ListRoles({ServerRole{}});
    EXPECT_EQ(Login().GetRoleAt(0)->appearance, 0) << "appearance 0 is none of the table's";
    Bytes block = RoleList({ServerRole{}});
    // The appearance number lies at byte 51 of the role's record.
    block.Set32(2 + 51, 204);
    client.Call([&] {
        return client.registry.SendSizedEvent(0, Login().GetId(), events::kRoleListArrived, block.size(),
                                              block.View().data(), {}, {}, {});
    });
    // 204 is third and not second, because the restricted 202 is counted here too.
    EXPECT_EQ(Login().GetRoleAt(0)->appearance, 3);
}

TEST_F(ManagerLookups, DrawsAnAppearanceByItsPortraitOrTheFallback) {
    host::UiControl& face = ui.Control("roleui.face");
    face.rect = {10, 20, 64, 64};
    const auto draw = [&](int32_t appearance) {
        // 1 and 2 name the build that has the rows 201, 202 and 204. The third field is a place
        // among those rows, not an appearance number.
        const int32_t fields[4] = {1, 0, appearance, 2};
        // The control holds its record as malloc memory, so the one from the draw before is freed
        // before the pointer is replaced.
        std::free(face.draw_record.data);
        face.draw_record.data = std::malloc(sizeof fields);
        face.draw_record.size = sizeof fields;
        std::memcpy(face.draw_record.data, fields, sizeof fields);
        client.trace.Clear();
        EXPECT_EQ(ui.DrawWindow(DrawKind::kAppearanceIcon, face), 1);
        return Calls("Image.Draw");
    };
    // Both images are placed from the control's corner at 10, 20: the portrait 12 to the right,
    // the frame 14, and both 22 down.
    EXPECT_THAT(draw(3),
                ElementsAre(HasSubstr(R"("#204.img", 22, 42, 0))"), HasSubstr(R"(icon_frame.tga", 24, 42, 0))")))
        << "the third of all appearances of its build";
    // The build has three rows, so place 9 finds none, yet the frame is still drawn.
    EXPECT_THAT(draw(9), ElementsAre(HasSubstr(R"(icon_default.tga", 22, 42, 0))"), HasSubstr("icon_frame.tga")));
}

TEST_F(ManagerLookups, MapsEquipmentTypesToModelClasses) {
    const struct {
        // For types 0 and 1 the code decides, and each reads it in its own way: 7001 gives 5 for
        // type 0, while 7500 gives 6 for type 1. Class 0 is a real answer, as for type 3, so only
        // -1 means that the type has no class.
        int type, code, by_code;
    } cases[] = {
        {0, 1001, 6}, {0, 7001, 5}, {15, 9999, 5}, {1, 7500, 6}, {1, 4001, 5}, {2, 0, 1},
        {3, 5000, 0}, {11, 0, 0},   {6, 0, 4},     {16, 0, 4},   {7, 0, 2},    {8, 7001, -1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Login().MapProfessionByCode(row.type, row.code), row.by_code) << row.type << " " << row.code;
    }
    EXPECT_EQ(Login().MapProfessionClass(0, 3), 5);
    EXPECT_EQ(Login().MapProfessionClass(0, 2), 6);
    EXPECT_EQ(Login().MapProfessionClass(9, 3), -1);
    EXPECT_EQ(Utf8(Login().GetProfessionName(91)), "物理宠物");
    EXPECT_EQ(Utf8(Login().GetProfessionName(4)), "未知");
}

TEST_F(ManagerLookups, KeepsWhatTheClientTellsAboutTheAccount) {
    AccountRecord account;
    account.bytes[0] = 7;
    account.bytes[379] = 9;
    account.extra = -3;
    Login().SetAccountInfo(&account);
    // Null leaves the record kept before as it is, which the two reads below confirm.
    Login().SetAccountInfo(nullptr);
    EXPECT_EQ(Login().GetAccountInfo()->bytes[379], 9);
    EXPECT_EQ(Login().GetAccountInfo()->extra, -3);

    EXPECT_STREQ(Login().SetLoginText("甲乙"), "甲乙");
    EXPECT_EQ(Login().SetLoginText(nullptr), nullptr);
    Login().SetLoginValue(42);
    EXPECT_EQ(Login().GetLoginValue(), 42);
    EXPECT_STREQ(Login().GetLauncherServerAddress(), "");
    EXPECT_EQ(Login().GetNetBarLevel(), 0) << "not yet asked";
    Login().SetStateByte2(true);
    EXPECT_TRUE(Login().GetStateByte2());
    EXPECT_EQ(Login().SendRsInfoReport(1), 1);
    EXPECT_EQ(Login().SetNetOption(3, 4), 0);
    EXPECT_THAT(Calls("NetEngine.SetOption"), ElementsAre("NetEngine.SetOption(3, 4)"));
}

TEST_F(ManagerLookups, ChangesTheCurrentRoleOnly) {
    // With no roles listed there is no current one, and the setter answers 0.
    EXPECT_EQ(Login().SetCurRoleLevel(50), 0);
    ListRoles({ServerRole{}, ServerRole{.name = "小红", .id_low = 0x33, .selection_key = 2}});
    // Role names are matched in GBK, so the literal is converted first.
    EXPECT_EQ(Login().FindRole(Gbk("小红").c_str()), Login().GetRoleAt(1));
    EXPECT_EQ(Login().FindRole("小"), nullptr);
    EXPECT_EQ(Login().FindRole(nullptr), nullptr);

    // The second role is already current when the list has arrived, without a call to SelectRole.
    EXPECT_EQ(Login().SetCurRoleLevel(0x10033), 2);
    EXPECT_EQ(Login().SetCurRoleScore(777), 2);
    EXPECT_EQ(Login().GetRoleAt(1)->level, 0x33) << "the level keeps its low 16 bits";
    EXPECT_EQ(Login().GetRoleAt(1)->score, 777);
    EXPECT_EQ(Login().GetRoleAt(0)->score, 0);

    Login().SetRoleSelectLocked(true);
    // The locked call answers kSameZone and no error, so its result alone does not tell that
    // nothing was selected.
    EXPECT_EQ(Login().SelectRole(0), ILoginMgr::kSameZone);
    EXPECT_EQ(Login().GetCurRoleIndex(), 1) << "a locked selection changes nothing";
    Login().SetRoleSelectLocked(false);
    EXPECT_NE(Login().SelectRole(0), ILoginMgr::kNoSuchRole);
    EXPECT_EQ(Login().GetCurRoleIndex(), 0);
}

TEST_F(ManagerLookups, AnswersAboutTheCurrentZone) {
    EXPECT_EQ(Login().GetCurWorldCode(), 0) << "a zone of the scripts has no world code";
    EXPECT_EQ(Utf8(Login().GetZoneTextFor(2)), "二线");
    // Zones are asked for by number, and a number that no zone has gives null.
    EXPECT_EQ(Login().GetZoneTextFor(3), nullptr);
    EXPECT_EQ(Login().GetZoneTable()->GetCount(), 2);
}

// Built on LoginTest, without the zone list that ManagerLookups defines. The world code is -1 here
// for no zone at all, where a zone without a code answers 0.
TEST_F(LoginTest, ManagerAnswersNothingAboutZonesBeforeItHasAny) {
    StartIn(states::kRoleSelection);
    EXPECT_EQ(Login().GetZoneTable(), nullptr);
    EXPECT_EQ(Login().GetCurZoneNumber(), -1);
    EXPECT_EQ(Login().GetCurWorldCode(), -1);
    EXPECT_EQ(Login().GetZoneTextFor(1), nullptr);
    EXPECT_EQ(Login().GetCurZoneKey(), nullptr);
    EXPECT_EQ(Login().GetCurZoneSubKey(), nullptr);
    EXPECT_EQ(Login().SelectRole(0), ILoginMgr::kNoSuchRole);
}

TEST_F(ManagerLookups, TellsATestersMachineByItsMarkerFiles) {
    EXPECT_EQ(Login().GetDebugLevel(true), 0);
    // #80916 is the first marker and this the second. The second alone gives 0, the first alone 1,
    // and both give 2.
    platform::WriteWholeFile("#PLUMB#", "");
    EXPECT_EQ(Login().GetDebugLevel(true), 0) << "the second marker counts only with the first";
    platform::WriteWholeFile("#80916", "");
    // false answers from memory, and true looks at the files again at once.
    EXPECT_EQ(Login().GetDebugLevel(false), 0) << "remembered";
    EXPECT_EQ(Login().GetDebugLevel(true), 2);
    platform::RemoveFile("#PLUMB#");
    // Counts the answers that still come from memory after the file is gone. The loop's own bound
    // ends it if the level is never looked at again, and the check below 50 then fails.
    int calls = 0;
    while (Login().GetDebugLevel(false) == 2 && calls <= 50) ++calls;
    EXPECT_GT(calls, 0);
    EXPECT_LT(calls, 50) << "looked at again within 50 calls";
    EXPECT_EQ(Login().GetDebugLevel(false), 1);

    EXPECT_EQ(Login().GetDebugOverrideValue(), 0) << "no account yet";
    // 4294967295 is 0xFFFFFFFF, which reads as -1 in a signed 32-bit number. A conversion that
    // stopped at the signed maximum would give 2147483647.
    Lua("lua_AccountLogin_Login('', '4294967295')");
    EXPECT_EQ(Login().GetDebugOverrideValue(), -1) << "the account number keeps all of its 32 bits";
}

}  // namespace
}  // namespace orvandel
