/*
 * Drives the character screen: listing, creating, deleting and entering with roles, the drawing of
 * their cards, the login queue and the links in texts. The fixture brings the client to role
 * selection with two roles, one in zone 12 and one in zone 13. Tests then call script functions,
 * fire interface hooks or deliver server replies, and compare sent messages and trace lines with
 * what is expected. Requests and replies are paired, so several tests check that a truncated reply
 * neither changes the roles nor ends the wait for a proper one.
 */
#include <lua.hpp>

#include <array>
#include <cstdlib>
#include <cstring>

#include "host/services/data_tables.h"
#include "login/messages.h"
#include "support/variant/variant.h"
#include "tests/login/login_test.h"

namespace orvandel {
namespace {

namespace messages = login::messages;

class CharacterStage : public LoginTest {
protected:
    void SetUp() override {
        // Zone 13 must be listed here as well, because the second role is in it and entering with
        // that role moves to its zone first.
        Lua(R"lua(
            function LoadServerZoneList()
                ZoneList = {
                    {key = "s1", name = "一线", zone = 12, list = {"10.0.0.1:7000"}},
                    {key = "s1", name = "二线", zone = 13, list = {"10.0.0.2:7000"}},
                }
            end)lua");
        client.Load("CreateLoginMgr");
        client.Load("CreateAccountLogin");
        client.Load("CreateActorLogin");
        EnterState(states::kRoleSelection);
        client.Start();
        // The stage event and the role list come after the start, since the modules must be
        // running to receive them.
        client.Send(events::kServerStageStarted);
        // Four different bytes, so that the byte order in the entry message can be seen: it is
        // sent as 04030201.
        link.client_value = 0x01020304;
        client.Get<host::QosReporter>().value_a = 3;
        // Larger than a byte on purpose: 2 x 3 + 0x105 is 0x10b, and the entry message carries 0b.
        client.Get<host::QosReporter>().value_b = 0x105;
        ListRoles({ServerRole{}, ServerRole{.name = "小红", .id_low = 0x33, .current_zone = 13}});
        client.trace.Clear();
    }
};

TEST_F(CharacterStage, ResetsItsSceneWhenTheClientsDeviceIsReset) {
    // The hook is a second interface of the module that the registry gives out, hence the cast; a
    // null result would end the test here.
    auto* hook = dynamic_cast<IGameSystemHook*>(client.Find(keys::kActorLogin));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->OnDeviceReset(1), 0);
    EXPECT_THAT(Calls("Scene.Reset"), ElementsAre("Scene.Reset(0, 65536)"));
    client.trace.Clear();
    // Adding up the five results checks them in one go, and the trace was cleared so that the
    // reset before them does not count.
    EXPECT_EQ(hook->OnDeviceLost(1) + hook->OnBeforeDraw() + hook->OnAfterDraw() + hook->OnActivate(1) +
                  hook->OnDeactivate(1),
              0);
    EXPECT_THAT(Calls(""), IsEmpty()) << "the other five do nothing";
}

TEST_F(CharacterStage, EntersTheGameWithARoleOfThisZone) {
    // With two roles the valid indexes are 0 and 1, so both calls fall just outside the list and
    // must send nothing.
    Lua("lua_ActorLogin_EnterGame(2) lua_ActorLogin_EnterGame(-1)");
    EXPECT_THAT(net.sent, IsEmpty());

    Lua("lua_ActorLogin_EnterGame(0)");
    EXPECT_EQ(LastSent().id, messages::kEnterGame);
    // The quality is 2 x 3 + 5, and the net-bar level is 0.
    EXPECT_THAT(LastSent(), StartsWithBytes("11000000 22000000 04030201 00 0b"));
    EXPECT_THAT(Calls("DownloadLogic.NotifyEnterGame"), SizeIs(1));
    EXPECT_THAT(Calls("Event.Post(3500, 122"), SizeIs(1));
}

// The move names the role by the two halves of its id in decimal: 0x33 is 51 and 0x22 is 34.
// Entering is left out until the zone has changed, so nothing goes to the network engine yet.
TEST_F(CharacterStage, MovesARoleOfAnotherZoneFirst) {
    Lua("lua_ActorLogin_EnterGame(1)");
    EXPECT_THAT(net.sent, IsEmpty());
    EXPECT_THAT(Calls("GameServerLink.SetRoleZone"), ElementsAre("GameServerLink.SetRoleZone(13, 51, 34)"));
}

TEST_F(CharacterStage, HandsTheWorldToTheGameOnASuccessfulEntry) {
    // Another message with a 1 in it must not pass for the reply that opens the world.
    client.Deliver(MessageId{44}, Bytes().Put32(1));
    EXPECT_THAT(Calls("Event.Forward"), IsEmpty());
    // Code 0 is success. The byte at 6 ends up in the manager's state byte, and the two numbers at
    // 834 and 838 go to the game; the second ends at 842, which is why the reply has that size.
    client.Deliver(messages::kEnterGame, Bytes(842).Set16(0, 0).Set8(6, 2).Set32(834, 7).Set32(838, 8));
    EXPECT_THAT(Calls("EnterGameSink."), ElementsAre("EnterGameSink.OnEnterGame(7, 8)"));
    EXPECT_THAT(Calls("Event.SendTo(2200, 4, 3"), SizeIs(1));
    EXPECT_EQ(Login().GetStateByte3(), 2);
    EXPECT_THAT(Calls("Event.Forward"), ElementsAre("Event.Forward(2700, 3, *, *)"));
    EXPECT_STREQ(client.registry.GetStateName(), states::kInGame) << "from now on the game modules listen";
}

// How much a reply must hold depends on its contents. A success needs 834 bytes, or 842 when byte
// 6 is 2, because the two numbers at 834 and 838 are then read too. A ban needs 6: the code and
// four bytes of seconds.
TEST_F(CharacterStage, TakesNoReplyShorterThanWhatItsResultReads) {
    // Each is one byte short of the part that its result goes on to read.
    const Bytes replies[] = {
        Bytes(),
        Bytes("00"),
        Bytes(2).Set16(0, 0),
        Bytes(833).Set16(0, 0),
        Bytes(841).Set16(0, 0).Set8(6, 2),
        Bytes(5).Set16(0, 21219).Set16(2, 60),
        Bytes(5).Set16(0, 21221),
    };
    for (const Bytes& reply : replies) {
        client.trace.Clear();
        client.Deliver(messages::kEnterGame, reply);
        EXPECT_THAT(Calls(""), IsEmpty()) << reply.size();
        EXPECT_THAT(net.sent, IsEmpty());
        EXPECT_STREQ(client.registry.GetStateName(), states::kRoleSelection) << reply.size();
        // A success that is cut off must not leave its state byte behind either, so the check goes
        // beyond the trace.
        EXPECT_EQ(Login().GetStateByte3(), 0);
    }
    client.trace.Clear();
    client.Deliver(messages::kCreateRole,
                   Bytes().Put16(0).PutBytes(ByteView(ServerRole{.name = "新人"}.Record()).Sub(0, 6145)));
    EXPECT_THAT(Calls(""), IsEmpty()) << "a created role without its whole record";
    EXPECT_EQ(Login().GetRoleCount(), 2);

    // What each reads is there: the world is entered, and a short notice shows its text as far as it goes.
    client.Deliver(messages::kEnterGame, Bytes(6).Set16(0, 21221));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
    // Entering comes last, as it leaves role selection and the other replies are meant for that
    // screen. Here byte 6 was not set to 2, and the entry still succeeds.
    client.Deliver(messages::kEnterGame, Bytes(842).Set16(0, 0));
    EXPECT_STREQ(client.registry.GetStateName(), states::kInGame);
}

// A card that was never drawn has no record data. The hook must then report zeros instead of
// reading through the null pointer, for the model kind as well as for the icon kind.
TEST_F(CharacterStage, ReadsACardsRecordBeforeAnythingWasDrawnIntoIt) {
    host::UiControl& card = ui.Control("roleui.card2");
    ASSERT_EQ(card.draw_record.data, nullptr);
    lua_State* state = ui.State();
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordToLua, state, 0, static_cast<IUiControl*>(&card)), 1);
    lua_getfield(state, -1, "prof");
    // The value of `prof` now lies on top of the table, so the table has moved from -1 to -2.
    lua_getfield(state, -2, "action");
    EXPECT_EQ(lua_tointeger(state, -2), 0);
    EXPECT_EQ(lua_tointeger(state, -1), 0);
    // Emptying the stack lets the next call start from the same indexes.
    lua_settop(state, 0);
    card.draw_record.kind = DrawKind::kAppearanceIcon;
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordToLua, state, 0, static_cast<IUiControl*>(&card)), 1);
    lua_getfield(state, -1, "face");
    EXPECT_EQ(lua_tointeger(state, -1), 0);
    lua_settop(state, 0);
}

// Slot 5 is the first one past the appearance cells, and INT32_MAX would overflow if anything were
// added to it. The rectangle sits at the lower limit for the same reason: the frame must be drawn
// at exactly that position.
TEST_F(CharacterStage, DrawsOnlyTheFrameOfAnAppearanceCellBeyondTheLast) {
    for (const int32_t slot : {5, INT32_MAX}) {
        client.trace.Clear();
        ui.Draw({.rect = {INT32_MIN, INT32_MIN, -1, -1}, .cell = {ContainerId{1027}, slot}});
        EXPECT_THAT(Calls("Image.Draw"), ElementsAre(StartsWith(R"(Image.Draw("icon_frame.tga", -2147483648, )")))
            << slot;
    }
}

TEST_F(CharacterStage, TellsHowLongARoleIsBanned) {
    // The seconds follow the code at offset 2; 90061 is one day, one hour, one minute and one
    // second.
    client.Deliver(messages::kEnterGame, Bytes(8).Set16(0, 21219).Set32(2, 90061));
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(HasSubstr("1天1小时1分1秒")));
    EXPECT_THAT(Calls("Event.Forward"), IsEmpty());
}

TEST_F(CharacterStage, CreatesTheNewRoleOnceTheNameIsAccepted) {
    Lua("lua_ActorLogin_SetNewRole({name = '新人', prof = 3, sex = 2, face = 1, weapon = 2})");
    // With automatic creation on, an accepted name is enough to send the create request, without
    // another script call.
    Lua("lua_ActorLogin_SetAutoCreate(true) lua_ActorLogin_CheckRoleName('新人')");
    EXPECT_EQ(LastSent().id, messages::kCheckName);
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    // A second acceptance arrives while the create request is open. The two sent messages are then
    // the name check and a single create request.
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    ASSERT_THAT(net.sent, SizeIs(2)) << "one create request until its reply";
    EXPECT_EQ(LastSent().id, messages::kCreateRole);
    // The message starts with sex 2 and profession 3. The name begins at byte 8 in GBK, where d0c2
    // c8cb is 新人, and its field of 32 bytes ends at 40.
    EXPECT_THAT(LastSent(), StartsWithBytes("02 03 00 01 00000000 d0c2c8cb"));
    EXPECT_EQ(LastSent().bytes[40], 2) << "the weapon set follows the 32 bytes of the name";
}

TEST_F(CharacterStage, TakesNoCreateOrDeleteReplyThatIsCutShort) {
    Lua("lua_ActorLogin_SetNewRole({name = '新人', prof = 3, sex = 2, face = 1, weapon = 2})");
    Lua("lua_ActorLogin_SetAutoCreate(true) lua_ActorLogin_CheckRoleName('新人')");
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    ASSERT_EQ(LastSent().id, messages::kCreateRole);
    client.Deliver(messages::kCreateRole, Bytes("00"));
    client.Deliver(messages::kCreateRole, Bytes().Put16(0).PutBytes(ByteView(ServerRole{}.Record()).Sub(0, 6145)));
    // Used as a probe: had one of the short replies ended the wait, this acceptance would send a
    // second create request and the count would be 3.
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    EXPECT_THAT(net.sent, SizeIs(2)) << "the create request still waits for its reply";

    // A name that the reply cuts off may be the start of another role's.
    for (const Bytes& reply : {Bytes().Put16(0), Bytes().Put16(0).PutText(4, "小红")}) {
        client.trace.Clear();
        client.Deliver(messages::kDeleteRole, reply);
        EXPECT_THAT(Calls(""), IsEmpty()) << reply.size();
        EXPECT_EQ(Login().GetRoleCount(), 2);
    }
    // The same name in its full 32 bytes is accepted and removes the role.
    client.Deliver(messages::kDeleteRole, Bytes().Put16(0).PutText(32, "小红"));
    EXPECT_EQ(Login().GetRoleCount(), 1) << "a whole name field";
}

// A success appends the role, so after the two listed ones it has index 2, becomes current and
// brings the role page back. Two of the refusal codes share one text.
TEST_F(CharacterStage, AddsTheCreatedRoleOrSaysWhyNot) {
    const ServerRole created{.name = "新人", .id_low = 0x55, .selection_key = 3};
    client.Deliver(messages::kCreateRole, Bytes().Put16(0).PutBytes(created.Record()));
    ASSERT_EQ(Login().GetRoleCount(), 3);
    EXPECT_EQ(Login().GetCurRoleIndex(), 2) << "the new role is current";
    EXPECT_EQ(Utf8(Login().GetCurRole()->name), "新人");
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("roleui"))"));

    const struct {
        int code;
        const char* text;
    } refusals[] = {
        {1021, "本服务器人数已经爆满"}, {21223, "该名字已被使用"},   {21232, "该名字已被使用"},
        {21224, "不允许的字符"},        {21225, "角色数量已达上限"}, {21228, "禁用词"},
    };
    for (const auto& refusal : refusals) {
        client.trace.Clear();
        client.Deliver(messages::kCreateRole, Bytes().Put16(refusal.code));
        EXPECT_THAT(Calls("GameUI.ShowMessageBox"), ElementsAre(AllOf(HasSubstr(refusal.text), HasSubstr(", 4, "))))
            << refusal.code;
    }
    client.trace.Clear();
    // A code without a text is passed over silently, and the list stays as it was.
    client.Deliver(messages::kCreateRole, Bytes().Put16(77));
    EXPECT_THAT(Calls("GameUI."), IsEmpty());
    EXPECT_EQ(Login().GetRoleCount(), 3);
}

// Goes to the exact edges: a bare success code, a role record with its last byte missing, and 31
// of the 32 bytes of a name. None may change the list.
TEST_F(CharacterStage, TakesNoSuccessTooShortForWhatItCarries) {
    Lua("lua_ActorLogin_SetAutoCreate(true) lua_ActorLogin_CheckRoleName('新人')");
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    ASSERT_EQ(LastSent().id, messages::kCreateRole);
    const ServerRole created{.name = "新人"};
    const Bytes whole_role = Bytes().Put16(0).PutBytes(created.Record());
    const Bytes short_role = Bytes().PutBytes(ByteView(whole_role).Sub(0, whole_role.size() - 1));
    const struct {
        MessageId message;
        Bytes body;
    } replies[] = {
        {messages::kCreateRole, Bytes("0000")},
        {messages::kCreateRole, short_role},
        {messages::kDeleteRole, Bytes("0000")},
        {messages::kDeleteRole, Bytes().Put16(0).PutText(31, "小红")},
    };
    for (const auto& reply : replies) {
        client.trace.Clear();
        client.Deliver(reply.message, reply.body);
        EXPECT_THAT(Calls(""), IsEmpty()) << static_cast<int>(reply.message) << " of " << reply.body.size();
        EXPECT_EQ(Login().GetRoleCount(), 2);
    }
    // The wait shows only indirectly: a repeated acceptance sends nothing more as long as the
    // create request is open.
    client.Deliver(messages::kCheckName, Bytes().Put16(0));
    EXPECT_EQ(net.sent.size(), 2U) << "the create request still waits for its reply";
}

TEST_F(CharacterStage, RefusesANameLongerThanItsField) {
    // The limit is the full field: 33 bytes are refused with a message, while 32 fit and come back
    // whole, with no byte set aside for a terminator.
    EXPECT_EQ(Lua("return lua_ActorLogin_SetNewRole({name = string.rep('a', 33)})"), "false");
    EXPECT_THAT(Calls("GameUI.ShowMessageBox"), SizeIs(1));
    EXPECT_EQ(Lua("return lua_ActorLogin_SetNewRole({name = string.rep('b', 32)})"), "true");
    EXPECT_EQ(Lua("return lua_ActorLogin_GetNewRole().name"), '"' + std::string(32, 'b') + '"');
    // The option is held within 0 to 3, so 7 becomes 3 and -2 becomes 0.
    EXPECT_EQ(Lua("lua_ActorLogin_SetCreateOption(7) local a = lua_ActorLogin_GetCreateOption() "
                  "lua_ActorLogin_SetCreateOption(-2) return a, lua_ActorLogin_GetCreateOption()"),
              "3, 0");
}

TEST_F(CharacterStage, DeletesARoleThroughTheItemLock) {
    // Both indexes are outside the list of two, so the item lock must not be asked at all.
    Lua("lua_ActorLogin_DeleteRole(2) lua_ActorLogin_DeleteRole(-1)");
    EXPECT_THAT(safe_lock.guarded, IsEmpty());
    Lua("lua_ActorLogin_DeleteRole(1)");
    EXPECT_THAT(Calls("SafeLock.GuardedSend"), ElementsAre(StartsWith("SafeLock.GuardedSend(3, 6,")));
    EXPECT_THAT(LastGuarded(), StartsWithBytes("33000000 22000000"));
    EXPECT_THAT(net.sent, IsEmpty()) << "only the item lock sends it";

    // Delivers a delete reply with the name in its full field and gives the message boxes it
    // caused. The trace is not cleared afterwards, so other calls of the same reply can still be
    // checked.
    const auto reply = [&](int code, std::string_view name) {
        client.trace.Clear();
        client.Deliver(messages::kDeleteRole, Bytes().Put16(code).PutText(32, name));
        return Calls("GameUI.ShowMessageBox");
    };
    EXPECT_THAT(reply(0, "小红"), ElementsAre(AllOf(HasSubstr("角色小红已删除"), HasSubstr(", 4, "))));
    EXPECT_EQ(Login().GetRoleCount(), 1);
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("roleui"))"));
    // The role is already gone after the first reply, so the same success now finds nobody and
    // must not remove another role.
    EXPECT_THAT(reply(0, "小红"), ElementsAre(HasSubstr("找不到要删除的角色")));
    EXPECT_THAT(reply(21237, ""), ElementsAre(HasSubstr("暂时不能删除")));
    EXPECT_THAT(reply(9, ""), ElementsAre(HasSubstr("删除角色失败")));
    EXPECT_EQ(Login().GetRoleCount(), 1);
}

TEST_F(CharacterStage, KeepsWhatThePageShows) {
    // A list top makes sense only when the roles fill more than the page; here the request for 5
    // is stored as -1.
    Lua("lua_ActorLogin_SetListTop(5)");
    EXPECT_EQ(Lua("return lua_ActorLogin_GetListTop(), lua_ActorLogin_GetCurRoleIndex()"), "-1, 0")
        << "two roles are fewer than a page";
    EXPECT_EQ(Lua("local t = lua_ActorLogin_GetLoginInfo() return t.regionchanged, t.lastlogin"), R"(false, "")");
    // Fractions from the scripts are cut off, not rounded: 3.7 gives 3.
    Lua("lua_ActorLogin_SetPreviewProfession(3.7) lua_ActorLogin_SetPreviewGender(2)");
    EXPECT_EQ(Lua("return lua_ActorLogin_GetPreviewProfession(), lua_ActorLogin_GetPreviewGender()"), "3, 2");
    Lua("lua_ActorLogin_ShowPage('createui')");
    EXPECT_THAT(Calls("GameUI.ShowPage"), ElementsAre(R"(GameUI.ShowPage("createui"))"));
}

TEST_F(CharacterStage, TurnsTheNewRoleByItsCardsAngle) {
    host::UiControl& card = ui.Control("roleui.create.card");
    // Cards count from 0, so index 1 takes the second angle, 45.9, which reaches the model as 45.
    // The other two angles are set to different values to show a mix-up.
    card.index = 1;
    // The model stands at the middle of the lower edge: x is 100 + 80 / 2 = 140 and y is 50 + 200
    // = 250.
    card.rect = {100, 50, 80, 200};
    const int32_t fields[8] = {2, 2, 1, 0, 1, 1, 0, 0};
    card.draw_record.data = std::malloc(sizeof fields);
    card.draw_record.size = sizeof fields;
    std::memcpy(card.draw_record.data, fields, sizeof fields);
    Lua("lua_ActorLogin_SetCardAngle1(10) lua_ActorLogin_SetCardAngle2(45.9) lua_ActorLogin_SetCardAngle3(80)");
    // Setting the angles is not part of what is checked, so the trace starts again just before the
    // drawing.
    client.trace.Clear();
    EXPECT_EQ(ui.DrawWindow(DrawKind::kRoleModel, card), 1);
    EXPECT_THAT(Calls("RoleModel.Set"), ElementsAre("RoleModel.SetShape(1, 2)", "RoleModel.SetPosition(140, 250)",
                                                    "RoleModel.SetRotation(45)", "RoleModel.SetPose(1, 0, 0)"));
}

TEST_F(CharacterStage, ShowsOffAListedRoleAtMostEveryFiveSeconds) {
    host::UiControl& card = ui.Control("roleui.card1");
    // The 1 in the seventh field is the action; without it the card would have nothing to show
    // off.
    const int32_t fields[8] = {0, 0, 0, 0, 0, 0, 1, 0};
    card.draw_record.data = std::malloc(sizeof fields);
    card.draw_record.size = sizeof fields;
    std::memcpy(card.draw_record.data, fields, sizeof fields);
    // Draws the card once and counts the actions that this one drawing starts.
    const auto shows = [&] {
        client.trace.Clear();
        ui.DrawWindow(DrawKind::kRoleModel, card);
        return Calls("RoleModel.PlayAction").size();
    };
    // The weapon's model is looked up in this table, so its row has to be there before the first
    // drawing.
    client.Get<host::RecordLoader>().TableAt("resbin\\vorn\\drav_item_model.bin").AddRow(Bytes(247).Set32(0, 14120000));
    client.Frame(5001);
    EXPECT_EQ(shows(), 1U);
    EXPECT_THAT(Calls("RoleModel.AttachItem"), Contains(StartsWith("RoleModel.AttachItem(14120000,")))
        << "weapon set 1 of a profession-2 role shows its preview weapon";
    // Only 4999 ms after the last action the card stays still. Two more milliseconds make 5001,
    // and the wait counts from the last action, not from the drawing that started none.
    client.Frame(4999);
    EXPECT_EQ(shows(), 0U);
    client.Frame(2);
    EXPECT_EQ(shows(), 1U);
}

TEST_F(CharacterStage, ExchangesTheCardsRecordsWithTheScripts) {
    host::UiControl& card = ui.Control("roleui.card1");
    card.draw_record.kind = DrawKind::kRoleModel;
    lua_State* state = ui.State();
    // The script table is left on the stack, where the hook takes it from.
    ASSERT_EQ(luaL_dostring(state, "return {mode = 0, prof = 2, sex = 1, face = 3, weapon = 1, action = 1}"), 0);
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordFromLua, state, 0, static_cast<IUiControl*>(&card)), 1);
    lua_settop(state, 0);
    ASSERT_EQ(card.draw_record.size, 32);
    std::array<int32_t, 8> fields{};
    std::memcpy(fields.data(), card.draw_record.data, sizeof fields);
    // Eight 32-bit fields make up the 32 bytes. Profession 2 lands in the second and face 3 in the
    // fifth; fields that the script table does not name are 0.
    EXPECT_THAT(fields, ElementsAre(0, 2, 1, 0, 3, 1, 1, 0));

    support::CVarTable changes("Changes");
    // The face shows that fractions are cut off, 7.8 becoming 7. The table names just two fields,
    // so the rest of the record must survive the change.
    ASSERT_TRUE(support::LoadVarFromScript(changes, "Changes = {face = 7.8, spare = 2}", ui.GetScriptTable()));
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordFromVariant, &changes, 0, static_cast<IUiControl*>(&card)), 1);
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordToLua, state, 0, static_cast<IUiControl*>(&card)), 1);
    // Each call pushes one value, so the table is one place deeper for the next: -1, -2, then -3.
    // Afterwards the values lie in the order face, prof, spare from the bottom up.
    lua_getfield(state, -1, "face");
    lua_getfield(state, -2, "prof");
    lua_getfield(state, -3, "spare");
    EXPECT_EQ(lua_tointeger(state, -3), 7);
    EXPECT_EQ(lua_tointeger(state, -2), 2) << "what the variant table lacks stays";
    EXPECT_EQ(lua_tointeger(state, -1), 2);
    lua_settop(state, 0);

    EnterState(states::kAccountLogin);
    // The hook still exists on another screen, but gives 0 and pushes nothing.
    EXPECT_EQ(ui.Fire(HookId::kDrawRecordToLua, state, 0, static_cast<IUiControl*>(&card)), 0);
    EXPECT_EQ(lua_gettop(state), 0) << "outside the character screen the records are left alone";
}

TEST_F(CharacterStage, StepsAHoveredButtonsPictureAfter155Ms) {
    host::UiControl& button = ui.Control("roleui.button1");
    button.rect = {200, 300, 100, 150};
    // Gives the pictures of a single drawing: first the card, then its label.
    const auto draw = [&] {
        client.trace.Clear();
        ui.DrawWindow(DrawKind::kFirstRoleButton, button);
        return Calls("Image.Draw");
    };
    // The button is at 200, 300. The card is drawn 12 to the left and 11 above that, the label 4
    // to the right and 32 below.
    EXPECT_THAT(draw(), ElementsAre(R"(Image.Draw("card1.tga", 188, 289, 0))",
                                    R"(Image.Draw("card1_label.tga", 204, 332, 0))"));
    button.hovered = true;
    // Exactly 155 ms is not enough; the picture changes with the next millisecond. After that step
    // the count starts again, so another 155 ms leave picture 1 in place.
    client.Frame(155);
    EXPECT_THAT(draw(), ElementsAre(R"(Image.Draw("card1_hover.tga", 188, 289, 0))", testing::_));
    client.Frame(1);
    EXPECT_THAT(draw(), ElementsAre(R"(Image.Draw("card1_hover.tga", 188, 289, 1))", testing::_));
    client.Frame(155);
    EXPECT_THAT(draw(), ElementsAre(R"(Image.Draw("card1_hover.tga", 188, 289, 1))", testing::_));
}

TEST_F(CharacterStage, ForgetsTheNewRoleAndSendsItWhenAsked) {
    Lua("lua_ActorLogin_SetNewRole({name = '新人', prof = 3, sex = 2, face = 1, weapon = 2})");
    Lua("lua_ActorLogin_ClearNewRole()");
    EXPECT_EQ(Lua("local r = lua_ActorLogin_GetNewRole() return r.name, r.prof, r.weapon"), R"("", 0, 0)");
    // Sends the request directly, without a name check before it, even though the record has just
    // been emptied.
    Lua("lua_ActorLogin_CreateRole()");
    EXPECT_EQ(LastSent().id, messages::kCreateRole);
    EXPECT_THAT(LastSent(), StartsWithBytes("00 00 00 01 00000000 00")) << "an empty record, option 0 sent as 1";
}

// Both ways out send the manager the same event and differ in its last number: 3 returns to the
// account screen, 1 quits. The return also logs out at the server.
TEST_F(CharacterStage, GoesBackToTheAccountOrQuitsThroughTheManager) {
    Lua("lua_ActorLogin_ReturnToLogin()");
    EXPECT_THAT(Calls("Event.SendTo(2200, 5"), ElementsAre("Event.SendTo(2200, 5, 3)"));
    EXPECT_EQ(LastSent().id, messages::kLogout);
    client.trace.Clear();
    Lua("lua_ActorLogin_QuitLogin()");
    EXPECT_THAT(Calls("Event.SendTo(2200, 5"), ElementsAre("Event.SendTo(2200, 5, 1)"));
    EXPECT_THAT(Calls("Desktop.PostQuit"), IsEmpty()) << "without the launcher the manager's own quitting decides";
}

// Index 2 is past the end and gives a table of blanks rather than an error. Its profession is an
// empty text where a real role has a number, and `hp` is missing.
TEST_F(CharacterStage, DescribesItsRoles) {
    EXPECT_EQ(Lua("local r = lua_ActorLogin_GetRoleInfo(0) return r.name, r.prof, r.line, r.gmpower"),
              R"("小明", 2, "未知线", 0)");
    EXPECT_EQ(Lua("local r = lua_ActorLogin_GetRoleInfo(2) return r.name, r.prof, r.score, r.hp"), R"("", "", 0, nil)");
}

TEST_F(CharacterStage, ShowsTheQueue) {
    ui.Control("roleui.queue").flags = 0;
    // Sends a queue notice. Its last field is the place in the queue, 5, and the three numbers 1,
    // 2 and 3 are those that the acceptance sends back.
    const auto notice = [&](int32_t seconds) {
        client.Deliver(messages::kQueue,
                       Bytes().Put32(0).Put8(2).Put32(1).Put32(2).Put32(seconds).Put32(3).Put16(4).Put16(5));
    };
    notice(60);
    // Up to 60 seconds the wait is shown in seconds; 61 is shown in minutes, rounded up to 2.
    notice(61);
    // A message that starts with 1 instead of 0 must neither change the text nor replace the
    // remembered numbers: the acceptance below still carries 1, 2 and 3, not the nines.
    client.Deliver(messages::kQueue, Bytes().Put32(1).Put8(3).Put32(9).Put32(9).Put32(9));
    EXPECT_THAT(Calls("Control.SetValue(\"roleui.queue.text\""),
                ElementsAre(HasSubstr("第5位，约60秒"), HasSubstr("第5位，约2分钟")));
    Lua("lua_ActorLogin_AcceptQueue()");
    EXPECT_THAT(LastSent(), StartsWithBytes("01 01000000 02000000 03000000"));
}

TEST_F(CharacterStage, OpensOnlyWebLinks) {
    TextToken token;
    std::strcpy(token.text, "/<url=https://example.com/a>");
    ui.Fire(HookId::kLinkParse, &token);
    // The length covers the whole token, from the slash to the closing bracket: 6 + 21 + 1 = 28.
    EXPECT_EQ(token.length, 28);
    EXPECT_EQ(token.valid, 1);
    ui.Fire(HookId::kLinkClick, &token);
    std::strcpy(token.text, "/<url=file:///etc/passwd>");
    // A link to a local file is clicked like the other one, but must not reach the desktop, so the
    // web page stays the one call in the trace.
    ui.Fire(HookId::kLinkClick, &token);
    EXPECT_THAT(Calls("Desktop."), ElementsAre(R"(Desktop.OpenWebPage("https://example.com/a"))"));

    // Any key with a value counts as a token for the parser, here of 6 characters. Empty brackets
    // are marked invalid, and text without the opening mark has length 0.
    std::strcpy(token.text, "/<k=v>");
    ui.Fire(HookId::kLinkParse, &token);
    EXPECT_EQ(token.length, 6);
    std::strcpy(token.text, "/<>");
    ui.Fire(HookId::kLinkParse, &token);
    EXPECT_EQ(token.valid, 0);
    std::strcpy(token.text, "plain");
    ui.Fire(HookId::kLinkParse, &token);
    EXPECT_EQ(token.length, 0);
}

}  // namespace
}  // namespace orvandel
