#include "login/zones/zone_table.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/numbers.h"
#include "login/screen.h"

namespace orvandel::login {
namespace {

constexpr size_t kMaxEndpoint = 127;
constexpr size_t kMaxName = 31;

void Cut(std::string& text, size_t max_bytes) {
    text.resize(CutText(text, max_bytes).size());
}

}  // namespace

void ZoneTable::Clear() {
    rows_.clear();
    current_ = 0;
}

void ZoneTable::Append(ZoneEntry row) {
    Cut(row.endpoint, kMaxEndpoint);
    Cut(row.label, kMaxName);
    Cut(row.key, kMaxName);
    rows_.push_back(std::move(row));
}

const ZoneEntry* ZoneTable::FindRow(std::string_view key, int32_t number) const {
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
        current_ = static_cast<int>(row - rows_.data());
    } else {
        ShowPlainBox(ui_, "找不到角色所在的线路"_hidden);
    }
}

bool ZoneTable::HasCurRow() const {
    return IsIndexOf(current_, rows_);
}

const std::string& ZoneTable::GetCurKeyText() {
    key_text_ = HasCurRow() ? Format("%s;%s"_hidden, GetCurKey(), GetCurLabel()) : "";
    return key_text_;
}

const ZoneEntry& ZoneTable::RowAt(int index) const {
    static const ZoneEntry kEmpty;
    return IsIndexOf(index, rows_) ? rows_[static_cast<size_t>(index)] : kEmpty;
}

}  // namespace orvandel::login
