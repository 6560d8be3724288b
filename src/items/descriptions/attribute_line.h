#pragma once

#include <string>

#include "sdk/records/attribute.h"

// How descriptions show the attributes of items.
namespace orvandel::items {

/// Attribute 15 is always shown as attribute 14, at 4.4 times its value (cut to an integer, and kept within the 16 bits
/// of an entry). Every other entry is shown as it is.
AttributeEntry ShownAttribute(AttributeEntry entry);

/// Entry `index` of `run` as it is shown, rewritten so in `record`, within which the run lies.
AttributeEntry ShowInPlace(WritableBytes record, Entries<AttributeEntry> run, int index);

/// The value as tooltips show it: attributes 71 and 72 in hundredths, 12 and 13 with two decimals, all others as an
/// integer.
std::string AttributeValueText(AttributeEntry entry);

/// The value text, then `percent` when the entry is a percentage.
std::string AttributeValueWithUnit(AttributeEntry entry, std::string_view percent);

}  // namespace orvandel::items
