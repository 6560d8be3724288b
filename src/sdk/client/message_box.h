#pragma once

#include "sdk/cell.h"
#include "sdk/plain_types.h"

namespace orvandel {

/// The buttons of a message box. It comes back with the answer, so some styles also tell what was asked.
enum class BoxStyle : int32_t {
    kPlain = 0,
    kYesNo = 1,
    kLeaveClient = 2,
    kOk = 4,
    kQuit = 10,
    kDisconnected = 15,
    kLeaveActionMode = 18,
    kExpiredItem = 19,
    kRestartLauncher = 25,
    kKeepResolution = 26,
    kBackToRoles = 27,
};

/// Write it with designated initialisers: `{.text = kQuestion, .style = BoxStyle::kYesNo, .dialog_code = kSellAll}`.
struct MessageBoxRequest {
    const char* text = "";
    const char* caption = "Message";
    BoxStyle style = BoxStyle::kPlain;
    /// For the UI alone: 0, or the dialog code once more.
    int32_t ui_code = 0;
    /// These three come back in the `DialogAnswer`.
    int32_t dialog_code = 0;
    Cell cell = {ContainerId{0}, 0};
    int32_t value = 0;
    const char* window = "Check Message";
};

/// The record of `HookId::kDialogAnswer`.
struct DialogAnswer {
    static constexpr int32_t kNo = 0;
    static constexpr int32_t kYes = 1;

    BoxStyle style = BoxStyle::kPlain;
    int32_t answer = kNo;
    int32_t dialog_code = 0;
    Cell cell = {};
    int32_t value = 0;
};

}  // namespace orvandel
