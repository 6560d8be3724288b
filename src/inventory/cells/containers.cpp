/*
 * Gives the inventory containers their cell counts from one table that is indexed by container id.
 * SetFirstContainerSizes resizes a few through the container itself, while SetContainerSizes walks
 * over every id through the container manager and adds a grid per owner where pets or magic
 * treasures have copies.
 */
#include "inventory/cells/containers.h"

#include <algorithm>
#include <array>

namespace orvandel::inventory {
namespace {

/// By container id, ten in a row.
// clang-format off
constexpr std::array<int32_t, kContainerCount> kCellCounts = {
/*   0 */   1,  24,  32,  19,  19,  19,   19,  64,   0,  48,
/*  10 */   0,   0,  16,  16,   4,   8,    8,   8,   8,  50,
/*  20 */  50,  16,  50,  50,  30,  30,   30,  30,  18,  12,
/*  30 */   5,   4,   3,   2,   0,   5,   30,   0,  18,  30,
/*  40 */  30,  30,  30,  36,   0,   6,    3,   1,   0,   0,
/*  50 */   3,   0,   3,   0,   0,   0,    2,   2, 100,   0,
/*  60 */   0,   0,   0,   0,   0,   0, 1320,  19,   5,   0,
/*  70 */  14,   6,  14,   8,  30,  30,   12,   0,   0,  18,
/*  80 */   6,   8,   6,   3,   1,   8,    0,   0,   0,   0,
/*  90 */   0,   0,   0,   0, 336,  11,    0,   0,   0,  50,
/* 100 */   0,   1,  10,  18,   1,  19,   20,   5,   4,   1,
/* 110 */   4,   3,  20,  50,   5,   1,    1,   6,   6,   6,
/* 120 */   4,   2,   6,  18,   1,
};
// clang-format on

/// Each pet and each magic treasure has its own copy of some containers.
constexpr int32_t kOwners = 5;
constexpr std::array kPerPet = {45, 46, 82, 83};
constexpr std::array kSizedFirst = {1, 74, 75};

}  // namespace

void SetFirstContainerSizes(IContainerManager& item_system) {
    for (const int32_t number : kSizedFirst) {
        // A container that the manager does not have is skipped.
        if (IItemContainer* container = item_system.GetContainer(ContainerId{number}))
            container->Resize(kCellCounts[number]);
    }
}

void SetContainerSizes(IContainerManager& item_system) {
    for (int32_t number = 0; number < kContainerCount; ++number) {
        const ContainerId id{number};
        const bool per_trump = id == containers::kTrumpSkills;
        // The pet containers get both calls, the grid first: 45 has 6 cells for each of 5 owners,
        // then a size of 6. The trump skills get the grid alone, 4 cells for each of 5 owners.
        if (per_trump || std::ranges::count(kPerPet, number) > 0) {
            item_system.SetContainerGrid(id, kCellCounts[number], kOwners);
        }
        if (!per_trump) item_system.SetContainerSize(id, kCellCounts[number]);
    }
}

}  // namespace orvandel::inventory
