/*
 * Stores what is written to a control under its kind and index, and reads it back from there.
 */
#include "host/services/ui_control.h"

#include <cstdlib>

namespace orvandel::host {

UiControl::~UiControl() {
    std::free(draw_record.data);
}

void UiControl::SetValue(const UiControlValue& value) {
    trace_.Record("Control", "SetValue", path_, value.kind, value.number, value.Text());
    properties[{value.kind, value.index}] = {value.number, std::string(value.Text())};
}

void UiControl::GetValue(UiControlValue& value) {
    // The lookup adds an entry when there is none, so a value that was not set reads as 0 with an
    // empty text.
    const Property& property = properties[{value.kind, value.index}];
    value.number = property.number;
    value.SetText(property.text);
}

void UiControl::ApplyValue(UiControlValue& value) {
    trace_.Record("Control", "ApplyValue", path_, value.kind, value.number);
    // Other kinds are left as the caller filled them.
    if (value.kind == UiValueKind::kHovered) value.number = hovered ? 1 : 0;
}

}  // namespace orvandel::host
