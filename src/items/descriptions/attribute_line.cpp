#include "items/descriptions/attribute_line.h"

#include "framework/format.h"
#include "framework/numbers.h"
#include "framework/text.h"

namespace orvandel::items {
namespace {

constexpr int8_t kShownAsAttack = 14;
constexpr int8_t kAttackInTenths = 15;
constexpr double kAttackTenthsFactor = 4.4;
constexpr size_t kMaxValueText = 254;

bool IsInHundredths(int attribute) {
    return attribute == 71 || attribute == 72;
}

bool HasDecimals(int attribute) {
    return attribute == 12 || attribute == 13;
}

}  // namespace

AttributeEntry ShownAttribute(AttributeEntry entry) {
    if (entry.id != kAttackInTenths) return entry;
    return {kShownAsAttack, entry.mode, Saturate<uint16_t>(entry.value * kAttackTenthsFactor)};
}

AttributeEntry ShowInPlace(WritableBytes record, Entries<AttributeEntry> run, int index) {
    const AttributeEntry entry = run[index];
    const AttributeEntry shown = ShownAttribute(entry);
    if (shown != entry) StoreAttribute(record, run, index, shown);
    return shown;
}

std::string AttributeValueText(AttributeEntry entry) {
    std::string text;
    if (IsInHundredths(entry.id)) {
        text = Format("%.2f", entry.value / 100.0);
    } else if (HasDecimals(entry.id)) {
        text = Format("%.2f", static_cast<double>(entry.value));
    } else {
        text = Format("%d", entry.value);
    }
    return std::string(CutText(text, kMaxValueText));
}

std::string AttributeValueWithUnit(AttributeEntry entry, std::string_view percent) {
    std::string text = AttributeValueText(entry);
    if (entry.IsPercent()) text += percent;
    return text;
}

}  // namespace orvandel::items
