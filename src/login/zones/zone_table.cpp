/*
 * Turns the zone list of a UI script into rows and keeps the index of the current one. `Build`
 * empties the table, loads the script's global, has `ZoneOf` check each element and passes the
 * good ones to `Append`. The index starts at 0, so the first row is current until another is
 * selected. Reads by index go through `RowAt`, which answers with a shared empty row when the
 * index does not fit.
 */
#include "login/zones/zone_table.h"

#include <algorithm>
#include <optional>

#include "framework/format.h"
#include "framework/log.h"
#include "framework/numbers.h"
#include "login/screen.h"
#include "support/variant/variant.h"

namespace orvandel::login {
namespace {

constexpr char kZoneGlobal[] = "ZoneList";
constexpr std::string_view kKeyField = "key";
constexpr std::string_view kLabelField = "name";
constexpr std::string_view kNumberField = "zone";
constexpr std::string_view kListField = "list";
constexpr HiddenText kLoadFailed = "读取线路列表失败"_hidden;

constexpr size_t kMaxEndpoint = 127;
constexpr size_t kMaxName = 31;

void Cut(std::string& text, size_t max_bytes) {
    text.resize(CutText(text, max_bytes).size());
}

// A field of the wrong type counts as missing, so callers need to test for null only.
const support::CVar* FieldOf(const support::CVar& zone, std::string_view name, support::VarType type) {
    const support::CVar* field = zone.Find(name);
    return field && field->GetType() == type ? field : nullptr;
}

/// A zone of the script's list; nothing for one that lacks a field.
std::optional<ZoneEntry> ZoneOf(const support::CVar& zone) {
    if (zone.GetType() != support::VAR_TABLE) return std::nullopt;
    const support::CVar* key = FieldOf(zone, kKeyField, support::VAR_STRING);
    const support::CVar* label = FieldOf(zone, kLabelField, support::VAR_STRING);
    const support::CVar* number = FieldOf(zone, kNumberField, support::VAR_FLOAT);
    const support::CVar* list = FieldOf(zone, kListField, support::VAR_ARRAY);
    if (!key || !label || !number || !list || list->GetCount() == 0) return std::nullopt;
    // Only the first element of the list is used, as the endpoint; the count was checked above, so
    // it exists.
    const support::CVar* endpoint = list->GetAt(0);
    if (endpoint->GetType() != support::VAR_STRING) return std::nullopt;

    ZoneEntry row{.endpoint = endpoint->GetString(),
                  .label = label->GetString(),
                  .key = key->GetString(),
                  .number = number->GetInt()};
    // The key must be cut before the combined key is made from it, or the two would differ for a
    // key over 31 bytes. Key "a" and number 3 give "a;3".
    Cut(row.key, kMaxName);
    row.combined_key = Format("%s;%d"_hidden, row.key, row.number);
    return row;
}

}  // namespace

// The old rows are gone even when there is no script table or loading fails.
void ZoneTable::Build(const char* script, IScriptTable* scripts) {
    Clear();
    if (!scripts) return;
    support::CVarArray zones(kZoneGlobal);
    if (!support::LoadVarFromScript(zones, script, scripts)) {
        WriteLog("%s", kLoadFailed.c_str());
        return;
    }
    for (const auto& zone : zones.Elements()) {
        // Skipped zones leave no gap: if the second of three is malformed, the third gets index 1.
        if (std::optional<ZoneEntry> row = ZoneOf(*zone)) Append(std::move(*row));
    }
}

void ZoneTable::Clear() {
    rows_.clear();
    current_ = 0;
}

void ZoneTable::Append(ZoneEntry row) {
    Cut(row.endpoint, kMaxEndpoint);
    Cut(row.label, kMaxName);
    Cut(row.key, kMaxName);
    // Growing the vector may move the rows, so pointers from `FindRow` and references to rows do
    // not outlast an `Append`.
    rows_.push_back(std::move(row));
}

const ZoneEntry* ZoneTable::FindRow(std::string_view key, int32_t number) const {
    // Key and number must both match, since numbers count only within a group. Of duplicates, the
    // first is found.
    const auto row =
        std::ranges::find_if(rows_, [&](const ZoneEntry& zone) { return zone.key == key && zone.number == number; });
    return row == rows_.end() ? nullptr : &*row;
}

void ZoneTable::SetCurrent(int index) {
    if (IsIndexOf(index, rows_)) current_ = index;
}

void ZoneTable::SelectZone(std::string_view key, int32_t number) {
    if (number == 0 || number == kAnyZone) return;
    if (const ZoneEntry* row = FindRow(key, number)) {
        // The rows lie side by side in the vector, so the distance from its start is the index.
        current_ = static_cast<int>(row - rows_.data());
    } else {
        ShowPlainBox(ui_, "找不到角色所在的线路"_hidden);
    }
}

bool ZoneTable::HasCurRow() const {
    return IsIndexOf(current_, rows_);
}

const std::string& ZoneTable::GetCurKeyText() {
    // Kept in a member so that the reference handed out outlives this call.
    key_text_ = HasCurRow() ? Format("%s;%s"_hidden, GetCurKey(), GetCurLabel()) : "";
    return key_text_;
}

const ZoneEntry& ZoneTable::RowAt(int index) const {
    static const ZoneEntry kEmpty;
    return IsIndexOf(index, rows_) ? rows_[static_cast<size_t>(index)] : kEmpty;
}

}  // namespace orvandel::login
