#pragma once

// The colour codes in which the scripts show how a value compares: better, worse or in between, as usual, and a base
// attribute as it is or with points still to be placed.
namespace orvandel::game::attribute_colors {

inline constexpr const char* kBetter = "/C02";
inline constexpr const char* kWorse = "/C01";
inline constexpr const char* kMiddle = "/C04";
inline constexpr const char* kNormal = "/C00";
inline constexpr const char* kBasePlain = "/C03";
inline constexpr const char* kBaseRaised = "/C05";

}  // namespace orvandel::game::attribute_colors
