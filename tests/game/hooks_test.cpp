/*
 * Tests what the interface hooks draw and exchange with scripts and tooltips, by setting up host
 * objects, firing a hook and comparing the recorded host calls. Drawing tests go through one
 * shared control: its rectangle is set, the trace is cleared and the window is drawn, so the
 * expectations that follow see that single draw. Expected image coordinates are therefore the
 * control's corner plus a fixed offset for each kind. The remaining tests fire hooks directly and
 * read back the Lua stack or the request's text.
 */
#include <lua.hpp>

#include "host/services/game_partners.h"
#include "host/services/ui_control.h"
#include "support/variant/variant.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

class Hooks : public Coordinator {
protected:
    /// With the item hub, through which the icons come.
    void BeginWithItems() {
        client.Load("Haversack");
        Begin();
    }

    // Looks the control up by the same name each time, so fields such as bound_name set through
    // one call are still there when DrawInto fetches it again. Only the rectangle is overwritten,
    // and a call without an argument puts it back to the default.
    host::UiControl& Control(Rect rect = {100, 200, 40, 40}) {
        host::UiControl& control = ui.Control("UI.gameui.test");
        control.rect = rect;
        return control;
    }

    // Clears the trace before drawing, so a later Calls() shows this draw alone; an empty result
    // then proves that this draw made no such call. Returns the hook's own result.
    int DrawInto(DrawKind kind, Rect rect = {100, 200, 40, 40}) {
        client.trace.Clear();
        return ui.DrawWindow(kind, Control(rect));
    }

    // Registers actor 7 and selects it as the target. Its second id, 0x77, is the 119 that appears
    // as gid in the log line expected below.
    host::Actor& AddTarget(int kind) {
        host::Actor& target = actors.AddActor(7, 0x77);
        target.actor_kind = kind;
        target.icon_id = 31;
        actors.target_id = 7;
        return target;
    }

    host::Social& social = client.Get<host::Social>();
};

TEST_F(Hooks, AControlWithNothingToDrawOnlyHasItsValueReset) {
    Begin();
    for (const DrawKind kind : {DrawKind::kBlank, DrawKind::kWorldOverlay}) {
        EXPECT_EQ(DrawInto(kind), 0);
        EXPECT_THAT(Calls(""), ElementsAre(HasSubstr("Control.ApplyValue"), HasSubstr("Control.ApplyValue")));
    }
}

TEST_F(Hooks, DrawsThePlayersPreviewOnlyInTheGame) {
    Begin();
    client.Call([&] { return client.registry.ChangeState("stateSelectRole"); });
    EXPECT_EQ(DrawInto(DrawKind::kPlayerPreview), 1);
    EXPECT_THAT(Calls("Scene"), IsEmpty());
    client.Call([&] { return client.registry.ChangeState("stateGame"); });
    player.scene_object.position = {5, 6};
    EXPECT_EQ(DrawInto(DrawKind::kPlayerPreview), 0);
    const std::vector<std::string> scene = Calls("Scene");
    // Stops the test here on an empty list, since front() and back() below would be undefined on
    // it.
    ASSERT_FALSE(scene.empty());
    EXPECT_EQ(scene.front(), "Scene.SetNormalMode(false)");
    EXPECT_EQ(scene.back(), "Scene.SetNormalMode(true)");
    // The figure stands at the middle of the control's bottom edge: 100 + 40 / 2 = 120 and 200 +
    // 40 = 240.
    EXPECT_THAT(scene, Contains("Scene.SetPosition(120, 240)"));
    // The preview moves the player's own scene object to draw it, so the world position must be
    // back afterwards.
    EXPECT_EQ(player.scene_object.position, (Point{5, 6}));
}

TEST_F(Hooks, GreysATeamMemberWhoIsFarAway) {
    BeginWithItems();
    player.name = "me";
    Control().bound_name = "friend";
    social.members["me"].position = {0, 0};
    host::Member& member = social.members["friend"];
    member.record[80] = 12;
    // The two distances bracket the limit: at 1600 the name gets the "g" suffix, at 1536 it
    // doesn't yet. The 12 in both names comes from record[80].
    for (const auto& [x, icon] : {std::pair{1600, "icon9-12g"}, std::pair{1536, "icon9-12"}}) {
        member.position = {x, 0};
        DrawInto(DrawKind::kTeamMember);
        EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr(std::string("\"") + icon + "\", 108, 203")));
    }
    // Without the player's own entry there is nothing to measure from; the friend's record still
    // holds 12, yet picture 0 is drawn.
    social.members.erase("me");
    DrawInto(DrawKind::kTeamMember);
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("\"icon9-0\"")));
}

TEST_F(Hooks, ShowsASoundLevelAsAPartOfTheBanner) {
    Begin();
    Lua("lua_Setting_SoundOne(1, 50) lua_Setting_SoundTwo(1, 0)");
    DrawInto(DrawKind::kSoundGroup1Bar, {10, 20, 200, 8});
    // Level 50 clips the 200 wide banner to 100, while the image itself is still drawn from the
    // control's corner.
    EXPECT_THAT(Calls("Display.PushClip"), ElementsAre("Display.PushClip(10, 20, 100, 8)"));
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("10, 20")));
    DrawInto(DrawKind::kSoundGroup2Bar, {10, 20, 200, 8});
    // Level 0 still pushes a clip, of width 0, instead of skipping it.
    EXPECT_THAT(Calls("Display.PushClip"), ElementsAre("Display.PushClip(10, 20, 0, 8)"));
}

TEST_F(Hooks, DrawsTheTargetsPortraitByItsKind) {
    BeginWithItems();
    host::Actor& target = AddTarget(4);
    DrawInto(DrawKind::kTargetPortrait);
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("\"icon4-31\", 109, 214")));
    target.actor_kind = 5;
    target.special = true;
    DrawInto(DrawKind::kTargetPortrait);
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("\"icon6-31\"")));
    // Kind 2 takes its picture from badge_id, where the kinds above use icon_id.
    target.actor_kind = 2;
    target.badge_id = 3;
    target.name = "other";
    DrawInto(DrawKind::kTargetPortrait);
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("\"icon8-3\"")));
    EXPECT_THAT(Calls("Kinfold.Social.Touch"), ElementsAre("Kinfold.Social.Touch(\"other\")"));

    // A player without a head picture is drawn as a figure, and logged once.
    target.badge_id = 0;
    target.scene_object.animations[1].frame = {.width = 20, .height = 80};
    DrawInto(DrawKind::kTargetPortrait);
    EXPECT_THAT(Calls("SystemLog"),
                ElementsAre(HasSubstr("\"Mainspring\", 1768, \"目标角色图标错误_绘制：gid=119, head=0")));
    // The 80 high frame is halved to fit a height of 40, which makes it 10 wide; centred, it
    // starts at 100 + (40 - 10) / 2 = 115. The scale must return to 1 or later drawing would
    // inherit it.
    EXPECT_THAT(Calls("Display"), ElementsAre("Display.SetScale(0.5, 0.5)", HasSubstr("Display.DrawFrame(115, 200"),
                                              "Display.SetScale(1, 1)"));
    DrawInto(DrawKind::kTargetPortrait);
    EXPECT_THAT(Calls("SystemLog"), IsEmpty());
}

TEST_F(Hooks, PlacesATargetsFigureFromAnyRectangleWithinTheScreensRange) {
    BeginWithItems();
    host::Actor& target = AddTarget(2);
    target.badge_id = 0;
    target.scene_object.animations[1].frame = {.width = 20, .height = 80};
    const struct {
        Rect rect;
        const char* drawn;
    } cases[] = {
        // Scaled to the control's height, the figure leaves nearly all of its width; scaled to a negative width,
        // it reaches far below the control.
        {{INT32_MAX, 0, INT32_MAX, 10}, "Display.DrawFrame(2147483647, 0, "},
        {{INT32_MIN, 0, INT32_MIN, INT32_MAX}, "Display.DrawFrame(-2147483648, 2147483647, "},
    };
    for (const auto& c : cases) {
        DrawInto(DrawKind::kTargetPortrait, c.rect);
        EXPECT_THAT(Calls("Display.DrawFrame"), ElementsAre(StartsWith(c.drawn))) << c.rect.x << ", " << c.rect.width;
    }
}

TEST_F(Hooks, DrawsThePlayersBadgeAndTheTargetsTarget) {
    BeginWithItems();
    player.badge_id = 4;
    player.ready = false;
    EXPECT_EQ(DrawInto(DrawKind::kPlayerBadge), 0);
    EXPECT_THAT(Calls("Actor.UpdateState"), SizeIs(1));
    EXPECT_THAT(Calls("Image.Draw"), ElementsAre(HasSubstr("\"icon7-4g\", 108, 208")));
    // Without a scene object the hook returns 1, not 0.
    player.has_scene_object = false;
    EXPECT_EQ(DrawInto(DrawKind::kPlayerBadge), 1);

    host::Actor& target = AddTarget(2);
    host::Actor& other = actors.AddActor(8, 0x88);
    // Property 11 of the target holds the id of the actor it is targeting, here actor 8.
    target.properties[11] = 8;
    other.actor_kind = 5;
    other.icon_id = 40;
    DrawInto(DrawKind::kTargetOfTarget);
    // The order matters: the scale belongs to the image, so it is set before the draw and reset
    // after it, leaving other users of that icon unaffected.
    EXPECT_THAT(Calls("Image."),
                ElementsAre(HasSubstr("SetScale(\"icon1-40\", 1.25, 1.25)"), HasSubstr("Draw(\"icon1-40\", 123, 228"),
                            HasSubstr("ResetScale(\"icon1-40\", 1)")));
    other.actor_kind = 7;
    DrawInto(DrawKind::kTargetOfTarget);
    EXPECT_THAT(Calls("Image."), IsEmpty());
}

TEST_F(Hooks, WritesWhereThePlayerIs) {
    Begin();
    client.Get<host::MapNameTable>().names[12] = "Harbour";
    EnterWorld(0, 12);
    player.scene_object.position = {1234, 5678};
    DrawInto(DrawKind::kLocationText);
    // Coordinates are divided by 100 and cut, not rounded: 5678 gives 56. The name is that of map
    // 12, entered above.
    EXPECT_THAT(Calls("Display.DrawText"), ElementsAre("Display.DrawText(98, 201, 40, 40, \"Harbour(12,56)\", 12, "
                                                       "ffffffff, 5)"));
    // Inside a territory its name replaces the map's and the colour changes, while the coordinates
    // stay the same.
    client.Get<host::Territory>().inside = true;
    client.Get<host::Territory>().name = "Keep";
    DrawInto(DrawKind::kLocationText);
    EXPECT_THAT(Calls("Display.DrawText"), ElementsAre(HasSubstr("\"Keep(12,56)\", 12, ffd11717")));
}

TEST_F(Hooks, KeepsAControlsFlagAndValueForTheScripts) {
    Begin();
    host::UiControl& control = Control();
    control.draw_record.kind = DrawKind::kRoleModel;
    lua_State* state = ui.State();
    lua_newtable(state);
    lua_pushinteger(state, 1);
    lua_setfield(state, -2, "bFlag");
    lua_pushinteger(state, 44);
    lua_setfield(state, -2, "nValue");
    ui.Fire(HookId::kDrawRecordFromLua, state, 0, static_cast<IUiControl*>(&control));
    // A record of another kind must be left alone: no data is attached even though the table holds
    // both fields.
    EXPECT_EQ(control.draw_record.data, nullptr);

    control.draw_record.kind = DrawKind::kFlagAndValue;
    ui.Fire(HookId::kDrawRecordFromLua, state, 0, static_cast<IUiControl*>(&control));
    // Drops the input table, so the values read below can only come from the control's stored
    // record.
    lua_pop(state, 1);
    ASSERT_EQ(control.draw_record.size, 24);
    ui.Fire(HookId::kDrawRecordToLua, state, 0, static_cast<IUiControl*>(&control));
    lua_getfield(state, -1, "nValue");
    // The table has moved down to -2 because nValue now lies on top of it. After this call bFlag
    // is at -1 and nValue at -2.
    lua_getfield(state, -2, "bFlag");
    EXPECT_EQ(lua_tointeger(state, -1), 1);
    EXPECT_EQ(lua_tointeger(state, -2), 44);
    lua_settop(state, 0);
}

TEST_F(Hooks, DescribesTheConnectionInItsTooltip) {
    Begin();
    device.frame_rate = 35;
    monitor.round_trip_ms = 250;
    TipRequest request{.cell = {ContainerId{1002}, 0}};
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, request), 1);
    // The tooltip shows half the round trip, 250 / 2 = 125, whereas the frame rate of 35 appears
    // unchanged.
    EXPECT_THAT(std::string(request.text), HasSubstr("/C04125/C00"));
    EXPECT_THAT(std::string(request.text), HasSubstr("/C0235/C00"));
    // The neighbouring container isn't the connection's cell, so the hook answers 0.
    TipRequest other{.cell = {ContainerId{1003}, 0}};
    EXPECT_EQ(ui.Fire(HookId::kCellTooltip, other), 0);
}

}  // namespace
}  // namespace orvandel
