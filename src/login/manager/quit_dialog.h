#pragma once

#include <cstdint>

#include "sdk/client/message_box.h"

namespace orvandel::login {

class CLoginMgr;

/// How the player leaves: to the desktop, or back to the launcher. The UI's countdown is told which.
enum class Leaving : int32_t { kGame = 1, kToLauncher = 2 };

/// Asks the player whether to leave, and carries out the answers to the login's message boxes.
class QuitDialog {
public:
    explicit QuitDialog(CLoginMgr& manager) : manager_(manager) {}

    /// In a fight the UI counts down first; elsewhere the player confirms in a box.
    void Confirm(Leaving how);
    /// The answer to any message box. Gives 1 for the boxes about leaving.
    int OnAnswer(const DialogAnswer& answer);

private:
    void OnConfirmed(Leaving how);
    void Leave(Leaving how);
    bool StartCountdown(Leaving how);

    CLoginMgr& manager_;
};

}  // namespace orvandel::login
