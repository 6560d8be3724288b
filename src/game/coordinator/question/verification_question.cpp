/*
 * Shows the player a question sent by the server, as text or as a picture, and sends back the
 * answer. OnQuestionMessage stores the message in block_, and Current decodes that block afresh
 * whenever a part is needed, so block_ is the one source for drawing, showing and answering. Tick
 * runs the countdown, closes the panel when it ends and reopens it if it vanished early. The
 * script functions deliver the answer and then give up the time left.
 */
#include "game/coordinator/question/verification_question.h"

#include <algorithm>
#include <cstring>

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/sending.h"
#include "framework/ui.h"
#include "sdk/client/coffer2.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/script_host.h"
#include "sdk/client/script_table.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::game {
namespace {

constexpr MessageId kQuestionMessage{111};

constexpr int32_t kAsking = 0;
constexpr int32_t kTimeOver = 24034;
constexpr uint8_t kNewQuestion = 1;
constexpr uint8_t kNewPicture = 2;
constexpr int32_t kTextContent = 1;
constexpr int32_t kPictureContent = 2;

constexpr int32_t kResendAfterMs = 12000;
// Forty minutes, counted over all ticks and not per question.
constexpr int32_t kTotalLimitMs = 2400000;
constexpr size_t kTypedAnswerLength = 4;
constexpr size_t kMaxAnswers = 6;

// Where the parts of a question lie in its block.
constexpr size_t kTypeAt = 19;
/// Where a new picture's message holds what replaces the block from its content type on.
constexpr size_t kPictureChangeAt = 6;
// The picture's length and the question's text start at the same byte; the type at kTypeAt tells
// which of them the block holds.
constexpr size_t kPictureLengthAt = 21;
constexpr size_t kPictureAt = 25;
constexpr size_t kTextAt = 21;
constexpr size_t kAnswerCountAt = 4121;
constexpr size_t kAnswersAt = 4125;
// Answer i starts at 4125 + i * 4102, so the third one, i = 2, lies at 12329.
constexpr size_t kAnswerSize = 4102;
constexpr size_t kMaxPictureSize = CCheatingAuth::kBlockSize - kPictureAt;

constexpr HiddenText kTimeFormat = "%02d:%02d"_hidden;
constexpr HiddenText kDefaultAnswers[] = {"A"_hidden, "B"_hidden, "C"_hidden, "D"_hidden};

// Backs a script function that has to exist but does nothing and returns no values.
int Nothing() {
    return 0;
}

}  // namespace

/// The parts of the question block that the panel shows.
struct CCheatingAuth::Question {
    // The two ids and the serial are sent back with an answer, which ties it to this question.
    uint32_t id_first;
    uint32_t id_second;
    uint8_t serial;
    uint8_t picture_changes_left;
    uint8_t tries_total;
    uint8_t tries_used;
    uint16_t limit_s;
    uint16_t type;
    // Picture and text are views into block_, so a Question must not be kept across a message that
    // rewrites the block.
    ByteView picture;
    std::string_view text;
    int answer_count;
};

template <auto kHandler>
int CCheatingAuth::Entry(lua_State* state) {
    // The handlers differ in form: some take the call, some take nothing and one is a free
    // function. handlers::Call accepts them all, and without an instance the script gets no
    // result.
    CCheatingAuth* question = Instance();
    LuaCall call(state);
    return question ? AtBoundary([&] { return handlers::Call<kHandler>(*question, call); }) : 0;
}

CCheatingAuth::CCheatingAuth() = default;

void CCheatingAuth::RegisterLua(int32_t module_id) const {
    static constexpr LuaFunctionEntry kFunctions[] = {
        {"LuaGetQuestionAnswers"_hidden, Entry<&CCheatingAuth::Answers>},
        {"LuaChooseAnswer"_hidden, Entry<&CCheatingAuth::ChooseAnswer>},
        {"AnswerCheatingAuth2"_hidden, Entry<&CCheatingAuth::TypeAnswer>},
        {"LuaGetQuestionState"_hidden, Entry<&CCheatingAuth::GetState>},
        {"LuaSetQuestionState"_hidden, Entry<&CCheatingAuth::SetState>},
        {"LuaRequestNewPicture"_hidden, Entry<&CCheatingAuth::RequestPicture>},
        {"LuaQuestionNop"_hidden, Entry<&Nothing>},
        {"LuaIsQuestionTimeUp"_hidden, Entry<&CCheatingAuth::IsTimeUp>},
    };
    RegisterLuaFunctions(services_.script_host, module_id, kFunctions);
}

CCheatingAuth::Question CCheatingAuth::Current() const {
    const ByteView block(block_.data(), block_.size());
    const int32_t picture_length = block.I32(kPictureLengthAt);
    // A length below 1 or beyond the block's end leaves the picture empty, and MakePicture then
    // creates none. For a text question these bytes are text, so the result means nothing there.
    const bool picture_fits = picture_length >= 1 && static_cast<size_t>(picture_length) <= kMaxPictureSize;
    return {.id_first = block.U32(5),
            .id_second = block.U32(9),
            .serial = block.U8(13),
            .picture_changes_left = block.U8(14),
            .tries_total = block.U8(15),
            .tries_used = block.U8(16),
            .limit_s = block.U16(17),
            .type = block.U16(kTypeAt),
            .picture = picture_fits ? block.Sub(kPictureAt, static_cast<size_t>(picture_length)) : ByteView(),
            .text = block.Text(kTextAt, kAnswerCountAt - kTextAt),
            .answer_count = std::clamp<int>(block.I16(kAnswerCountAt), 0, kMaxAnswers)};
}

// Returns true only for kTimeOver; a question that was taken in gives false, just like a message
// that was ignored.
bool CCheatingAuth::OnQuestionMessage(ByteView body) {
    const int32_t result = body.I32(0);
    if (result == kTimeOver) return true;
    if (result != kAsking) return false;
    const uint8_t kind = body.U8(4);
    // A question comes as its whole block, and a new picture with all that replaces the block's rest: one cut short
    // asks nothing.
    if (kind == kNewQuestion && !body.Holds(0, kBlockSize)) return false;
    if (kind == kNewPicture && !body.Holds(kPictureChangeAt, kBlockSize - kTypeAt)) return false;
    if (kind == kNewQuestion) {
        block_.fill(0);
        const ByteView copied = body.Sub(0, kBlockSize);
        std::copy(copied.begin(), copied.end(), block_.begin());
        const Question question = Current();
        // The limit is a 16-bit number of seconds, so the product is at most 65535000 and fits. A
        // limit of 0 leaves counting_ false, and Tick then neither closes the panel nor reopens
        // it.
        time_left_ms_ = question.limit_s * 1000;
        counting_ = time_left_ms_ > 0;
        resend_countdown_ms_ = kResendAfterMs;
        content_type_ = question.type;
        if (content_type_ == kPictureContent) MakePicture(true);
        if (content_type_ == kTextContent) question_text_ = question.text;
        dialog_state_ = 1;
        Show(true);
    } else if (kind == kNewPicture) {
        // Only byte 14 and the bytes from 19 on are replaced. The ids, serial, tries and limit
        // stay, and the countdown runs on. Message byte 6 lands on block byte 19, so the new
        // picture's length comes from message byte 8.
        block_[14] = body.U8(5);
        const ByteView rest = body.Sub(kPictureChangeAt, kBlockSize - kTypeAt);
        std::fill(block_.begin() + kTypeAt, block_.end(), 0);
        std::copy(rest.begin(), rest.end(), block_.begin() + kTypeAt);
        MakePicture(true);
        Show(false);
    }
    return false;
}

void CCheatingAuth::MakePicture(bool is_static) {
    const ByteView bytes = Current().picture;
    // Dropped before the checks, so that a question without a usable picture does not go on
    // showing the previous one.
    picture_.reset();
    if (bytes.empty() || !services_.display) return;
    const auto size = static_cast<int32_t>(bytes.size());
    picture_.reset(is_static ? CreateStaticIImageByData(services_.display, bytes.data(), size)
                             : CreateIImageByData(services_.display, bytes.data(), size, 0, 0));
}

// Hands the script the tries left, for example 3 in total less 1 used, which is 2. The last
// argument is 1 for a new or reopened question and 0 when only the picture changed.
void CCheatingAuth::Show(bool fresh) {
    if (!services_.script_host) return;
    const Ui ui{.script_host = services_.script_host};
    const Question question = Current();
    ui.Call(UiCallback::kOnAuthPicLeftChance, "%d", int32_t{question.picture_changes_left});
    ui.Call(UiCallback::kOnOpenCheatingAuthDlg, "%d, %d, %d, %d, %d", 1, int32_t{question.serial},
            question.tries_total - question.tries_used, int32_t{question.tries_total}, fresh ? 1 : 0);
}

void CCheatingAuth::ClosePanel() {
    // Cleared before the early return, so that a time left of exactly 0 does not close the panel
    // again on every later tick.
    counting_ = false;
    if (!services_.script_host) return;
    const Ui ui{.script_host = services_.script_host};
    ui.Call(UiCallback::kOnOpenCheatingAuthDlg, "%d, %d, %d, %d, %d", 0, 0, 0, 0, 0);
}

// With 30 ms left, a tick of 40 gives -10 and closes the panel at once, while a tick of 30 gives 0
// and the next tick closes it through counting_. The saturating sums keep long ticks from wrapping
// the counters round.
void CCheatingAuth::Tick(int32_t elapsed_ms) {
    if (total_ms_ < kTotalLimitMs) total_ms_ = SaturatingSum(total_ms_, elapsed_ms);
    if (time_left_ms_ > 0) {
        time_left_ms_ = SaturatingSum(time_left_ms_, -int64_t{elapsed_ms});
        if (time_left_ms_ < 0) {
            ClosePanel();
            return;
        }
    } else if (time_left_ms_ == 0 && counting_) {
        // The countdown ended on the dot in the frame before.
        ClosePanel();
        return;
    }
    if (resend_countdown_ms_ > 0) resend_countdown_ms_ = SaturatingSum(resend_countdown_ms_, -int64_t{elapsed_ms});
    if (time_left_ms_ > 0 && services_.script_host &&
        !services_.script_host->IsPageShown(UiPage::kVerificationQuestion)) {
        // The panel was closed by other means while the question still waits.
        if (content_type_ == kPictureContent) MakePicture(false);
        if (content_type_ == kTextContent) question_text_ = Current().text;
        Show(true);
    }
}

void CCheatingAuth::DrawQuestion(const Rect& rect) {
    IResourceModule* display = services_.display;
    if (!display) return;
    if (content_type_ == kPictureContent && picture_) {
        // The clip cuts off what is larger than the rectangle, as the picture is drawn from its
        // corner without scaling. Each push and begin needs its matching end, in reverse order.
        display->PushClip(rect);
        picture_->GetWidth();
        picture_->GetHeight();
        display->BeginImage(rect.Origin());
        picture_->Draw(rect.Origin());
        display->EndImage();
        display->PopClip();
    } else if (content_type_ == kTextContent && !question_text_.empty()) {
        display->BeginText(1);
        display->DrawText(rect, question_text_.c_str(),
                          {.size = 12, .color = colors::kWhite, .align = TextAlign::kCenter});
        display->EndText();
    }
}

void CCheatingAuth::DrawTimeLeft(const Rect& rect) const {
    if (time_left_ms_ < 0 || !services_.display) return;
    // 125000 ms shows as 02:05. Minutes are not limited to two digits, so the longest limit, 65535
    // seconds, starts at 1092:15.
    const std::string text = Format(kTimeFormat.View(), time_left_ms_ / 60000, (time_left_ms_ / 1000) % 60);
    // Moves the text box down to the middle, less half the text size of 12: a height of 40 shifts
    // it by 14.
    const Point at = rect.Origin() + Point{0, rect.height / 2 - 6};
    services_.display->DrawText({at.x, at.y, rect.width, rect.height}, text.c_str(),
                                {.size = 12, .color = colors::kRed, .align = TextAlign::kCenter});
}

void CCheatingAuth::SendChosenAnswer(int32_t index) {
    const Question question = Current();
    // The index counts from 0, while the array that Answers fills starts at 1: its entry 3 is
    // index 2.
    if (index < 0 || index >= question.answer_count) return;
    SendToServer(services_.sender, kQuestionMessage, [&](ByteWriter& body) {
        body.Put8(1).Put8(question.serial).Put32(question.id_first).Put32(question.id_second).Put16(0).Put32(index);
    });
}

void CCheatingAuth::SendTypedAnswer(const char* text) {
    // Counts bytes, not characters, and needs a real string; TypeAnswer checks for text before it
    // calls.
    if (std::strlen(text) != kTypedAnswerLength) return;
    const Question question = Current();
    SendToServer(services_.sender, kQuestionMessage, [&](ByteWriter& body) {
        // Laid out like a chosen answer up to the 16-bit field, where 1 marks typed text and 0 an
        // index.
        body.Put8(1).Put8(question.serial).Put32(question.id_first).Put32(question.id_second).Put16(1).PutText(8, text);
    });
}

void CCheatingAuth::SendPictureRequest() {
    const Question question = Current();
    // The count is not lowered here; it changes when a message brings a new value.
    if (question.picture_changes_left == 0) return;
    SendToServer(services_.sender, kQuestionMessage, [&](ByteWriter& body) { body.Put8(2).Put8(question.serial); });
}

int CCheatingAuth::Answers(LuaCall& call) {
    IScriptTable* table = services_.script_table;
    if (!table) return call.Return(0, nullptr);
    const Question question = Current();
    call.Push(question.answer_count);
    call.PushNewTable();
    const ByteView block(block_.data(), block_.size());
    for (int i = 0; i < question.answer_count; ++i) {
        // The copy gives the text the terminating zero that c_str() needs, which a view into the
        // block does not promise.
        const std::string answer(block.Text(kAnswersAt + static_cast<size_t>(i) * kAnswerSize, kAnswerSize));
        table->SetArrayText(call.State(), i + 1, answer.c_str());
    }
    // The script then gets a count of 0 together with four default texts, so it cannot take the
    // array's length from the count.
    if (question.answer_count == 0) {
        for (int i = 0; i < 4; ++i) table->SetArrayText(call.State(), i + 1, kDefaultAnswers[i].c_str());
    }
    return 2;
}

int CCheatingAuth::ChooseAnswer(LuaCall& call) {
    if (call.Bool(2)) SendChosenAnswer(call.Int(1));
    // Happens even if nothing was sent, be it that argument 2 was false or the index out of range.
    time_left_ms_ = kNoTimeLeft;
    return 0;
}

int CCheatingAuth::TypeAnswer(LuaCall& call) {
    if (!call.IsText(1)) return 0;
    SendTypedAnswer(call.Text(1));
    time_left_ms_ = kNoTimeLeft;
    return 0;
}

int CCheatingAuth::SetState(LuaCall& call) {
    dialog_state_ = call.Int(1);
    return 0;
}

int CCheatingAuth::RequestPicture() {
    SendPictureRequest();
    return 0;
}

int CCheatingAuth::IsTimeUp(LuaCall& call) const {
    return call.Return(total_ms_ >= kTotalLimitMs ? 1 : 0);
}

}  // namespace orvandel::game
