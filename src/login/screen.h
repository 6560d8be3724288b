#pragma once

#include <cstdint>
#include <string>

#include "framework/hidden_text.h"
#include "framework/ui.h"

// What all login modules do to the screen. Each does nothing without the script host.
namespace orvandel::login {

/// A box without buttons, which stays until the dialogs are closed.
inline constexpr BoxStyle kWaitingStyle{12};
inline constexpr HiddenText kCaption = "提示"_hidden;

/// A message box under the login's own caption.
void ShowBox(const Ui& ui, const char* text, BoxStyle style);
/// A message box under the client's caption.
void ShowPlainBox(const Ui& ui, const char* text, BoxStyle style = BoxStyle::kPlain);
/// A two-button box whose answer comes back with `dialog_code`.
void AskToLeave(const Ui& ui, const char* text, int32_t dialog_code);

void ShowPage(const Ui& ui, const char* page);
bool IsPageShown(const Ui& ui, UiPage page);
/// The game page covers itself for a loading; any other page gives way to `page`.
void ShowLoading(const Ui& ui, const char* page);

/// A window's size as `events::kWindowResized` carries it.
uint32_t PackedSize(const Rect& window);

/// Tells how long a ban lasts, in days, hours, minutes and seconds.
std::string BanText(HiddenText format, int64_t seconds);

}  // namespace orvandel::login
