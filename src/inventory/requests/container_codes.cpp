/*
 * Translates a client cell into the code, page and slot that a request carries. `ByPagingRule`
 * folds storage pages into one code, while `ByServerCodeRule` renumbers single containers and
 * leaves storage pages alone. `ServerCodeOf` builds on the second and keeps only the code.
 */
#include "inventory/requests/container_codes.h"

#include "framework/numbers.h"
#include "inventory/cells/containers.h"

namespace orvandel::inventory {
namespace {

constexpr ContainerId kMountEquipment{105};

constexpr int32_t kShortcutBarCode = 5;
constexpr int32_t kEquippedCode = 30;
constexpr int32_t kPetsCode = 33;
constexpr int32_t kPetSkillsCode = 36;
constexpr int32_t kRentedStorageCode = 39;
constexpr int32_t kStorageCode = 42;
constexpr int32_t kMountCode = 43;
constexpr int32_t kMountPage = 2;

}  // namespace

ServerCell ByPagingRule(Cell cell, int32_t page) {
    const int32_t id = ToNumber(cell.container);
    // The caller's page is dropped: slot 7 of the third storage page becomes {42, 2, 7}.
    if (IsStoragePage(cell.container)) return {kStorageCode, id - ToNumber(ContainerId::kStorageFirstPage), cell.slot};
    if (IsRentedStoragePage(cell.container)) {
        return {kRentedStorageCode, id - ToNumber(ContainerId::kRentedStorageFirstPage), cell.slot};
    }
    return {id, page, cell.slot};
}

ServerCell ByServerCodeRule(Cell cell, int32_t page) {
    switch (cell.container) {
        case ContainerId::kShortcutBar: return {kShortcutBarCode, page, cell.slot};
        case ContainerId::kEquipped: return {kEquippedCode, page, cell.slot};
        case ContainerId::kPets: return {kPetsCode, page, cell.slot};
        // The page is fixed here, whatever the caller passed.
        case ContainerId::kMountPanel: return {kMountCode, kMountPage, cell.slot};
        default: break;
    }
    return {cell.container == containers::kPetSkills ? kPetSkillsCode : ToNumber(cell.container), page, cell.slot};
}

int32_t ServerCodeOf(ContainerId id) {
    // Page and slot do not affect the code, so placeholders do.
    return id == containers::kTrumps || id == kMountEquipment ? kMountCode : ByServerCodeRule({id}, 0).code;
}

}  // namespace orvandel::inventory
