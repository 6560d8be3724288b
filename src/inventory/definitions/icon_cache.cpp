/*
 * Turns a picture type and an integer into a loaded image and remembers the result, even when it
 * is null. ByRowKey goes through PathByRowKey, where PictureNumber reads the picture's number from
 * a table row or takes the key itself; ByNumber has the number already and formats the path
 * directly. Both end in Load. They keep separate maps because the same type and integer can mean a
 * row in one and a picture in the other.
 */
#include "inventory/definitions/icon_cache.h"

#include <array>
#include <optional>

#include "framework/format.h"
#include "inventory/definitions/item_definitions.h"
#include "inventory/hub/services.h"
#include "sdk/records/definitions.h"

namespace orvandel::inventory {
namespace {

/// Where a type finds the number of its picture.
enum class NumberSource { kMonsterRow, kNpcRow, kPetRow, kKey, kNone };

struct IconType {
    NumberSource source;
    HiddenText path;
};

constexpr HiddenText kHeadPath = "res\\icon\\head\\%d.gsa"_hidden;
constexpr HiddenText kSmallHeadPath = "res\\icon\\head_small\\%d.gsa"_hidden;
// The position, counted from 1, of the kNpcRow entry in kIconTypes. ByNumber pairs it with
// kHeadPath without consulting that table, so the two must change together.
constexpr int32_t kNpcHeadType = 6;

/// From type 1 on.
constexpr std::array<IconType, 14> kIconTypes = {{
    {NumberSource::kMonsterRow, kHeadPath},
    {NumberSource::kPetRow, "res\\icon\\pet\\%d.gsa"_hidden},
    {NumberSource::kPetRow, kSmallHeadPath},
    {NumberSource::kPetRow, kHeadPath},
    {NumberSource::kMonsterRow, "res\\icon\\portrait\\%d.gsa"_hidden},
    {NumberSource::kNpcRow, kHeadPath},
    {NumberSource::kKey, kHeadPath},
    {NumberSource::kKey, kHeadPath},
    {NumberSource::kKey, kSmallHeadPath},
    {NumberSource::kKey, "res\\icon\\role\\%d.gsa"_hidden},
    {NumberSource::kKey, "res\\icon\\status\\%d.gsa"_hidden},
    {NumberSource::kKey, "res\\icon\\badge\\%d.gsa"_hidden},
    {NumberSource::kKey, "res\\icon\\title\\%d.gsa"_hidden},
    {NumberSource::kNone, ""_hidden},
}};

constexpr size_t kMonsterPictureOffset = 8;
constexpr size_t kNpcPictureOffset = 5;

// A missing row gives no number, which differs from a row that holds 0: the latter still leads to
// a path.
std::optional<int32_t> NumberAt(ByteView row, size_t offset) {
    return row ? std::optional(row.I32(offset)) : std::nullopt;
}

std::optional<int32_t> PictureNumber(NumberSource source, int32_t key, IResourceMgr* resources, const Table& pets) {
    switch (source) {
        case NumberSource::kMonsterRow:
            return resources ? NumberAt(resources->GetRowByKey(key), kMonsterPictureOffset) : std::nullopt;
        case NumberSource::kNpcRow:
            return resources ? NumberAt(resources->GetRowByKey2(key), kNpcPictureOffset) : std::nullopt;
        case NumberSource::kPetRow:
            if (const PetDefinition pet{pets.FindRow(key)}) return pet.PortraitId();
            break;
        case NumberSource::kKey: return key;
        case NumberSource::kNone: break;
    }
    return std::nullopt;
}

}  // namespace

IImage* IconCache::ByRowKey(int32_t type, int32_t key, bool grey) {
    if (type < 1 || type > static_cast<int32_t>(kIconTypes.size())) return nullptr;
    // The null entry goes in first and Load runs only when it is new, so a failed load costs one
    // attempt until Clear. Grey is part of the key because it changes the image that is created.
    const auto [entry, is_new] = by_row_key_.try_emplace({type, key, grey});
    if (is_new) entry->second = Load(PathByRowKey(type, key), grey);
    return entry->second.get();
}

IImage* IconCache::ByNumber(int32_t type, int32_t number, bool grey) {
    if (type != kNpcHeadType) return nullptr;
    const auto [entry, is_new] = by_number_.try_emplace({type, number, grey});
    if (is_new) entry->second = Load(Format(kHeadPath, number), grey);
    return entry->second.get();
}

void IconCache::Clear() {
    // The maps own the images, so pointers handed out earlier must not be used after this.
    by_row_key_.clear();
    by_number_.clear();
}

std::string IconCache::PathByRowKey(int32_t type, int32_t key) const {
    // Types count from 1 and the array from 0, so the caller must have checked the range. Type 6
    // with key 40 uses entry 5: if the row found for 40 holds 123, the path is that of 123.gsa in
    // the head folder.
    const IconType& icon = kIconTypes[type - 1];
    const auto number = PictureNumber(icon.source, key, services_.resources, definitions_.Tables().pet_pictures);
    return number ? Format(icon.path, *number) : std::string();
}

OwnedImage IconCache::Load(const std::string& path, bool grey) const {
    return path.empty() ? nullptr : CreateImage(services_.display, path.c_str(), grey);
}

}  // namespace orvandel::inventory
