#pragma once

#include "framework/checked_format.h"
#include "sdk/client/remind_system.h"
#include "sdk/client/script_host.h"
#include "sdk/client/ui_control.h"

namespace orvandel {

class IClientKernel;
class IInfoSystem;

/// What a module says to the player. Each operation does nothing while the service behind it is missing.
struct Ui {
    /// Binds all three services.
    static Ui Bind(IClientKernel* kernel);

    /// `ui.Call(UiCallback::kOnOpenBlockRemindDlg, "%d, '%s'", days, reason)`.
    template <class... Values>
    void Call(UiCallback callback, CheckedFormat<Values...> format, const Values&... values) const {
        void (IScriptHost::*const call)(UiCallback, const char*, ...) = &IScriptHost::CallUiCallback;
        if (script_host) (script_host->*call)(callback, format.text, checked_format::Pass(values)...);
    }
    void Call(UiCallback callback) const { Call(callback, ""); }

    void ShowMessage(TextId text) const;
    /// A text of the client's data, with values filled in.
    template <class... Values>
    void ShowText(RemindMode mode, TextId text, CheckedFormat<Values...> format, const Values&... values) const {
        void (IRemindSystem::*const show)(RemindMode, TextId, const char*, ...) = &IRemindSystem::ShowText;
        if (remind) (remind->*show)(mode, text, format.text, checked_format::Pass(values)...);
    }
    /// A text of our own, in the place where the messages appear.
    void ShowLiteral(const char* text) const;
    /// A text of our own, through the info system.
    void ShowNotice(const char* text) const;
    void ShowMessageBox(const MessageBoxRequest& box) const;

    void InvokeByName(const char* name) const;
    void SetCursorMode(const char* mode) const;
    void ResetCursor() const;

    IUiControl* FindControl(const char* path) const;
    /// False when there is no such control.
    bool SetControlValue(const char* path, const UiControlValue& value) const;

    IScriptHost* script_host = nullptr;
    IRemindSystem* remind = nullptr;
    IInfoSystem* info = nullptr;
};

/// What every drawing into a control starts with: resets the control's values and gives its rectangle, which is all
/// zeros without a control.
Rect BeginControlDrawing(IUiControl* control);

}  // namespace orvandel
