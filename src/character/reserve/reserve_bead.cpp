/*
 * Judges a bead's four reserves together: whether one of them is nearly empty, and what filling
 * them all costs.
 */
#include "character/reserve/reserve_bead.h"

#include <cmath>

#include "framework/numbers.h"

namespace orvandel::character {
namespace {

constexpr Reserve kAllReserves[] = {Reserve::kPlayerHp, Reserve::kPlayerMp, Reserve::kPetHp, Reserve::kPetMp};
constexpr float kLowShare = 0.01F;

}  // namespace

bool ReserveBead::IsRunningLow() const {
    for (const Reserve reserve : kAllReserves) {
        // The comparison is strict, so a reserve that holds 0 and has 0 left doesn't count as low.
        if (static_cast<float>(Current(reserve)) < static_cast<float>(Capacity(reserve)) * kLowShare) return true;
    }
    return false;
}

int32_t RefillCost(const ReserveBead& bead, const RefillRates& rates) {
    float sum = 0;
    for (const Reserve reserve : kAllReserves) {
        const int64_t missing = int64_t{bead.Capacity(reserve)} - bead.Current(reserve);
        sum += static_cast<float>(missing) / rates[static_cast<size_t>(reserve)];
    }
    // Rounded once, on the total: 150 and 30 missing at rates of 100 give 1.5 + 0.3 = 1.8, so 2,
    // where rounding each reserve would give 3.
    return Saturate<int32_t>(std::ceil(static_cast<double>(sum)));
}

}  // namespace orvandel::character
