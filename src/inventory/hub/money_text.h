#pragma once

#include <cstdint>
#include <string>

namespace orvandel::inventory {

/// An amount in groups of ten thousand, such as "1亿2345万6789".
std::string FormatMoneyText(uint32_t value);

}  // namespace orvandel::inventory
