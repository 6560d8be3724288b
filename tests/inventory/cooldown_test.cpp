/*
 * Drives a cooldown manager with casts, delivered messages, clock steps and draw calls, then
 * checks it through its queries and through the lines that the calls leave in a shared trace. The
 * base fixture defines skills and groups, starts the client and only then fetches the manager; its
 * helpers build notices and records byte by byte. Durations in those bytes are tenths of a second,
 * while frames and results are in milliseconds. The trace keeps growing, so tests clear it before
 * the step whose calls they count. The drawing fixture reuses this setup and shortens traced draw
 * calls to strings that can be compared.
 */
#include <cmath>

#include "host/services/skills.h"
#include "sdk/modules/cooldown_mgr.h"
#include "tests/kit/item_test.h"

namespace orvandel {
namespace {

constexpr int32_t kSkillId = 31000101;
constexpr int32_t kGroupedSkill = 31000201;
constexpr int32_t kMidnightSkill = 31000301;
constexpr int32_t kGroup = 12;
constexpr int32_t kMidnightGroup = 13;
constexpr const char* kGroupTable = "ResBin\\Vorn\\drav_cooldown_group.bin";

/// A row of the cooldown groups: its id, the next group of its chain, and how long it lasts.
Bytes GroupRow(int32_t id, int32_t next, int kind, int32_t tenths = 0) {
    // The row is packed into 13 bytes: two 32-bit ids, one byte for the kind, then the length at
    // the odd offset 9. A next id of 0 ends the chain.
    return Bytes(13).Set32(0, id).Set32(4, next).Set8(8, kind).Set32(9, tenths);
}

class Cooldowns : public ItemTest {
protected:
    void SetUp() override {
        // Offset 225 holds the skill's own cooldown: 50 tenths are 5000 ms. The next two skills
        // leave it at zero and name a group in byte 229, so their time comes from the group.
        Define(Skill(kSkillId).Set32(225, 50));
        Define(Skill(kGroupedSkill).Set8(229, kGroup));
        Define(Skill(kMidnightSkill).Set8(229, kMidnightGroup));
        // 30 tenths make this group last 3000 ms. The midnight group below has kind 2 and no
        // length, so a test has to deliver its remaining time.
        record_loader.TableAt(kGroupTable).AddRow(GroupRow(kGroup, 0, 0, 30));
        record_loader.TableAt(kGroupTable).AddRow(GroupRow(kMidnightGroup, 0, 2));
        Start();
        cooldowns = hub->GetCoolDownMgr();
        // Calls made during the start must not count, because many tests compare the trace with an
        // exact list.
        client.trace.Clear();
    }

    // The serial at offset 0 identifies the cast, so that a later failure notice can name it.
    // Tests that never withdraw a cast can share the default.
    void Cast(int32_t skill_id, int32_t serial = 1) {
        Bytes notice(96);
        notice.Set32(0, serial).Set32(4, host::ActorMgr::kPlayerId).Set32(12, skill_id);
        client.Send(events::kSkillCast, notice.View().data());
    }

    // The fraction is the share that has already passed, not the share left. Either output may be
    // null when a test needs just the yes or no.
    bool Cooling(int32_t id, float* fraction = nullptr, float* step = nullptr) {
        return client.Call([&] { return cooldowns->CooldownQuery(id, player.guid, fraction, step); });
    }

    /// A main player record that holds only the player's own cooldown rows.
    void ReceivePlayerRows(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
        // The count is a single byte, and the rows follow it directly, eight bytes each: an id,
        // then the tenths that are left. An id may be a skill's or a group's.
        Bytes body(120'000);
        body.Set8(111'002, static_cast<int>(rows.size()));
        size_t at = 111'003;
        for (const auto& [id, tenths] : rows) {
            body.Set32(at, id).Set32(at + 4, tenths);
            at += 8;
        }
        client.Deliver(MessageId::kMainPlayer, body);
    }

    // Null until SetUp has run. The hub hands the manager out, and the fixture does not delete it.
    ICoolDownMgr2* cooldowns = nullptr;
};

TEST_F(Cooldowns, ACastStartsTheSkillsCooldownUntilItsEnd) {
    Cast(kSkillId);
    // In event 3300, 23 reports a start and 24 an end. The argument after it is 0 for this skill
    // and 1 for the groups of a chain.
    EXPECT_THAT(Calls("Event.Post(3300, 23"), ElementsAre("Event.Post(3300, 23, 0, 31000101, 1, -2147483647)"));
    float fraction = -1;
    float step = 0;
    client.Frame(1000);
    EXPECT_TRUE(Cooling(kSkillId, &fraction, &step));
    EXPECT_FLOAT_EQ(fraction, 0.2F);
    // The step depends on the duration alone: 628.3185 / 5000 is about 0.1257, however much time
    // has passed.
    EXPECT_FLOAT_EQ(step, 628.3185F / 5000);
    // 1000 + 3999 leaves one millisecond of the 5000. The single millisecond below reaches the
    // end, which no longer counts as cooling.
    client.Frame(3999);
    EXPECT_TRUE(Cooling(kSkillId));
    client.trace.Clear();
    client.Frame(1);
    EXPECT_FALSE(Cooling(kSkillId));
    EXPECT_THAT(Calls("Event.Post(3300, 24"), ElementsAre("Event.Post(3300, 24, 0, 31000101, 1, -2147483647)"));
}

TEST_F(Cooldowns, AGroupCoolsDownEverySkillThatBelongsToIt) {
    Cast(kGroupedSkill);
    float fraction = -1;
    // Half of the group's 3000 ms; the skill itself has no duration that could give this fraction.
    client.Frame(1500);
    EXPECT_TRUE(Cooling(kGroupedSkill, &fraction));
    EXPECT_FLOAT_EQ(fraction, 0.5F);
}

TEST_F(Cooldowns, ARowThatOutlastsTheSkillStartsInTheFutureAndEndsAtTheNextUpdate) {
    // 80 tenths left of a skill that lasts 50 put its start 3 s ahead of now.
    ReceivePlayerRows({{kSkillId, 80}});
    EXPECT_THAT(Calls("Event.Post(3300, 23"), SizeIs(1));
    client.trace.Clear();
    // No time passes here, so it is the update itself, and not the clock, that ends the row.
    client.Frame(0);
    EXPECT_THAT(Calls("Event.Post(3300, 24"), SizeIs(1));
}

TEST_F(Cooldowns, AMidnightGroupIsBackDatedTenSeconds) {
    // 30 s are left. Back-dating the start by 10 s gives a total of 40 s, of which a quarter has
    // passed.
    ReceivePlayerRows({{kMidnightGroup, 300}});
    float fraction = -1;
    EXPECT_TRUE(Cooling(kMidnightSkill, &fraction));
    EXPECT_FLOAT_EQ(fraction, 10'000.0F / 40'000);
}

TEST_F(Cooldowns, Message15WithNothingLeftEndsTheCooldownWithoutAnEvent) {
    Cast(kSkillId);
    client.trace.Clear();
    Bytes body(10'260);
    // One row: the skill's id at offset 2 and the time left at offset 6. Zero ends the cooldown at
    // once, long before its 5 s are over.
    body.Set8(0, 59).Set8(1, 1).Set32(2, kSkillId).Set32(6, 0);
    client.Deliver(MessageId{15}, body);
    EXPECT_FALSE(Cooling(kSkillId));
    EXPECT_THAT(Calls("Event.Post(3300, 24"), IsEmpty());
}

TEST_F(Cooldowns, ABodyTooShortForItsRowsChangesNothing) {
    Cast(kSkillId);
    // The count promises two rows, but the body has room for one. Even the complete first row must
    // not be applied.
    Bytes record(111'003 + 8);
    record.Set8(111'002, 2).Set32(111'003, kGroupedSkill).Set32(111'007, 80);
    // Eight bytes, the size of one row, are missing compared with the body that the test above
    // delivers.
    Bytes list(10'252);
    list.Set8(0, 59).Set8(1, 1).Set32(2, kSkillId).Set32(6, 0);
    for (const auto& [message, body] : {std::pair{MessageId::kMainPlayer, record}, {MessageId{15}, list}}) {
        client.trace.Clear();
        client.Deliver(message, body);
        EXPECT_TRUE(Cooling(kSkillId)) << static_cast<int>(message);
        EXPECT_FALSE(Cooling(kGroupedSkill)) << static_cast<int>(message);
        // The prefix ends in 2, so it matches both the start event 23 and the end event 24.
        EXPECT_THAT(Calls("Event.Post(3300, 2"), IsEmpty()) << static_cast<int>(message);
    }
}

TEST_F(Cooldowns, ACompanionsRecordTellsWhenItsCooldownsEnd) {
    constexpr uint64_t kCompanion = 0x2'0000'0002;
    const auto now = static_cast<int32_t>(client.kernel.UnixTime());
    Bytes body(120'000);
    body.Set8(42'611, 1).Set64(42'612, kCompanion);
    // Companion rows are 12 bytes long and hold an end in Unix seconds instead of the time left.
    // An end 2 s ahead means that 3 of the skill's 5 s are over, hence 0.6.
    body.Set32(42'612 + 2902, kSkillId).Set32(42'612 + 2906, now + 2).Set32(42'612 + 2910, 0);
    // This row ended a second ago, so it must not start anything.
    body.Set32(42'612 + 2914, kSkillId + 1).Set32(42'612 + 2918, now - 1);
    // 2'147'483 s are 2'147'483'000 ms, just under the largest 32-bit value. Only one start event
    // is expected for the three rows, and the query shows that the first row took effect.
    body.Set32(42'612 + 2926, kGroup).Set32(42'612 + 2930, now + 2'147'483);
    client.Deliver(MessageId::kMainPlayer, body);
    float fraction = -1;
    EXPECT_TRUE(client.Call([&] { return cooldowns->CooldownQuery(kSkillId, kCompanion, &fraction, nullptr); }));
    EXPECT_FLOAT_EQ(fraction, 0.6F);
    EXPECT_THAT(Calls("Event.Post(3300, 23"), SizeIs(1));
}

TEST_F(Cooldowns, TheLocalQueriesAnswerForThePlayer) {
    // The item query goes through the skill that the item casts, so the potion reports the same
    // 0.5 as that skill. An item without a skill never cools.
    const int32_t potion = Define(Consumable(20100001).Casts(kSkillId));
    const int32_t plain = Define(Consumable(20100002));
    client.Call([&] {
        EXPECT_FALSE(cooldowns->LocalCooldownQuery(kSkillId, nullptr, nullptr));
        EXPECT_FALSE(cooldowns->LocalItemCooldownQuery(potion, nullptr, nullptr));
    });
    Cast(kSkillId);
    client.Frame(2500);
    client.Call([&] {
        float fraction = -1;
        float step = 0;
        EXPECT_TRUE(cooldowns->LocalCooldownQuery(kSkillId, &fraction, &step));
        EXPECT_FLOAT_EQ(fraction, 0.5F);
        fraction = -1;
        EXPECT_TRUE(cooldowns->LocalItemCooldownQuery(potion, &fraction, nullptr));
        EXPECT_FLOAT_EQ(fraction, 0.5F);
        EXPECT_FALSE(cooldowns->LocalItemCooldownQuery(plain, nullptr, nullptr));
    });
}

TEST_F(Cooldowns, OnlyACastTimedSkillMakesACastEntryOfItsOwner) {
    constexpr int32_t kCastTimed = 31000701;
    Define(Skill(kCastTimed));
    // 20 tenths, kept by the service and not in the skill's row. An entry here is what makes the
    // cast leave a cast entry as well.
    client.Get<host::SkillService>().cast_cooldowns[kCastTimed] = 20;
    const auto has_cast_entry = [&](uint64_t owner) {
        return client.Call([&] { return cooldowns->HasCastEntry(owner); });
    };
    Cast(kSkillId);
    EXPECT_FALSE(has_cast_entry(player.guid));
    Cast(kCastTimed);
    EXPECT_TRUE(has_cast_entry(player.guid));
    EXPECT_FALSE(has_cast_entry(player.guid + 1));
    client.Frame(2000 + 50);
    EXPECT_FALSE(has_cast_entry(player.guid));
}

TEST_F(Cooldowns, TheBaseCooldownAddsItsBonusUnlessItsModeIsRetired) {
    struct Case {
        int32_t skill_id;
        int bonus_mode;
        int condition;
        int32_t base_ms;
    };
    const Case cases[] = {
        {31000801, 0, -1, 7000},
        {31000802, 19, -1, 5000},
        {31000803, 0, 0, 5000},
        {31000804, 0, 66, 5000},
    };
    for (const Case& c : cases) {
        // 50 tenths of base and 20 of bonus give 7000 ms. Mode 19 drops the bonus, and so does a
        // condition that the owner is not in; a condition of -1 asks for nothing.
        Define(Skill(c.skill_id).Set32(225, 50).Set32(230, 20).Set8(234, c.bonus_mode).Set16(235, c.condition));
        EXPECT_EQ(client.Call([&] { return cooldowns->GetBaseCooldown(c.skill_id, player.guid, 0, 0); }), c.base_ms)
            << c.skill_id;
    }
    // The same skill gains its bonus as soon as the player has condition 66, so the condition is
    // read at each query and not fixed when the skill is defined.
    player.states.conditions.insert(66);
    EXPECT_EQ(client.Call([&] { return cooldowns->GetBaseCooldown(31000804, player.guid, 0, 0); }), 7000);
    // -1 stands for no answer, here for an unknown owner and below for an unknown skill. It
    // differs from 0, which would be a real duration.
    EXPECT_EQ(client.Call([&] { return cooldowns->GetBaseCooldown(31000804, player.guid + 1, 0, 0); }), -1);
    EXPECT_EQ(client.Call([&] { return cooldowns->GetBaseCooldown(31009999, player.guid, 0, 0); }), -1);
}

TEST_F(Cooldowns, AFailedAttackWithdrawsTheCooldownsOfItsCast) {
    Cast(kSkillId, 41);
    Cast(kGroupedSkill, 42);
    Bytes failure(7);
    // Offset 2 holds how many serials follow, and the one at offset 3 names the first cast. Cast
    // 42 must keep its cooldown.
    failure.Set16(0, 3).Set8(2, 1).Set32(3, 41);
    client.trace.Clear();
    client.Send(events::kAttackFailed, failure.View().data());
    EXPECT_FALSE(Cooling(kSkillId));
    EXPECT_TRUE(Cooling(kGroupedSkill));
    EXPECT_THAT(Calls("Event.Post(3300, 24"), IsEmpty());
}

TEST_F(Cooldowns, Message49ResetsTheSkillsOfFourCategoriesWithTheirEvents) {
    Define(Skill(31000501).Category(11).Set32(225, 50));
    Define(Skill(31000601).Category(3).Set32(225, 50));
    Cast(31000501);
    Cast(31000601);
    client.trace.Clear();
    // The skill of category 11 is reset and that of category 3 is not. Unlike a withdrawn cast or
    // message 15, this reset does post the end event.
    client.Deliver(MessageId{49}, Bytes("0000 09"));
    EXPECT_FALSE(Cooling(31000501));
    EXPECT_TRUE(Cooling(31000601));
    EXPECT_THAT(Calls("Event.Post(3300, 24"), ElementsAre(StartsWith("Event.Post(3300, 24, 0, 31000501")));
}

TEST_F(Cooldowns, WhileDisabledNothingCools) {
    // 0 turns cooldowns off and 1 turns them on again. The cast made in between is not caught up,
    // so the test casts once more.
    client.Call([&] { hub->ResetCooldowns(0); });
    Cast(kSkillId);
    EXPECT_FALSE(Cooling(kSkillId));
    client.Call([&] { hub->ResetCooldowns(1); });
    Cast(kSkillId);
    EXPECT_TRUE(Cooling(kSkillId));
}

TEST_F(Cooldowns, ARecastOfACastTimedSkillMovesItsEndByOneOldDuration) {
    // The 20 tenths of the cast replace the skill's own 50, so the first end lies at 2000 ms.
    client.Get<host::SkillService>().cast_cooldowns[kSkillId] = 20;
    Cast(kSkillId);
    client.Frame(500);
    Cast(kSkillId);
    // The recast at 500 moves the end from 2000 to 4000, not to 2500 as a fresh start would. At
    // 3900 the skill still cools, and at 4050 it is done.
    client.Frame(3400);
    EXPECT_TRUE(Cooling(kSkillId));
    client.Frame(100 + 50);
    EXPECT_FALSE(Cooling(kSkillId));
}

TEST_F(Cooldowns, AGroupChainThatLoopsEndsItsWalk) {
    // Group 20 leads to 21 and 21 back to 20. A walk that waited for a next id of 0 would never
    // return from the cast.
    record_loader.TableAt(kGroupTable).AddRow(GroupRow(20, 21, 0, 10));
    record_loader.TableAt(kGroupTable).AddRow(GroupRow(21, 20, 0, 10));
    Define(Skill(31000401).Set8(229, 20));
    Cast(31000401);
    // One start for each group: the walk stops before it visits group 20 a second time.
    EXPECT_THAT(Calls("Event.Post(3300, 23, 1"), SizeIs(2));
}

class CooldownsWithoutSkills : public Cooldowns {
protected:
    void SetUp() override {
        // This has to come before the base setup, which starts the client.
        client.LeaveOut(keys::kSkillService);
        Cooldowns::SetUp();
    }
};

TEST_F(CooldownsWithoutSkills, APlayerRecordWithASkillsRowEndsBeforeItsCompanions) {
    const auto now = static_cast<int32_t>(client.kernel.UnixTime());
    Bytes body(120'000);
    // The skill's row comes first. Without the skill service it stops the whole record, so neither
    // the group's row after it nor the companion's valid row posts a start.
    body.Set8(111'002, 2).Set32(111'003, kSkillId).Set32(111'007, 30).Set32(111'011, kGroup).Set32(111'015, 30);
    body.Set8(42'611, 1).Set64(42'612, 0x2'0000'0002);
    body.Set32(42'612 + 2902, kGroup).Set32(42'612 + 2906, now + 20);
    client.Deliver(MessageId::kMainPlayer, body);
    EXPECT_THAT(Calls("Event.Post(3300, 23"), IsEmpty());
}

TEST_F(Cooldowns, TheTickCountMayWrapDuringACooldown) {
    // The 32-bit count is 256 ms short of its wrap. The first frame carries it to 744, so elapsed
    // time has to be an unsigned difference, not a comparison of two counts.
    client.kernel.SetTickCount(0xFFFF'FF00);
    Cast(kSkillId);
    client.Frame(1000);
    EXPECT_TRUE(Cooling(kSkillId));
    client.Frame(4000);
    EXPECT_FALSE(Cooling(kSkillId));
}

}  // namespace
}  // namespace orvandel

namespace orvandel {
namespace {

class CooldownDrawing : public Cooldowns {
protected:
    /// The images that a countdown of that many seconds draws, with their frames.
    std::vector<std::string> Countdown(float seconds) {
        client.trace.Clear();
        client.Call([&] { cooldowns->CooldownDigitsDraw(seconds, kCellRect); });
        return DrawnImages();
    }

    /// The images drawn since the trace was cleared, with their frames.
    std::vector<std::string> DrawnImages() {
        std::vector<std::string> drawn;
        for (const std::string& line : Calls("Image.Draw(")) {
            // The name starts at index 12, behind the 11 characters of the prefix and the opening
            // quote. Only the first character of the last argument is kept, which is enough for
            // frames 0 to 9.
            const size_t name_end = line.find('"', 12);
            drawn.push_back(line.substr(12, name_end - 12) + " " + line.substr(line.rfind(", ") + 2, 1));
        }
        return drawn;
    }

    /// What a sweep draws: its number of calls, then each line of the band behind its edge as the tip and the alpha.
    std::string Sweep(float fraction, float step) {
        client.trace.Clear();
        client.Call([&] { cooldowns->CooldownSweepDraw(kCellRect, fraction, step); });
        std::string drawn = std::to_string(client.trace.Lines().size()) + " calls:";
        constexpr std::string_view kFromCentre = "Display.DrawLine(118, 218, ";
        // Filtering by the cell's centre picks out the band's lines. The last argument is a
        // hexadecimal colour whose first two digits are the alpha.
        for (const std::string& line : client.trace.Lines(kFromCentre)) {
            const size_t alpha_at = line.rfind(", ") + 2;
            const std::string tip = line.substr(kFromCentre.size(), alpha_at - 2 - kFromCentre.size());
            drawn += " (" + tip + ") " + line.substr(alpha_at, 2);
        }
        return drawn;
    }
};

TEST_F(CooldownDrawing, RoundsTheSecondsUpAndPicksTheUnit) {
    EXPECT_THAT(Countdown(9.6F), ElementsAre("digits.png 1", "digits.png 0"));
    EXPECT_THAT(Countdown(9.4F), ElementsAre("digits.png 1", "digits.png 0"));
    EXPECT_THAT(Countdown(8.7F), ElementsAre("digits.png 9"));
    // Both 8.7 and 8.3 show a 9, but in the lower half of the second the blinking image is used.
    // 9.4 shows two digits and does not blink.
    EXPECT_THAT(Countdown(8.3F), ElementsAre("blink_digits.png 9"));
    EXPECT_THAT(Countdown(9.0F), ElementsAre("digits.png 9"));
    EXPECT_THAT(Countdown(61), ElementsAre("digits.png 2", "minute.png 0"));
    // A unit is kept up to and including its limit: 3600 s are still 60 minutes, and one second
    // more becomes 2 hours, as the value is rounded up.
    EXPECT_THAT(Countdown(3600), ElementsAre("digits.png 6", "digits.png 0", "minute.png 0"));
    EXPECT_THAT(Countdown(3601), ElementsAre("digits.png 2", "hour.png 0"));
    EXPECT_THAT(Countdown(90'000), ElementsAre("digits.png 2", "day.png 0"));
    EXPECT_THAT(Countdown(0), IsEmpty());
    // A caller's number out of every range shows what the digits can.
    EXPECT_THAT(Countdown(1e20F), ElementsAre("digits.png 2", "digits.png 4", "digits.png 8", "digits.png 5",
                                              "digits.png 6", "day.png 0"));
    EXPECT_THAT(Countdown(std::nanf("")), IsEmpty());
}

TEST_F(CooldownDrawing, TheSweepCoversTheQuartersThatItHasNotReached) {
    client.Call([&] { cooldowns->CooldownSweepDraw(kCellRect, 0, 0); });
    // At the start three quarters are covered whole, and the fourth, at the top right, is clipped
    // to hold the moving edge. Near the end only the clipped one at the top left is left.
    EXPECT_THAT(Calls("Image.DrawFrame(\"quadrant.png\""), SizeIs(3));
    EXPECT_THAT(Calls("Display.PushClip"),
                ElementsAre("Display.PushClip(118, 200, 18, 18)", "Display.PushClip(100, 200, 32, 32)"));
    EXPECT_THAT(Calls("Display.DrawLine"), IsEmpty());
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDraw(kCellRect, 0.99F, 0.5F); });
    EXPECT_THAT(Calls("Image.DrawFrame(\"quadrant.png\""), IsEmpty());
    EXPECT_THAT(Calls("Display.PushClip").at(0), "Display.PushClip(100, 200, 18, 18)");
    EXPECT_THAT(Calls("Display.DrawLine"), Not(IsEmpty()));
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDraw(kCellRect, 0.5F, std::nanf("")); });
    EXPECT_THAT(Calls("Display.DrawLine"), IsEmpty());
}

TEST_F(CooldownDrawing, TheBandOfACellAtTheEndOfTheRangeStaysThere) {
    // The centre is held at the right edge of the range, and the band's lines reach no further.
    client.Call([&] { cooldowns->CooldownSweepDraw({INT32_MAX - 8, INT32_MIN, 36, 36}, 0.27F, 0.2F); });
    const std::vector<std::string> lines = Calls("Display.DrawLine");
    ASSERT_THAT(lines, Not(IsEmpty()));
    constexpr std::string_view kFromCentre = "Display.DrawLine(2147483647, -2147483630, ";
    for (const std::string& line : lines) {
        ASSERT_THAT(line, StartsWith(kFromCentre));
        // A tip that had wrapped would show a negative x.
        EXPECT_NE(line[kFromCentre.size()], '-') << line;
    }
}

TEST_F(CooldownDrawing, TheBandBehindTheSweepsEdgeFadesFromItsEdge) {
    struct Case {
        float fraction;
        float step;
        const char* drawn;
    };
    // Calls other than the band's lines number 12 in the first quarter and one fewer in each later
    // one. At 0.5 the alphas 10, 3a and 64 rise by 42 up to 100 at the edge. At 0.001 the band has
    // one line, as it does not reach back past the start of the turn.
    const Case cases[] = {
        {0, 0.02F, "12 calls:"},
        {0.001F, 0.02F, "13 calls: (118, 179) 57"},
        {0.5F, 0.02F, "13 calls: (119, 257) 10 (118, 257) 3a (118, 257) 64"},
        {0.999F, 0.02F, "11 calls: (117, 179) 1c (118, 179) 46"},
        {1, 0.02F, "11 calls: (117, 179) 10 (118, 179) 3a"},
        {-0.1F, 0.02F, "12 calls:"},
        // Across the points where the circle's table turns a quarter and where it begins again.
        {0.27F, 0.2F,
         "34 calls: (158, 218) 4a (157, 218) 4f (157, 219) 53 (157, 220) 57 (157, 221) 5b (157, 222) 5f (155, 205) 03 "
         "(155, 205) 07 (156, 206) 0c (156, 207) 10 (156, 208) 14 (156, 209) 18 (156, 209) 1c (157, 210) 20 "
         "(157, 211) 25 (157, 212) 29 (157, 213) 2d (157, 213) 31 (157, 214) 35 (157, 215) 3a (157, 216) 3e "
         "(157, 217) 42 (157, 218) 46"},
        {0.55F, 0.2F,
         "34 calls: (124, 257) 03 (123, 257) 07 (123, 257) 0c (122, 257) 10 (121, 257) 14 (120, 257) 18 (119, 257) 1c "
         "(118, 257) 20 (118, 257) 25 (118, 257) 29 (117, 257) 2d (116, 257) 31 (115, 257) 35 (114, 257) 3a "
         "(113, 257) 3e (113, 257) 42 (112, 257) 46 (111, 257) 4a (110, 257) 4f (109, 256) 53 (109, 256) 57 "
         "(108, 256) 5b (107, 256) 5f (106, 256) 64"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sweep(c.fraction, c.step), c.drawn) << c.fraction << " " << c.step;
    }
    // A band wider than the turn reaches every point, in the table's order.
    EXPECT_THAT(Sweep(1, 10), testing::AllOf(StartsWith("309 calls: (158, 218) 51 (157, 218) 51 (157, 219) 51"),
                                             testing::EndsWith("(157, 216) 50 (157, 217) 50 (157, 218) 51")));
    // A caller's fraction that is not a number shows no band.
    Sweep(std::nanf(""), 0.02F);
    // Lines may still be drawn, but with alpha 00 they cannot be seen.
    EXPECT_THAT(Calls("Display.DrawLine"), testing::Each(testing::EndsWith(", 00ffffff)")));
}

TEST_F(CooldownDrawing, AnEndedCooldownFlashes) {
    Cast(kSkillId);
    client.Frame(5000);
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDrawAlt(kCellRect, kSkillId, player.guid); });
    EXPECT_THAT(Calls("Image.DrawFrame(\"finish.ani\""),
                ElementsAre(StartsWith("Image.DrawFrame(\"finish.ani\", 102, 202, 0,")));
    // The flash is over 800 ms after the end.
    client.Frame(800);
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDrawAlt(kCellRect, kSkillId, player.guid); });
    EXPECT_THAT(Calls("Image.DrawFrame"), IsEmpty());
}

TEST_F(CooldownDrawing, ACellAtTheStartOfTheRangeDrawsItsCountdownAndFlashThere) {
    constexpr Rect kCorner{INT32_MIN, INT32_MIN, 0, 0};
    // Everything is drawn up and to the left of the centre, or only a little beyond it: nothing wraps to the far end.
    for (const float seconds : {5.0F, 30.0F, 61.0F, 36'000.0F}) {
        client.trace.Clear();
        client.Call([&] { cooldowns->CooldownDigitsDraw(seconds, kCorner); });
        const std::vector<std::string> drawn = Calls("Image.Draw(");
        ASSERT_THAT(drawn, Not(IsEmpty())) << seconds;
        for (const std::string& line : drawn) {
            const size_t x_at = line.find("\", ") + 3;
            const size_t y_at = line.find(", ", x_at) + 2;
            // The number is read up to the comma after it. A wrapped coordinate would be close to
            // +2'147'483'647 and fail the bound.
            EXPECT_LT(std::stoll(line.substr(x_at)), -2'000'000'000) << line;
            EXPECT_LT(std::stoll(line.substr(y_at)), -2'000'000'000) << line;
        }
    }
    Cast(kSkillId);
    client.Frame(5000);
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDrawAlt(kCorner, kSkillId, player.guid); });
    EXPECT_THAT(Calls("Image.DrawFrame(\"finish.ani\""),
                ElementsAre(StartsWith("Image.DrawFrame(\"finish.ani\", -2147483648, -2147483648, 0,")));
}

TEST_F(CooldownDrawing, AGroupThatEndsAtMidnightShowsOnlyItsCoverAndCountdown) {
    // 30 s left of a back-dated 40 s.
    ReceivePlayerRows({{kMidnightGroup, 300}});
    client.trace.Clear();
    client.Call([&] { cooldowns->CooldownSweepDrawAlt(kCellRect, kMidnightSkill, player.guid); });
    EXPECT_THAT(Calls("Image.DrawFrame(\"quadrant.png\""), IsEmpty());
    EXPECT_THAT(Calls("Image.DrawFrame(\"sweep.png\""), IsEmpty());
    EXPECT_THAT(DrawnImages(), ElementsAre("digits.png 3", "digits.png 0"));
}

TEST_F(CooldownDrawing, AnEndedGroupFlashesOnEverySkillOfItsChain) {
    constexpr int32_t kSameGroup = 31000202;
    Define(Skill(kSameGroup).Set8(229, kGroup));
    Cast(kGroupedSkill);
    client.Frame(3000);
    // The second skill was never cast and flashes through the shared group; the third has no group
    // and stays dark.
    for (const auto& [skill_id, flashes] : {std::pair{kGroupedSkill, true}, {kSameGroup, true}, {kSkillId, false}}) {
        client.trace.Clear();
        client.Call([&] { cooldowns->CooldownSweepDrawAlt(kCellRect, skill_id, player.guid); });
        EXPECT_THAT(Calls("Image.DrawFrame(\"finish.ani\""), SizeIs(flashes ? 1 : 0)) << skill_id;
    }
}

}  // namespace
}  // namespace orvandel
