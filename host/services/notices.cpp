/*
 * Records the texts and notices that modules show, and answers their queries from state held in
 * public fields. Three ways of showing a text pass through `Show`, which keeps the question, so
 * that a later `Answer` can reply to the last one by callback or by event. The relation, instance
 * record and head decoration queries read fields of `InfoSystem`, and `NoteNewItem` fills one of
 * those itself.
 */
#include "host/services/notices.h"

#include "host/client.h"
#include "host/script_value.h"
#include "sdk/ids/events.h"

namespace orvandel::host {

void RemindSystem::Answer(bool yes) {
    // Copied, because the callback may show another text, which overwrites `last_` while this
    // question is still in use.
    const Question question = last_;
    if (question.callback) {
        // The callback takes the place of the event, and gets both cells.
        client_.Call([&] { question.callback(yes, question.source, question.target); });
    } else {
        // The event carries the source cell alone. For a text shown without cells, that is a
        // default cell.
        client_.Send(events::kMessageBoxAnswer, question.text, yes, question.source.container, question.source.slot);
    }
}

void RemindSystem::ShowMessage(TextId text, int32_t flags) {
    Record("ShowMessage", text, flags);
    // Resets the cells and the callback too, so that a later `Answer` cannot reach the callback of
    // an earlier question.
    last_ = {text};
}

void RemindSystem::ShowText(RemindMode mode, TextId text, const char* format, ...) {
    va_list values;
    va_start(values, format);
    Show("ShowText", mode, {text}, format, values);
    va_end(values);
}

void RemindSystem::Ask(RemindMode mode, TextId text, Cell cell, const char* format, ...) {
    va_list values;
    va_start(values, format);
    Show("Ask", mode, {text, cell}, format, values);
    va_end(values);
}

void RemindSystem::AskWithCallback(RemindMode mode, TextId text, AnswerCallback callback, Cell source, Cell target,
                                   const char* format, ...) {
    va_list values;
    va_start(values, format);
    // The braces follow the field order of `Question`, which puts the callback last, unlike the
    // parameters here.
    Show("AskWithCallback", mode, {text, source, target, callback}, format, values);
    va_end(values);
}

void RemindSystem::Show(std::string_view operation, RemindMode mode, const Question& question, const char* format,
                        va_list values) {
    last_ = question;
    // Reads the caller's `va_list`, which can be walked only once; the caller still ends it.
    const std::string arguments = DescribeArguments(TakeArguments(format, values));
    // A text without values is recorded with the mode and the text alone, not with an empty third
    // argument.
    arguments.empty() ? Record(operation, mode, question.text)
                      : Record(operation, mode, question.text, Verbatim{arguments});
}

void RemindSystem::ShowFloatingValue(int32_t kind, int32_t amount, Point position, IActor* /*actor*/) {
    Record("ShowFloatingValue", kind, amount, position);
}

void InfoSystem::ShowConfirm(const char* text, const char* first_choice, const char* second_choice, int32_t dialog_id) {
    Record("ShowConfirm", text, first_choice, second_choice, dialog_id);
}

void InfoSystem::AddSystemText(ChatChannel channel, const char* text, int32_t amount) {
    Record("AddSystemText", channel, text, amount);
}

int32_t InfoSystem::QueryRelation(const char* guild, int32_t mode, bool* settled) {
    Record("QueryRelation", guild, mode);
    // A mode that has no entry gets one here, so it answers 0 and is not settled. The guild is
    // recorded but does not affect the answer.
    const auto [answer, final] = relations[mode];
    if (settled) *settled = final;
    return answer;
}

void InfoSystem::NoteNewItem(ByteView instance_record) {
    const uint64_t guid = instance_record.U64(0);
    Record("NoteNewItem", guid);
    // The bytes are copied, so the caller's buffer may go away. Noting the same guid again
    // replaces the earlier bytes.
    instance_records[guid].assign(instance_record.begin(), instance_record.end());
}

ByteView InfoSystem::FindInstanceRecord(uint64_t guid) {
    const auto found = instance_records.find(guid);
    // The view points into the stored vector, so it holds until that guid is noted again or
    // removed. An unknown guid gives an empty view.
    return found == instance_records.end() ? ByteView() : ByteView(found->second.data(), found->second.size());
}

const HeadDecorationState* InfoSystem::GetHeadDecorationState(bool own) {
    const std::optional<HeadDecorationState>& state = own ? own_head_decoration : viewed_head_decoration;
    // Points into the optional itself: null while it is unset, and later changes to the state show
    // through the pointer.
    return state ? &*state : nullptr;
}

}  // namespace orvandel::host
