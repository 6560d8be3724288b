#include "host/services/drawing.h"
#include "tests/game/coordinator_fixture.h"

namespace orvandel {
namespace {

/// A question block: id 0x11/0x22, serial 7, 2 picture changes left, 3 tries of which 1 is used.
Bytes Question(int limit_s, int type) {
    Bytes body(28735);
    body.Set32(0, 0).Set8(4, 1).Set32(5, 0x11).Set32(9, 0x22).Set8(13, 7).Set8(14, 2).Set8(15, 3).Set8(16, 1);
    body.Set16(17, limit_s).Set16(19, type);
    return body;
}

Bytes TextQuestion(int limit_s, int answers) {
    Bytes body = Question(limit_s, 1);
    body.SetText(21, "2+2?").Set16(4121, answers);
    for (int i = 0; i < answers && 4125 + i * 4102 < 28735; ++i) body.SetText(4125 + i * 4102, std::to_string(i + 3));
    return body;
}

Bytes PictureQuestion(int32_t length) {
    return Question(60, 2).Set32(21, length);
}

class VerificationQuestion : public Coordinator {
protected:
    std::vector<host::SentMessage> Answers() const { return SentWithId(111); }
    /// The time left as the panel shows it, or nothing once the question has been answered.
    std::vector<std::string> TimeShown() {
        client.trace.Clear();
        ui.DrawWindow(DrawKind::kQuestionTimeLeft, ui.Control("UI.auth.time"));
        return Calls("Display.DrawText");
    }
    /// Whether the panel draws a picture.
    bool ShowsPicture() {
        client.trace.Clear();
        ui.DrawWindow(DrawKind::kQuestion, ui.Control("UI.auth.picture"));
        return !Calls("Image.Draw").empty();
    }
    host::Display& display = client.Get<host::Display>();
};

TEST_F(VerificationQuestion, ShowsATextQuestionAndSendsTheChosenAnswer) {
    Begin();
    client.Deliver(111, TextQuestion(30, 4));
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnAuthPicLeftChance(2)", "UI.OnOpenCheatingAuthDlg(1, 7, 2, 3, 1)"));
    EXPECT_EQ(Lua("local n, t = LuaGetQuestionAnswers() return n, t[1], t[4]"), "4, \"3\", \"6\"");
    EXPECT_EQ(Lua("local before = LuaGetQuestionState() LuaSetQuestionState(5) return before, LuaGetQuestionState()"),
              "1, 5");

    Lua("LuaChooseAnswer(4, true)");
    EXPECT_THAT(Answers(), IsEmpty());
    Lua("LuaChooseAnswer(2, false)");
    EXPECT_THAT(Answers(), IsEmpty());
    Lua("LuaChooseAnswer(2, true)");
    ASSERT_THAT(Answers(), SizeIs(1));
    EXPECT_THAT(Answers()[0], StartsWithBytes("01 07 11000000 22000000 0000 02000000"));
}

TEST_F(VerificationQuestion, TakesATypedAnswerOfExactlyFourCharacters) {
    Begin();
    client.Deliver(111, TextQuestion(30, 0));
    EXPECT_EQ(Lua("local n, t = LuaGetQuestionAnswers() return n, t[1], t[4]"), "0, \"A\", \"D\"");
    Lua("AnswerCheatingAuth2(nil)");
    EXPECT_THAT(TimeShown(), ElementsAre(HasSubstr("\"00:30\"")));
    for (const char* wrong : {"abc", "abcde"}) {
        client.Deliver(111, TextQuestion(30, 0));
        Lua(std::string("AnswerCheatingAuth2('") + wrong + "')");
        EXPECT_THAT(TimeShown(), IsEmpty());
    }
    EXPECT_THAT(Answers(), IsEmpty());
    Lua("AnswerCheatingAuth2('wxyz')");
    ASSERT_THAT(Answers(), SizeIs(1));
    EXPECT_THAT(Answers()[0], StartsWithBytes("01 07 11000000 22000000 0100 7778797a00"));
}

TEST_F(VerificationQuestion, OffersAtMostSixAnswers) {
    Begin();
    client.Deliver(111, TextQuestion(30, 90));
    EXPECT_EQ(Lua("local n, t = LuaGetQuestionAnswers() return n, t[6], t[7]"), "6, \"8\", nil");
}

TEST_F(VerificationQuestion, ClosesOnceWhenTheTimeRunsOut) {
    Begin();
    client.Deliver(111, TextQuestion(30, 4));
    client.Frame(29999);
    client.trace.Clear();
    client.Frame(1);
    EXPECT_THAT(Calls("UI.OnOpenCheatingAuthDlg"), IsEmpty());
    client.Frame(16);
    client.Frame(16);
    EXPECT_THAT(Calls("UI.OnOpenCheatingAuthDlg"), ElementsAre("UI.OnOpenCheatingAuthDlg(0, 0, 0, 0, 0)"));
}

TEST_F(VerificationQuestion, ShowsAQuestionAgainWhileItsPanelIsClosed) {
    Begin();
    client.Deliver(111, TextQuestion(30, 4));
    ui.shown_pages = {UiPage::kVerificationQuestion};
    client.trace.Clear();
    client.Frame(16);
    EXPECT_THAT(Calls("UI."), IsEmpty());
    ui.shown_pages = {};
    client.Frame(16);
    EXPECT_THAT(Calls("UI."), ElementsAre("UI.OnAuthPicLeftChance(2)", "UI.OnOpenCheatingAuthDlg(1, 7, 2, 3, 1)"));
}

TEST_F(VerificationQuestion, MakesAPictureOnlyFromALengthThatFits) {
    Begin();
    for (const int32_t length : {0, -1, 28711}) {
        client.Deliver(111, PictureQuestion(length));
        EXPECT_FALSE(ShowsPicture()) << length;
    }
    client.trace.Clear();
    client.Deliver(111, PictureQuestion(28710));
    EXPECT_THAT(Calls("Display.DecodeImage"), ElementsAre("Display.DecodeImage(28710, true)"));
    EXPECT_TRUE(ShowsPicture());

    // A new picture replaces the old one, even when no change is left.
    const int live_images = display.live_images;
    Bytes change(6 + 28716);
    change.Set8(4, 2).Set8(5, 0).Set16(6, 2).Set32(8, 100);
    client.Deliver(111, change);
    EXPECT_EQ(display.live_images, live_images);
    EXPECT_THAT(Calls("UI.OnOpenCheatingAuthDlg"), Contains("UI.OnOpenCheatingAuthDlg(1, 7, 2, 3, 0)"));
    Lua("LuaRequestNewPicture()");
    EXPECT_THAT(Answers(), IsEmpty());
}

TEST_F(VerificationQuestion, TakesNoQuestionOrPictureThatIsCutShort) {
    Begin();
    const std::vector<std::string> no_question = TimeShown();
    const Bytes question = TextQuestion(30, 4);
    for (const size_t size : {28734, 21}) {
        client.trace.Clear();
        client.Deliver(111, Bytes().PutBytes(ByteView(question).Sub(0, size)));
        EXPECT_THAT(Calls(""), IsEmpty()) << size;
        EXPECT_EQ(TimeShown(), no_question) << size;
    }
    client.Deliver(111, question);
    EXPECT_THAT(TimeShown(), ElementsAre(HasSubstr("\"00:30\"")));

    Bytes change(6 + 28716 - 1);
    change.Set8(4, 2).Set16(6, 2).Set32(8, 100);
    client.trace.Clear();
    client.Deliver(111, change);
    EXPECT_THAT(Calls(""), IsEmpty()) << "a new picture cut short";
    EXPECT_FALSE(ShowsPicture()) << "the text question stays";
}

TEST_F(VerificationQuestion, KnowsWhenTheTimeForQuestionsIsUp) {
    Begin();
    client.Frame(2399999);
    EXPECT_EQ(Lua("return LuaIsQuestionTimeUp()"), "0");
    client.Frame(1);
    EXPECT_EQ(Lua("return LuaIsQuestionTimeUp()"), "1");
    client.Deliver(111, Bytes().Put32(24034));
    EXPECT_THAT(Calls("Event.Send(3500, 124"), SizeIs(1));
}

TEST_F(VerificationQuestion, RunsOutAfterAFrameOfAnyLength) {
    Begin();
    client.Deliver(111, TextQuestion(30, 4));
    client.Frame(16);
    client.trace.Clear();
    client.Frame(INT32_MAX);
    EXPECT_THAT(Calls("UI.OnOpenCheatingAuthDlg"), ElementsAre("UI.OnOpenCheatingAuthDlg(0, 0, 0, 0, 0)"));
    EXPECT_EQ(Lua("return LuaIsQuestionTimeUp()"), "1");
    client.Frame(INT32_MAX);
    EXPECT_EQ(Lua("return LuaIsQuestionTimeUp()"), "1") << "the time for questions stays up";
}

}  // namespace
}  // namespace orvandel
