// The events that the hub listens to.

#include "inventory/hub/haversack.h"
#include "sdk/ids/events.h"

namespace orvandel::inventory {
namespace {

void Ignore() {}

}  // namespace

EventMapDesc CHaversack::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CHaversack::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CHaversack::OnModuleShutdown>(events::kModuleShutdown),
        On<&CHaversack::OnItemTimerEnded>(events::kItemTimerEnded),
        On<&Ignore>(events::kSceneNotice),
    };
    return {kRows};
}

}  // namespace orvandel::inventory
