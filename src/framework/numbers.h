#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

// Arithmetic on numbers from outside, which may be anything.
namespace orvandel {

/// The nearest value that `Integer` holds.
template <std::integral Integer, std::integral From>
constexpr Integer Saturate(From value) {
    if (std::cmp_less(value, std::numeric_limits<Integer>::min())) return std::numeric_limits<Integer>::min();
    if (std::cmp_greater(value, std::numeric_limits<Integer>::max())) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

/// Drops the fraction, and gives the nearest value that `Integer` holds; 0 for NaN.
template <std::integral Integer>
constexpr Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value > static_cast<double>(Limits::min())) return static_cast<Integer>(value);
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : 0;
}

/// `total` moved by `change`, held at the ends of what it holds rather than wrapped: for the time that frames add up,
/// which a frame of any length must neither turn back nor stop.
template <std::integral Integer>
constexpr Integer SaturatingSum(Integer total, int64_t change) {
    return Saturate<Integer>(int64_t{total} + change);
}

/// The low 32 bits, for the sums that are meant to wrap.
constexpr int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(value);
}

/// Whether `index` names an element of `range`.
template <class Range>
constexpr bool IsIndexOf(int64_t index, const Range& range) {
    return index >= 0 && std::cmp_less(index, std::size(range));
}

/// The number behind an enumerator.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr auto ToNumber(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

/// A 64-bit id from the halves in which it travels.
constexpr uint64_t JoinHalves(uint32_t low, uint32_t high) {
    return uint64_t{high} << 32 | low;
}

constexpr uint32_t LowHalf(uint64_t id) {
    return static_cast<uint32_t>(id);
}

constexpr uint32_t HighHalf(uint64_t id) {
    return static_cast<uint32_t>(id >> 32);
}

}  // namespace orvandel
