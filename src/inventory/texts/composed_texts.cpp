/*
 * Looks up record texts, skill names and item source texts, and replaces parts of strings for the
 * hub. Results that are not written to a caller's buffer may point into members of the object, one
 * per kind of text. Such a pointer holds until the next call of the same kind, so callers must
 * copy what they keep.
 */
#include "inventory/texts/composed_texts.h"

#include <utility>

#include "framework/hidden_text.h"
#include "framework/text.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/services.h"
#include "inventory/texts/item_names.h"
#include "items/item_texts.h"
#include "sdk/records/definitions.h"
#include "sdk/records/instance.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kSkillTable{3};
constexpr TableId kSourceTable{39};
constexpr int32_t kRecordKeySize = 1;

constexpr HiddenText kUnknownRecordText = "未知"_hidden;
constexpr HiddenText kSuitSuffix = "(套)"_hidden;

}  // namespace

const char* ComposedTexts::RecordText(int32_t id) {
    const ByteView row = tables_.record_texts.FindRow(id, kRecordKeySize);
    // The row starts with its one-byte key and the text follows. The result points into the table
    // if the text is terminated there, else to the kept copy.
    return row ? TerminatedField(row, row.Text(kRecordKeySize), record_text_) : kUnknownRecordText.c_str();
}

char* ComposedTexts::WriteSkillName(char* buffer, int32_t size, int32_t id) const {
    const NamedRow row(id > 0 ? FindTableRow(services_.resources, kSkillTable, id) : ByteView());
    // A name that does not fit with its terminator is dropped whole: 20 bytes in a buffer of 20
    // give an empty text. The comparison stays correct for a negative size, which a plain cast
    // would turn into a huge one.
    CopyText(buffer, size, std::cmp_less(row.Name().size(), size) ? row.Name() : "");
    return buffer;
}

const char* ComposedTexts::SourceText(int32_t item_id, int32_t mark, int32_t source_key, bool suffix) {
    std::string text;
    if (source_key != 0) text = NamedRow(FindTableRow(services_.resources, kSourceTable, source_key)).Name();
    text += TextOrEmpty(items::FindItemSourceText(mark));
    text += names_.Name(item_id);
    if (suffix) text += kSuitSuffix.View();
    CopyText(source_text_, text);
    return source_text_.data();
}

const char* ComposedTexts::SourceTextOf(ByteView instance_record) {
    const ItemInstanceRecord record(instance_record);
    if (record.GetLayout() != ItemInstanceRecord::Layout::kEquipment) return nullptr;
    const EquipData data = record.Equip();
    return SourceText(record.ItemId(), data.QualityLevel(), data.SkillId(), data.SuitId() > 0);
}

const char* ComposedTexts::Replace(const char* text, const char* needle, const char* replacement) {
    const std::string_view from = TextOrEmpty(needle);
    const std::string_view to = TextOrEmpty(replacement);
    // With nothing to do, the caller's own pointer comes back, not a copy. An empty replacement
    // counts as nothing to do, so this cannot delete text.
    if (TextOrEmpty(text).empty() || from.empty() || to.empty()) return text;

    // Apart from the kept result, into which the arguments may point.
    std::string result = text;
    // The search goes on behind the inserted text. Replacing "a" by "aa" in "a-a" thus gives
    // "aa-aa" and ends, although the replacement contains the needle.
    for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + to.size())) {
        result.replace(at, from.size(), to);
    }
    replaced_ = std::move(result);
    return replaced_.c_str();
}

}  // namespace orvandel::inventory
