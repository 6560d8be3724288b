/*
 * Loads four data tables and answers questions about characters from them: the record of a
 * profession at a level, the model of an item, and the appearances of a build. The appearance
 * methods share AppearanceTexts, which filters the rows in table order, so a choice is a position
 * in that filtered list and not a row number. Load must run before the lookups can find anything.
 * The free functions at the end translate profession numbers and equipment types without a table.
 */
#include "login/roles/role_tables.h"

#include <vector>

#include "framework/hidden_text.h"
#include "framework/log.h"
#include "login/fields.h"

namespace orvandel::login {
namespace {

constexpr char kChannel[] = "MirewoodLog";
constexpr int kLevelsPerProfession = 150;

class AppearanceRow {
public:
    explicit AppearanceRow(ByteView bytes) : bytes_(bytes) {}

    bool Suits(Build build) const {
        // Profession 0 in a row suits every profession; the gender has to match in either case.
        const int profession = bytes_.U8(32);
        return bytes_.U8(33) == build.gender && (profession == 0 || profession == build.profession);
    }
    bool IsRestricted() const { return bytes_.U8(38) != 0; }
    std::string_view Text() const { return bytes_.Text(47); }

private:
    ByteView bytes_;
};

// The texts are views into the rows, so they hold only as long as the table stays loaded.
std::vector<std::string_view> AppearanceTexts(const Table& table, Appearances among, Build build) {
    std::vector<std::string_view> texts;
    for (int32_t index = 0; index < table.GetRowCount(); ++index) {
        const AppearanceRow row(table.GetRow(index));
        if (row.Suits(build) && (among == Appearances::kAll || !row.IsRestricted())) texts.push_back(row.Text());
    }
    return texts;
}

int32_t NumberBehindMarker(std::string_view text) {
    // The marker is one byte, so "x1203" gives 1203. On an empty text substr(1) would throw.
    return text.empty() ? 0 : LeadingNumber(text.substr(1));
}

int VariantOfCode(int code) {
    if (code < 1001 || code > 9999) return 0;
    if (code <= 4000) return 1;
    return code <= 7000 ? 2 : 3;
}

}  // namespace

int32_t ItemModelRow::ModelNumber(int gender, int profession) const {
    constexpr size_t kTextSize = 32;
    if (!bytes_) return 0;
    if (!IsProfession(profession)) return -1;
    // Three columns for gender 1 come first, then three for the other: gender 2 with profession 3
    // gives column 5, whose text starts at 55 + 5 * 32 = 215.
    const int column = (gender == 1 ? 0 : kProfessionCount) + profession - 1;
    return LeadingNumber(bytes_.Text(55 + static_cast<size_t>(column) * kTextSize, kTextSize));
}

void RoleTables::Load(IRecordLoader* loader) {
    professions_ = LoadedTable(loader, "resbin\\vorn\\drav_profession.bin"_hidden);
    item_models_ = LoadedTable(loader, "resbin\\vorn\\drav_item_model.bin"_hidden);
    model_parts_ = LoadedTable(loader, "resbin\\vorn\\drav_model_part.bin"_hidden);
    appearances_ = LoadedTable(loader, "resbin\\vorn\\drav_appearance.bin"_hidden);
}

ProfessionRecord RoleTables::FindProfessionRecord(int profession, int level) const {
    if (IChannelLog* log = services_.kernel ? services_.kernel->GetChannelLog() : nullptr) {
        if (!IsProfession(profession)) log->Write(kChannel, "nProf=%d", profession);
        if (!professions_) log->Write(kChannel, "%s", "职业表格找不到"_hidden.c_str());
    }
    if (!IsProfession(profession)) return {};

    // One row per profession, with its 150 level records behind the first byte. They are searched
    // by their level, not taken by position.
    const ByteView row = professions_.GetRow(profession - 1);
    for (const auto record : row.Entries<ProfessionRecord>(1, kLevelsPerProfession, kLevelsPerProfession)) {
        if (record.Level() == level) return record;
    }
    return {};
}

ByteView RoleTables::FindItemModel(int item_id) const {
    return item_models_.FindRow(item_id);
}

int RoleTables::CountAppearances(Build build) const {
    return static_cast<int>(AppearanceTexts(appearances_, Appearances::kOffered, build).size());
}

std::optional<std::string_view> RoleTables::GetAppearanceText(Appearances among, Build build, int choice) const {
    const std::vector<std::string_view> texts = AppearanceTexts(appearances_, among, build);
    // Widened first, so that the smallest int less 1 does not overflow; choice 0 becomes -1 and
    // finds nothing.
    const int64_t index = int64_t{choice} - 1;
    return IsIndexOf(index, texts) ? std::optional(texts[static_cast<size_t>(index)]) : std::nullopt;
}

int32_t RoleTables::GetAppearanceNumber(Appearances among, Build build, int choice) const {
    return NumberBehindMarker(GetAppearanceText(among, build, choice).value_or(""));
}

int RoleTables::FindAppearanceIndex(Build build, int32_t number) const {
    SoftAssert(services_.kernel, static_cast<bool>(appearances_), {kManagerSource, 2770});
    int index = 0;
    for (const std::string_view text : AppearanceTexts(appearances_, Appearances::kAll, build)) {
        // A row with an empty text is passed over without raising the count.
        if (text.empty()) continue;
        if (NumberBehindMarker(text) == number) return index;
        ++index;
    }
    return -1;
}

// Also knows 0 and the pet numbers 9, 91 and 92, which IsProfession rejects.
const char* ProfessionName(int profession) {
    switch (profession) {
        case 0: return "通用"_hidden;
        case 1: return "战士"_hidden;
        case 2: return "法师"_hidden;
        case 3: return "术士"_hidden;
        case 9: return "宠物"_hidden;
        case 91: return "物理宠物"_hidden;
        case 92: return "法术宠物"_hidden;
        default: return "未知"_hidden;
    }
}

int MapProfessionClass(int type, int variant) {
    switch (type) {
        case 0:
        case 15: return variant == 3 ? 5 : 6;
        case 1: return variant == 3 ? 6 : 5;
        case 2: return 1;
        case 3:
        case 11: return 0;
        case 6:
        case 16: return 4;
        case 7: return 2;
        default: return -1;
    }
}

// Type 1 with code 7500 has variant 3 and so class 6; with code 500, outside 1001 to 9999, it has
// variant 0 and class 5.
int MapProfessionByCode(int type, int code) {
    return MapProfessionClass(type, VariantOfCode(code));
}

}  // namespace orvandel::login
