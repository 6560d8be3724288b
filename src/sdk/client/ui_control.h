#pragma once

#include "sdk/cell.h"
#include "sdk/geometry.h"
#include "sdk/plain_types.h"

#if __STDC_HOSTED__
#include <string_view>
#endif

namespace orvandel {

struct DrawRecord;

/// The property of a control that a value is about.
enum class UiValueKind : int32_t {
    /// Indexes 0 to 3 are x, y, width and height.
    kPlacement = 34,
    kFlashing = 45,
    kNumber = 53,
    kEnabled = 205,
    kVisible = 209,
    /// Reset, with the number, before a module draws into the control.
    kDrawState = 302,
    kHovered = 304,
    kText = 400,
    kCaption = 409,
    kButtonText = 413,
};

struct UiControlValue {
    UiValueKind kind = UiValueKind::kNumber;
    int32_t index = 0;
    double number = 0;
    /// A control copies the text that it is given. One that it hands out is valid until the value changes. It need not
    /// end with a zero.
    const char* text = nullptr;
    size_t text_size = 0;

#if __STDC_HOSTED__
    constexpr std::string_view Text() const { return text ? std::string_view(text, text_size) : std::string_view(); }
    constexpr void SetText(std::string_view new_text) {
        text = new_text.data();
        text_size = new_text.size();
    }
#endif
};

constexpr UiControlValue MakeNumberValue(double number, UiValueKind kind = UiValueKind::kNumber) {
    return {kind, 0, number, nullptr, 0};
}

#if __STDC_HOSTED__
constexpr UiControlValue MakeTextValue(std::string_view text, UiValueKind kind = UiValueKind::kText) {
    return {kind, 0, -1.0, text.data(), text.size()};
}
#endif

/// A window or control of the UI scripts.
class IUiControl {
public:
    /// Bits of `GetFlags`.
    static constexpr uint32_t kDisabled = 1U << 3;
    static constexpr uint32_t kShown = 1U << 7;
    /// A bit of `GetStyle`.
    static constexpr uint32_t kTakesInput = 0x200000;

    virtual void SetValue(const UiControlValue& value) = 0;
    /// Fills in the number and the text of the property that the value's kind and index name.
    virtual void GetValue(UiControlValue& value) = 0;
    /// Hands a value to a control that is being drawn. The control answers `kHovered` in the value itself.
    virtual void ApplyValue(UiControlValue& value) = 0;

    /// The type of control: button, text field, list ...
    virtual int32_t GetKind() = 0;
    virtual uint32_t GetFlags() = 0;
    virtual uint32_t GetStyle() = 0;
    /// Negative, as a signed byte, while the control is shown.
    virtual int32_t GetState() = 0;
    virtual IUiControl* GetParent() = 0;
    /// On the screen.
    Rect GetRect() {
        Rect result;
        GetRectInto(result);
        return result;
    }
    virtual void GetRectInto(Rect& result) = 0;
    /// The id under which its cells or rows reach the cell hooks.
    virtual ContainerId GetContainerId() = 0;
    /// Its place in a row of like controls.
    virtual int32_t GetIndex() = 0;
    /// The name of the player whom it shows.
    virtual const char* GetBoundName() = 0;
    /// Null for a control that no module draws into.
    virtual DrawRecord* QueryDrawRecord() = 0;
    /// Where a row of a list is on the screen; all zeros for a row that it does not show.
    Rect GetRowRect(int32_t row_id) {
        Rect result;
        GetRowRectInto(row_id, result);
        return result;
    }
    virtual void GetRowRectInto(int32_t row_id, Rect& result) = 0;

protected:
    ~IUiControl() = default;
};

}  // namespace orvandel
