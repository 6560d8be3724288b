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
const char* TimeLimitTypeName(int type);
const char* FindEquipPartName(int position);
const char* FindEquipTypeName(int subtype);
/// The prefix of the name of equipment whose quality level is 1 or 2.
const char* FindItemSourceText(int mark);
const char* FindPetGradeName(int grade);

/// The colours of the grades 0 to 4 in descriptions. Names in lists have the colours of the qualities instead.
inline constexpr std::array<HiddenText, 5> kGradeColorCodes = {QualityColorCodes[0], QualityColorCodes[0],
                                                               "/C61"_hidden, "/C62"_hidden, "/C63"_hidden};

/// Empty for what is no grade.
const char* GradeColor(int grade);

}  // namespace orvandel::items
