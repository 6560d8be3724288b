#pragma once

#include <array>

#include "framework/hidden_text.h"

namespace orvandel {

/// The rich-text colour codes of the item qualities 1 to 8.
inline constexpr std::array<HiddenText, 8> QualityColorCodes = {"/C51"_hidden, "/C52"_hidden, "/C53"_hidden,
                                                                "/C54"_hidden, "/C42"_hidden, "/C56"_hidden,
                                                                "/C57"_hidden, "/C58"_hidden};

/// A quality outside 1 to 8 has the colour of quality 1.
inline const char* QualityColor(int quality) {
    const bool known = quality >= 1 && quality <= static_cast<int>(QualityColorCodes.size());
    return QualityColorCodes[known ? quality - 1 : 0];
}

}  // namespace orvandel
