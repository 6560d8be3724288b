/*
 * Drives the reputation system with server packets and checks the values it keeps, the texts it
 * builds and the calls it makes on its partners. The fixture gives it a table with one row, for
 * kGuild, so other indices stand for reputations without a row. A test delivers packets through
 * Change(), then reads the result from the interface or from the recorded calls. The trace is
 * shared by all partners, so the order of the expected calls is checked across them.
 */
#include "host/services/data_tables.h"
#include "sdk/modules/reputation_system.h"
#include "tests/kit/game_test.h"

namespace orvandel {
namespace {

constexpr int kGuild = 7;

/// A reputation whose levels begin at 0, 100, 300, 600 and 1000, and whose scale ends at 1500.
Bytes ReputationRow(int32_t index) {
    // The size follows from the layout: six level entries of 36 bytes from offset 1368 on, 1368 +
    // 6 * 36 = 1584. An entry is a 32-bit threshold followed by its name.
    Bytes row(1584);
    // The 77 at offset 1320 is what GetRowValueByKey() returns for this row.
    row.Set32(0, index).SetText(4, "商会").Set32(1320, 77);
    const char* const names[] = {"陌生", "友善", "尊敬", "崇敬", "崇拜", "传说"};
    const int32_t thresholds[] = {0, 100, 300, 600, 1000, 1500};
    for (int level = 0; level < 6; ++level) {
        row.Set32(1368 + 36 * level, thresholds[level]).SetText(1372 + 36 * level, names[level]);
    }
    return row;
}

/// Message 15 of the kind that changes a reputation.
Bytes ReputationChange(int32_t index, int32_t value) {
    // The value is the new total and not a difference: 50 followed by 700 leaves 700.
    return Bytes().Put8(20).Put16(index).Put32(value);
}

class Reputation : public GameTest {
protected:
    void SetUp() override {
        client.Get<host::RecordLoader>().TableAt("ResBin\\Vorn\\drav_reputation.bin").AddRow(ReputationRow(kGuild));
        client.Load("CreateReputationSystem");
        client.Start();
        reputation = client.Find(keys::kReputationSystem);
        // Drops the calls made while starting, because tests compare the whole trace through
        // Calls("").
        client.trace.Clear();
    }

    void Change(int32_t index, int32_t value) { client.Deliver(MessageId::kActor, ReputationChange(index, value)); }

    IReputationSystem* reputation = nullptr;
};

// Starts the system a second time with eight partners left out, and expects eight log lines in a
// fixed order. The numbers are part of the logged text, so they have to match exactly.
TEST_F(Reputation, ReportsEachMissingPartnerOnALineOfItsOwn) {
    client.LeaveOut(keys::kActorMgr);
    client.LeaveOut(keys::kEffectPlacement);
    client.LeaveOut(keys::kEffectMgr);
    client.LeaveOut(keys::kScriptHost);
    client.LeaveOut(keys::kInfoSystem);
    client.LeaveOut(keys::kResourceModule);
    client.LeaveOut(keys::kRemindSystem);
    client.LeaveOut(keys::kRecordLoader);
    client.Start();
    std::vector<std::string> lines;
    for (const int line : {113, 116, 119, 122, 124, 127, 130, 133}) {
        lines.push_back(
            "ChannelLog.Write(\"MirewoodLog\", \"Assert File:ReputationSystem Line:" + std::to_string(line) + "\")");
    }
    EXPECT_THAT(TakeCalls("ChannelLog."), testing::ElementsAreArray(lines));
}

// The first change shows 50 - 0 = 50 and stays below the threshold of 100, so no level is
// announced. The second shows 700 - 50 = 650 and passes 100, 300 and 600, yet only the name for
// 600 appears, once, with one effect and one further event.
TEST_F(Reputation, AnnouncesAChangeAndTheHighestLevelReached) {
    Change(kGuild, 50);
    Change(kGuild, 700);
    EXPECT_EQ(reputation->GetValue(kGuild), 700);
    EXPECT_THAT(Calls(""),
                ElementsAre("Event.Post(4600, 3, 7, 50)", "RemindSystem.ShowText(0, 22400, 50, \"商会\")",
                            "Event.Post(4600, 3, 7, 700, 50)", "RemindSystem.ShowText(0, 22400, 650, \"商会\")",
                            "RemindSystem.ShowText(0, 22401, \"商会\", \"崇敬\")",
                            "EffectMgr.CreateEffect(\"TX60_31170.eff\", -1, 100)",
                            "Cohort.EntityMgr.PlaceEffect(\"TX60_31170.eff\", 3)", "Event.Post(4600, 2, 7, 700)"));
}

// An unchanged value still posts its event but shows no text. The fall from 300 to 50 shows -250
// and says nothing of the level, although 50 lies two levels lower.
TEST_F(Reputation, ASameValueOrAFallShowsNoLevel) {
    Change(kGuild, 300);
    client.trace.Clear();
    Change(kGuild, 300);
    Change(kGuild, 50);
    EXPECT_THAT(Calls(""), ElementsAre("Event.Post(4600, 3, 7, 300, 300)", "Event.Post(4600, 3, 7, 50, 300)",
                                       "RemindSystem.ShowText(0, 22400, -250, \"商会\")"));
}

// In turn: an index past the end, a negative index, another message type, a packet that stops
// before its value, and a well-formed change with a non-zero number at offset 10251. Each leaves
// the values and the trace untouched.
TEST_F(Reputation, IgnoresWhatIsNotAChangeOfItsOwn) {
    client.Deliver(MessageId::kActor, ReputationChange(100, 5));
    client.Deliver(MessageId::kActor, ReputationChange(-1, 5));
    client.Deliver(MessageId::kActor, Bytes().Put8(21).Put16(kGuild).Put32(5));
    client.Deliver(MessageId::kActor, Bytes().Put8(20).Put16(kGuild));
    client.Deliver(MessageId::kActor, ReputationChange(kGuild, 5).Set16(10251, 1));
    EXPECT_THAT(Calls(""), IsEmpty());
    EXPECT_EQ(reputation->GetValue(kGuild), 0);
    EXPECT_EQ(reputation->GetValue(100), 0);
    EXPECT_EQ(reputation->GetValue(-1), 0);
}

// The number in brackets is the distance from the start of the level, as in 450 - 300 = 150, and
// is dropped when it is 0. From 1500 on the value counts as 1500, so 90000 also gives 1500 - 1000
// = 500 in the fifth level, and the sixth name does not appear.
TEST_F(Reputation, NamesTheLevelOfAValue) {
    struct Case {
        int32_t value;
        std::string text;
    };
    const Case cases[] = {{40, "陌生(40)"}, {0, "陌生"},         {100, "友善"},       {450, "尊敬(150)"},
                          {1000, "崇拜"},   {1499, "崇拜(499)"}, {1500, "崇拜(500)"}, {90000, "崇拜(500)"}};
    for (const Case& c : cases) EXPECT_EQ(Utf8(reputation->GetLevelText(kGuild, c.value)), c.text) << c.value;
    EXPECT_EQ(Utf8(reputation->GetLevelText(0, 40)), "") << "the first reputation has no levels";
    EXPECT_EQ(Utf8(reputation->GetLevelText(kGuild + 1, 40)), "");
}

// Uses the plain GameTest because the loader has to be left out before the system first starts.
TEST_F(GameTest, ReputationWithoutItsTableHasNoRows) {
    client.LeaveOut(keys::kRecordLoader);
    client.Load("CreateReputationSystem");
    client.Start();
    IReputationSystem* reputation = client.Find(keys::kReputationSystem);
    ASSERT_NE(reputation, nullptr);
    std::vector<ByteView> rows;
    EXPECT_EQ(reputation->CollectRows(rows), -1);
    EXPECT_THAT(rows, IsEmpty());
    EXPECT_EQ(reputation->GetRowValueByKey(kGuild), -1);
    EXPECT_FALSE(reputation->FindRow(kGuild));
}

TEST_F(Reputation, GivesItsRowsAndValues) {
    EXPECT_EQ(reputation->GetRowValueByKey(kGuild), 77);
    EXPECT_EQ(reputation->GetRowValueByKey(3), -1);
    std::vector<ByteView> rows(1);
    // The result is 0 although a row was added, so it must not be read as a row count. Without a
    // table it is -1.
    EXPECT_EQ(reputation->CollectRows(rows), 0) << "one row appended";
    ASSERT_THAT(rows, SizeIs(2)) << "after what the caller had";
    EXPECT_EQ(rows[1].I32(0), kGuild);
    EXPECT_EQ(reputation->FindRow(kGuild).I32(1320), 77);
    EXPECT_FALSE(reputation->FindRow(3));

    // SetValues() takes the whole array at once. Index 99 is valid here, while a packet for index
    // 100 is ignored.
    ReputationValues values{};
    values[99] = 12;
    reputation->SetValues(values);
    EXPECT_EQ(reputation->GetValue(99), 12);
    EXPECT_EQ((*reputation->GetValues())[99], 12);
}

}  // namespace
}  // namespace orvandel
