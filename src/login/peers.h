#pragma once

#include <string>
#include <string_view>

namespace orvandel {
class IScriptTable;
}

/// What the login modules ask of one another. Any of them may be missing; then nothing happens, and the answer is
/// false, 0 or empty.
namespace orvandel::login::peers {

// The account stage.
IScriptTable* AccountScriptTable();
std::string AccountNumberText();
int QueryNetBarLevel(std::string_view address);
void StopLoginCountdown();
/// Starts the launcher in place of the game, and quits.
void RestartLauncher();

// The character stage.
bool HasCharacterStage();

// The loading stage.
void BeginLoadingWait(bool watched);
bool HasLoadedResources();

// The launcher bridge.
bool NotifyLauncherExit();
void PollLauncher();

}  // namespace orvandel::login::peers
