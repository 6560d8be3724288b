/*
 * Passes a module's requests to the script host, the remind system and the info system, through
 * pointers that Bind looks up and that are tested before use. SetControlValue builds on
 * FindControl, and ShowLiteral on ShowText, so both rely on the tests made there.
 */
#include "framework/ui.h"

#include "framework/lookup.h"
#include "sdk/client/info_system.h"
#include "sdk/ids/module_keys.h"

namespace orvandel {

Ui Ui::Bind(IClientKernel* kernel) {
    return {Find(kernel, keys::kScriptHost), Find(kernel, keys::kRemindSystem), Find(kernel, keys::kInfoSystem)};
}

void Ui::ShowMessage(TextId text) const {
    if (remind) remind->ShowMessage(text);
}

void Ui::ShowLiteral(const char* text) const {
    // The text goes in as a value, not as the format, so a percent sign in it stays plain.
    ShowText(RemindMode::kDefault, TextId::kLiteral, "%s", text);
}

void Ui::ShowNotice(const char* text) const {
    if (info) info->ShowNotice(text);
}

void Ui::ShowMessageBox(const MessageBoxRequest& box) const {
    if (script_host) script_host->ShowMessageBox(box);
}

void Ui::InvokeByName(const char* name) const {
    if (script_host) script_host->InvokeByName(name);
}

void Ui::SetCursorMode(const char* mode) const {
    if (script_host) script_host->SetCursorMode(mode);
}

void Ui::ResetCursor() const {
    if (script_host) script_host->ResetCursor();
}

IUiControl* Ui::FindControl(const char* path) const {
    return script_host ? script_host->FindControl(path) : nullptr;
}

bool Ui::SetControlValue(const char* path, const UiControlValue& value) const {
    IUiControl* control = FindControl(path);
    if (control) control->SetValue(value);
    return control != nullptr;
}

Rect BeginControlDrawing(IUiControl* control) {
    if (!control) return {};
    const Rect rect = control->GetRect();
    // The same value goes in twice: first as the number 0, then with its kind switched to the draw
    // state.
    UiControlValue value = MakeNumberValue(0);
    control->ApplyValue(value);
    value.kind = UiValueKind::kDrawState;
    control->ApplyValue(value);
    return rect;
}

}  // namespace orvandel
