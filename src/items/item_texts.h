#pragma once

#include <array>
#include <cstdint>

#include "framework/hidden_text.h"
#include "framework/quality_colors.h"

namespace orvandel::items {

// The fixed vocabulary of items. What is named `Find` gives null where there is no text.

const char* FindAttributeName(int32_t attribute);
/// Empty for a category without a name.
const char* CategoryName(char category);
const char* ItemTypeText(int32_t subtype);
/// Null for a type of 9 or more, for which each reader has a text of its own.
const char* TimeLimitTypeName(int type);
const char* FindEquipPartName(int position);
/// For the equipment subtypes 81 to 107.
const char* FindEquipTypeName(int subtype);
/// The text of an empty (0) or a sealed (1) hole of a fashion item; any other state counts as empty.
const char* FashionHoleStateText(int state);
/// What is written before the attribute in a fashion item's hole.
const char* FashionAttributeLead(int32_t attribute);
/// The prefix of the name of equipment whose quality level is 1 or 2.
const char* FindItemSourceText(int mark);
const char* FindPetGradeName(int grade);

/// The colours of the grades 0 to 4 in descriptions. Names in lists have the colours of the qualities instead.
inline constexpr std::array<HiddenText, 5> kGradeColorCodes = {QualityColorCodes[0], QualityColorCodes[0],
                                                               "/C61"_hidden, "/C62"_hidden, "/C63"_hidden};

/// Empty for what is no grade.
const char* GradeColor(int grade);

}  // namespace orvandel::items
