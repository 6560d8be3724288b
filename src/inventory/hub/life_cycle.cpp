// The hub's start-up and shutdown.

#include "inventory/definitions/inheritance.h"
#include "inventory/hub/haversack.h"
#include "sdk/client/item_partners.h"
#include "sdk/ids/events.h"

namespace orvandel::inventory {

void CHaversack::OnAllModulesCreated() {
    state_.ResetForStart();
    services_ = Services::Bind(Kernel());
    art_.CreateImages(Kernel());
    if (services_.item_system) SetFirstContainerSizes(*services_.item_system);
    tracked_items_.RemoveCallback();
    effects_.CreateCursorEffects();
    RegisterWithScriptHost();

    definitions_.Load(services_.record_loader, services_.resources);
    InheritEquipmentDefinitions(definitions_.Tables().equipment);
    suits_.Build();
    use_checks_.LoadRestrictions();
    if (services_.item_system) SetContainerSizes(*services_.item_system);
    skill_groups_.Build();
    timed_items_.Clear();
    painter_.SampleItem();

    SendToManager(events::kLoadingProgress, 1, 1);
    if (services_.item_counts) services_.item_counts->Refresh();
    effects_.LoadItemEffectTable();
}

void CHaversack::OnModuleShutdown() {
    if (services_.ui.script_host) services_.ui.script_host->UnregisterHooks(GetId());
    tracked_items_.RemoveCallback();
    art_.ReleaseImages();
    painter_.ReleaseSampleItem();
    if (IContainerManager* item_system = Find(Kernel(), keys::kItemSystem)) DetachSkillObjects(*item_system);
    icons_.Clear();
    effects_.StopItemEffects();
}

}  // namespace orvandel::inventory
