#include "inventory/hub/money_text.h"

#include "framework/format.h"

namespace orvandel::inventory {

std::string FormatMoneyText(uint32_t value) {
    constexpr uint32_t kGroup = 10'000;
    const uint32_t low = value % kGroup;
    const uint32_t middle = value / kGroup % kGroup;
    const uint32_t high = value / kGroup / kGroup;
    if (high > 0) return Format("%u亿%u万%u"_hidden, high, middle, low);
    if (middle > 0) return Format("%u万%u"_hidden, middle, low);
    return Format("%u"_hidden, low);
}

}  // namespace orvandel::inventory
