/*
 * Wraps the Ui calls for message boxes and pages, and puts window sizes and ban times into the
 * form that others take. The page functions test the script host before they use it. Nothing here
 * keeps state of its own.
 */
#include "login/screen.h"

#include "framework/format.h"

namespace orvandel::login {

void ShowBox(const Ui& ui, const char* text, BoxStyle style) {
    ui.ShowMessageBox({.text = text, .caption = kCaption, .style = style});
}

void ShowPlainBox(const Ui& ui, const char* text, BoxStyle style) {
    ui.ShowMessageBox({.text = text, .style = style});
}

void AskToLeave(const Ui& ui, const char* text, int32_t dialog_code) {
    ui.ShowMessageBox({.text = text,
                       .caption = kCaption,
                       .style = BoxStyle::kLeaveClient,
                       .ui_code = dialog_code,
                       .dialog_code = dialog_code});
}

void ShowPage(const Ui& ui, const char* page) {
    if (ui.script_host && page) ui.script_host->ShowPage(page);
}

bool IsPageShown(const Ui& ui, UiPage page) {
    return ui.script_host && ui.script_host->IsPageShown(page);
}

void ShowLoading(const Ui& ui, const char* page) {
    if (IsPageShown(ui, UiPage::kGame)) {
        ui.Call(UiCallback::kOnGotoLoading, "%d", true);
    } else {
        ShowPage(ui, page);
    }
}

uint32_t PackedSize(const Rect& window) {
    // The casts to 16 bits keep a negative width from spilling into the height: 1024 by 768 gives
    // 0x03000400.
    return uint32_t{static_cast<uint16_t>(window.height)} << 16 | static_cast<uint16_t>(window.width);
}

std::string BanText(HiddenText format, int64_t seconds) {
    constexpr int kMinute = 60;
    constexpr int kHour = 60 * kMinute;
    constexpr int kDay = 24 * kHour;
    // 93784 seconds give 1, 2, 3 and 4. Each value is 64 bits wide, so the format needs four
    // 64-bit fields.
    return Format(format, seconds / kDay, seconds % kDay / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

}  // namespace orvandel::login
