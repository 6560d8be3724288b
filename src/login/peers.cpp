#include "login/peers.h"

namespace orvandel::login::peers {

std::string AccountNumberText() {
    return {};
}
int QueryNetBarLevel(std::string_view) {
    return 0;
}
bool HasCharacterStage() {
    return false;
}
void BeginLoadingWait(bool) {}
bool HasLoadedResources() {
    return false;
}
bool NotifyLauncherExit() {
    return false;
}
void RestartLauncher() {}

}  // namespace orvandel::login::peers
