#pragma once

#include <array>
#include <cstdint>

#include "sdk/bytes.h"
#include "sdk/modules/hp_mp_container.h"

namespace orvandel::character {

/// The four reserves of a bead, in the order of their fields.
enum class Reserve : int { kPlayerHp = 0, kPlayerMp = 1, kPetHp = 2, kPetMp = 3 };
inline constexpr int kReserves = 4;

constexpr Reserve ReserveOf(ReserveCode code) {
    return static_cast<Reserve>(static_cast<int32_t>(code) - static_cast<int32_t>(ReserveCode::kPlayerHp));
}

constexpr bool IsReserveCode(int32_t code) {
    return code >= static_cast<int32_t>(ReserveCode::kPlayerHp) && code <= static_cast<int32_t>(ReserveCode::kPetMp);
}

/// The reserves that a bead's instance record carries: for each, what is left, what it holds, and what one heal takes.
class ReserveBead {
public:
    explicit ReserveBead(WritableBytes record) : record_(record) {}

    explicit operator bool() const { return static_cast<bool>(record_); }

    int32_t Current(Reserve reserve) const { return record_.I32(At(reserve)); }
    int32_t Capacity(Reserve reserve) const { return record_.I32(At(reserve) + 4); }
    uint16_t AmountPerHeal(Reserve reserve) const { return record_.U16(At(reserve) + 8); }
    void Fill(Reserve reserve) { record_.Set32(At(reserve), Capacity(reserve)); }

    /// Whether any reserve has fallen below a hundredth of what it holds.
    bool IsRunningLow() const;

private:
    static size_t At(Reserve reserve) { return 43 + 10 * static_cast<size_t>(reserve); }

    WritableBytes record_;
};

/// What the server asks for a unit of each reserve, by the kind of refill.
using RefillRates = std::array<float, kReserves>;

/// What filling every reserve of the bead costs at those rates, rounded up.
int32_t RefillCost(const ReserveBead& bead, const RefillRates& rates);

}  // namespace orvandel::character
