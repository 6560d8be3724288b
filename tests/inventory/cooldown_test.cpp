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
    return Bytes(13).Set32(0, id).Set32(4, next).Set8(8, kind).Set32(9, tenths);
}

class Cooldowns : public ItemTest {
protected:
    void SetUp() override {
        Define(Skill(kSkillId).Set32(225, 50));
        Define(Skill(kGroupedSkill).Set8(229, kGroup));
        Define(Skill(kMidnightSkill).Set8(229, kMidnightGroup));
        record_loader.TableAt(kGroupTable).AddRow(GroupRow(kGroup, 0, 0, 30));
        record_loader.TableAt(kGroupTable).AddRow(GroupRow(kMidnightGroup, 0, 2));
        Start();
        cooldowns = hub->GetCoolDownMgr();
        client.trace.Clear();
    }

    void Cast(int32_t skill_id, int32_t serial = 1) {
        Bytes notice(96);
        notice.Set32(0, serial).Set32(4, host::ActorMgr::kPlayerId).Set32(12, skill_id);
        client.Send(events::kSkillCast, notice.View().data());
    }

    bool Cooling(int32_t id, float* fraction = nullptr, float* step = nullptr) {
        return client.Call([&] { return cooldowns->CooldownQuery(id, player.guid, fraction, step); });
    }

    /// A main player record that holds only the player's own cooldown rows.
    void ReceivePlayerRows(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
        Bytes body(120'000);
        body.Set8(111'002, static_cast<int>(rows.size()));
        size_t at = 111'003;
        for (const auto& [id, tenths] : rows) {
            body.Set32(at, id).Set32(at + 4, tenths);
            at += 8;
        }
        client.Deliver(MessageId::kMainPlayer, body);
    }

    ICoolDownMgr2* cooldowns = nullptr;
};

TEST_F(Cooldowns, ACastStartsTheSkillsCooldownUntilItsEnd) {
    Cast(kSkillId);
    EXPECT_THAT(Calls("Event.Post(3300, 23"), ElementsAre("Event.Post(3300, 23, 0, 31000101, 1, -2147483647)"));
    float fraction = -1;
    float step = 0;
    client.Frame(1000);
    EXPECT_TRUE(Cooling(kSkillId, &fraction, &step));
    EXPECT_FLOAT_EQ(fraction, 0.2F);
    EXPECT_FLOAT_EQ(step, 628.3185F / 5000);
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
    client.Frame(1500);
    EXPECT_TRUE(Cooling(kGroupedSkill, &fraction));
    EXPECT_FLOAT_EQ(fraction, 0.5F);
}

TEST_F(Cooldowns, ARowThatOutlastsTheSkillStartsInTheFutureAndEndsAtTheNextUpdate) {
    ReceivePlayerRows({{kSkillId, 80}});
    EXPECT_THAT(Calls("Event.Post(3300, 23"), SizeIs(1));
    client.trace.Clear();
    client.Frame(0);
    EXPECT_THAT(Calls("Event.Post(3300, 24"), SizeIs(1));
}

TEST_F(Cooldowns, AMidnightGroupIsBackDatedTenSeconds) {
    ReceivePlayerRows({{kMidnightGroup, 300}});
    float fraction = -1;
    EXPECT_TRUE(Cooling(kMidnightSkill, &fraction));
    EXPECT_FLOAT_EQ(fraction, 10'000.0F / 40'000);
}

TEST_F(Cooldowns, Message15WithNothingLeftEndsTheCooldownWithoutAnEvent) {
    Cast(kSkillId);
    client.trace.Clear();
    Bytes body(10'260);
    body.Set8(0, 59).Set8(1, 1).Set32(2, kSkillId).Set32(6, 0);
    client.Deliver(MessageId{15}, body);
    EXPECT_FALSE(Cooling(kSkillId));
    EXPECT_THAT(Calls("Event.Post(3300, 24"), IsEmpty());
}

TEST_F(Cooldowns, WhileDisabledNothingCools) {
    client.Call([&] { hub->ResetCooldowns(0); });
    Cast(kSkillId);
    EXPECT_FALSE(Cooling(kSkillId));
    client.Call([&] { hub->ResetCooldowns(1); });
    Cast(kSkillId);
    EXPECT_TRUE(Cooling(kSkillId));
}

TEST_F(Cooldowns, ARecastOfACastTimedSkillMovesItsEndByOneOldDuration) {
    client.Get<host::SkillService>().cast_cooldowns[kSkillId] = 20;
    Cast(kSkillId);
    client.Frame(500);
    Cast(kSkillId);
    client.Frame(3400);
    EXPECT_TRUE(Cooling(kSkillId));
    client.Frame(100 + 50);
    EXPECT_FALSE(Cooling(kSkillId));
}

TEST_F(Cooldowns, AGroupChainThatLoopsEndsItsWalk) {
    record_loader.TableAt(kGroupTable).AddRow(GroupRow(20, 21, 0, 10));
    record_loader.TableAt(kGroupTable).AddRow(GroupRow(21, 20, 0, 10));
    Define(Skill(31000401).Set8(229, 20));
    Cast(31000401);
    EXPECT_THAT(Calls("Event.Post(3300, 23, 1"), SizeIs(2));
}

TEST_F(Cooldowns, TheTickCountMayWrapDuringACooldown) {
    client.kernel.SetTickCount(0xFFFF'FF00);
    Cast(kSkillId);
    client.Frame(1000);
    EXPECT_TRUE(Cooling(kSkillId));
    client.Frame(4000);
    EXPECT_FALSE(Cooling(kSkillId));
}

}  // namespace
}  // namespace orvandel
