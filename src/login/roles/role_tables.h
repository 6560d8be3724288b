#pragma once

#include <optional>
#include <string_view>

#include "framework/tables.h"
#include "login/manager/services.h"
#include "sdk/records/role.h"

namespace orvandel::login {

inline constexpr int kProfessionCount = 3;

constexpr bool IsProfession(int profession) {
    return profession >= 1 && profession <= kProfessionCount;
}

constexpr bool IsGender(int gender) {
    return gender == 1 || gender == 2;
}

/// How a worn item looks on each kind of character.
class ItemModelRow {
public:
    explicit ItemModelRow(ByteView bytes) : bytes_(bytes) {}

    /// Such a piece is shown only on a character that has earned it.
    bool IsRestricted() const { return bytes_.U8(49) == 18; }
    /// 0 for a missing row, -1 for what is no profession.
    int32_t ModelNumber(int gender, int profession) const;

private:
    ByteView bytes_;
};

/// Whose appearances are meant.
struct Build {
    int gender = 0;
    int profession = 0;
};

/// `kOffered` leaves out the appearances that a new character may not take.
enum class Appearances { kAll, kOffered };

/// The data tables that describe characters. A missing table is an empty one.
class RoleTables {
public:
    explicit RoleTables(const Services& services) : services_(services) {}

    void Load(IRecordLoader* loader);

    ProfessionRecord FindProfessionRecord(int profession, int level) const;
    ByteView FindItemModel(int item_id) const;

    int CountAppearances(Build build) const;
    /// A marker and then the appearance's number. `choice` counts from 1.
    std::optional<std::string_view> GetAppearanceText(Appearances among, Build build, int choice) const;
    /// 0 when there is no such choice.
    int32_t GetAppearanceNumber(Appearances among, Build build, int choice) const;
    /// Counts from 0; -1 for an unknown number.
    int FindAppearanceIndex(Build build, int32_t number) const;

private:
    const Services& services_;
    LoadedTable professions_;
    LoadedTable item_models_;
    /// Only kept loaded, for the client's model builder.
    LoadedTable model_parts_;
    LoadedTable appearances_;
};

const char* ProfessionName(int profession);
/// The class of model that an equipment type has, or -1.
int MapProfessionClass(int type, int variant);
int MapProfessionByCode(int type, int code);

}  // namespace orvandel::login
