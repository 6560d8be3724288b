/*
 * Plays the server's part for awards and for the link reminder. Builders lay out reply bodies byte
 * by byte, a test delivers them under their message id and then checks the UI calls, the drawn
 * text or the bytes sent back. Declining by index and answering in bulk work on the list delivered
 * last, so a delivery has to come first.
 */
#include "host/services/drawing.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

// The name starts at 9 and the values at 81, so a name has 72 bytes before it meets them.
Bytes Award(int64_t id, int kind, std::string_view name, int32_t value0 = 0, int32_t value1 = 0) {
    Bytes record(299);
    record.Set64(0, static_cast<uint64_t>(id)).Set8(8, kind).SetText(9, name).Set32(81, value0).Set32(85, value1);
    return record;
}

// The first 16 bits are the result, 0 for success. The number of awards takes one byte, so a list
// can announce at most 255.
Bytes AwardList(std::initializer_list<Bytes> awards, int flag = 0) {
    Bytes body;
    body.Put16(0).Put8(flag).Put8(0).Put8(static_cast<int64_t>(awards.size()));
    for (const Bytes& award : awards) body.PutBytes(award);
    return body;
}

/// The link reply's body: its header, and the entries of 276 bytes, each {kind, …, offset, length, value area}.
Bytes LinkReply(std::initializer_list<std::pair<int32_t, int64_t>> entries) {
    Bytes body(12);
    body.Put32(0).Put8(0).Put8(5).Put8(static_cast<int64_t>(entries.size()));
    for (const auto& [kind, value] : entries) {
        Bytes entry(276);
        // The value area starts at 20 and the offset counts from there, so the eight-byte value
        // lies at 20 + 4 = 24.
        entry.Set32(0, kind).Set32(12, 4).Set32(16, 8).Set64(24, static_cast<uint64_t>(value));
        body.PutBytes(entry);
    }
    return body;
}

class Awards : public Coordinator {
protected:
    std::vector<host::SentMessage> Answers() const { return SentWithId(106); }
};

TEST_F(Awards, ShowsTheFirstAwardOrOpensTheGiftDrawing) {
    Begin();
    client.Deliver(106, AwardList({Award(12345, 1, "Sword", 7, 9), Award(2, 3, "Cup")}, 2));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnUpdateAward(\"12345\", 9)"));
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(22802, 0)"));

    client.trace.Clear();
    // The first record decides: the same kind 3 award stood second before and opened nothing.
    client.Deliver(106, AwardList({Award(2, 3, "Cup"), Award(3, 0, "Ring")}));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnOpenGiftDrawing(2)"));

    // A failure keeps the list; an empty list clears it quietly.
    client.trace.Clear();
    client.Deliver(106, Bytes().Put16(5).Put8(0).Put8(0).Put8(0));
    EXPECT_THAT(Calls("RemindSystem.ShowMessage"), ElementsAre("RemindSystem.ShowMessage(5, 0)"));
    // Indices count from 0, so 1 picks award 3 from the list delivered before the failure, which
    // shows that the list survived.
    Lua("lua_Sys_DeclineAward(1)");
    ASSERT_THAT(Answers(), SizeIs(1));
    EXPECT_THAT(Answers()[0], StartsWithBytes("02 0300000000000000 02"));
    client.Deliver(106, AwardList({}));
    EXPECT_THAT(Calls("UI."), IsEmpty());
    Lua("lua_Sys_DeclineAward(0) lua_Sys_DeclineAward(-1)");
    EXPECT_THAT(Answers(), SizeIs(1));
}

TEST_F(Awards, AnswersAnAwardByItsValues) {
    Begin();
    const struct {
        const char* arguments;
        const char* code;
    } cases[] = {{"'12345', 0, 0", "02"}, {"'12345', 0, 7", "01"}, {"'12345', 1, 0", "00"}};
    for (const auto& c : cases) {
        net.sent.clear();
        Lua(std::string("lua_Sys_AnswerAward(") + c.arguments + ")");
        ASSERT_THAT(Answers(), SizeIs(1)) << c.arguments;
        // The id is passed as text; 12345 is 0x3039 and goes out little-endian as 39 30 and six
        // zero bytes.
        EXPECT_THAT(Answers()[0], StartsWithBytes(std::string("02 3930000000000000 ") + c.code)) << c.arguments;
    }
    // net.sent still holds the last case. Its two values lie at 82 and 86, one past their places
    // in an award record, because a leading byte precedes the id.
    EXPECT_EQ(ByteView(Answers()[0]).I32(82), 1);
    EXPECT_EQ(ByteView(Answers()[0]).I32(86), 0);
}

TEST_F(Awards, AnswersAllAwardsOfTheBulkKindsAndAsksForTheList) {
    Begin();
    client.Deliver(106, AwardList({Award(1, 1, "a"), Award(2, 2, "b"), Award(3, 5, "c"), Award(4, 6, "d")}));
    Lua("lua_Sys_AnswerAllAwards()");
    // Of the kinds 1, 2, 5 and 6 just 2 and 5 are answered, and the byte after the id equals the
    // kind.
    ASSERT_THAT(Answers(), SizeIs(2));
    EXPECT_THAT(Answers()[0], StartsWithBytes("02 0200000000000000 02"));
    EXPECT_THAT(Answers()[1], StartsWithBytes("02 0300000000000000 05"));

    client.Get<host::NpcSystem>().current_npc_id = 0x4321;
    Lua("lua_Sys_RequestAwards2() lua_Sys_RequestAwards0() lua_Sys_RequestAwards1()");
    ASSERT_THAT(SentWithId(31), SizeIs(3));
    // Messages follow the order of the calls, 2, 0, 1, and the last byte tells them apart.
    EXPECT_THAT(SentWithId(31)[0], StartsWithBytes("64 21430000 6a 01 02"));
    EXPECT_THAT(SentWithId(31)[1], StartsWithBytes("64 21430000 6a 01 00"));
    EXPECT_THAT(SentWithId(31)[2], StartsWithBytes("64 21430000 6a 01 01"));
}

TEST_F(Awards, ShortensALongNameInItsCell) {
    Begin();
    client.Deliver(106, AwardList({Award(1, 1, "abcdefghijklmnopqrstuvwxy"), Award(2, 3, "short")}));
    ui.Draw({.rect = {100, 200, 60, 20}, .cell = {ContainerId{1232}, 0}});
    ui.Draw({.rect = {100, 200, 60, 20}, .cell = {ContainerId{1232}, 1}});
    ui.Draw({.rect = {100, 200, 60, 20}, .cell = {ContainerId{1232}, 2}});
    // The 25 letters are cut to 16 and three dots. The text starts 2 right of and 3 above the
    // cell's corner and is 10 narrower: 100, 200, 60 becomes 102, 197, 50. Index 2 is past both
    // awards and draws an empty text.
    EXPECT_THAT(Calls("Display.DrawText"), ElementsAre(HasSubstr("(102, 197, 50, 20, \"abcdefghijklmnop...\""),
                                                       HasSubstr("\"short\""), HasSubstr("\"\"")));
}

TEST_F(Awards, RemindsOfTheLinkAWeekAfterTheLastClick) {
    Begin();
    const int64_t now = client.Get<host::Sync>().GetTime(false).seconds;
    const auto link_lit = [&] {
        // Clearing first makes the answer depend on this one frame; what value the button gets is
        // not checked.
        client.trace.Clear();
        client.Frame(16);
        return !Calls("Control.SetValue(\"UI.gameui.mapbar.sketchmap.buttonLink\"").empty();
    };
    player.attributes[ActorAttribute::kLevel] = 39;
    client.Deliver(44, LinkReply({{1, now - 8 * 86400}}));
    EXPECT_FALSE(link_lit());
    player.attributes[ActorAttribute::kLevel] = 40;
    client.Deliver(44, LinkReply({{1, now - 6 * 86400}}));
    EXPECT_FALSE(link_lit());
    // The entry of kind 1 holds the last click, and the newer time under kind 2 is passed over.
    // The button is set once for a reply, so the next frame leaves it alone.
    client.Deliver(44, LinkReply({{2, now}, {1, now - 8 * 86400}}));
    EXPECT_TRUE(link_lit());
    EXPECT_FALSE(link_lit());
    // Without an entry no click is on record, which counts as due.
    client.Deliver(44, LinkReply({}));
    EXPECT_TRUE(link_lit());

    Lua("lua_Sys_AnswerAward('-1', -1, -1)");
    Lua("HaveClickedLink()");
    ASSERT_THAT(SentWithId(44), SizeIs(1));
    EXPECT_THAT(SentWithId(44)[0], StartsWithBytes("02 01 01000000 0000000000000000 00000000 08000000"));
    // The length 8 stands at 18 and the click's time follows at 18 + 4 = 22. It equals now as long
    // as Sync still gives the second read at the start.
    EXPECT_EQ(ByteView(SentWithId(44)[0]).I32(18), 8);
    EXPECT_EQ(ByteView(SentWithId(44)[0]).I64(22), now);
}

}  // namespace
}  // namespace orvandel
