#include "equipment/shared/services.h"

#include "framework/lookup.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/effects.h"
#include "sdk/client/network.h"
#include "sdk/client/resource_module.h"
#include "sdk/client/time_source.h"
#include "sdk/ids/module_keys.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/login_mgr.h"

namespace orvandel::equipment {

PanelServices PanelServices::Bind(IClientKernel* kernel) {
    PanelServices s;
    s.ui = Ui::Bind(kernel);
    s.hub = Find(kernel, keys::kHaversack);
    s.sender = Find(kernel, keys::kLoginMgr);
    s.actors = FindNested(RegistryOf(kernel), keys::kActorMgr);
    s.tables = Find(kernel, keys::kResourceMgr);
    s.effects = Find(kernel, keys::kEffectMgr);
    s.safe_lock = Find(kernel, keys::kSafeLock);
    s.record_loader = Find(kernel, keys::kRecordLoader);
    s.clock = Find(kernel, keys::kTimeSource);
    s.display = Find(kernel, keys::kResourceModule);
    return s;
}

bool PanelServices::Has(Needs needs) const {
    const struct {
        Need need;
        bool bound;
    } bindings[] = {
        {Need::kScriptHost, ui.script_host != nullptr},
        {Need::kMessages, ui.remind != nullptr},
        {Need::kNotices, ui.info != nullptr},
        {Need::kHub, hub != nullptr},
        {Need::kSender, sender != nullptr},
        {Need::kActors, actors != nullptr},
        {Need::kTables, tables != nullptr},
        {Need::kEffects, effects != nullptr},
        {Need::kSafeLock, safe_lock != nullptr},
        {Need::kRecordLoader, record_loader != nullptr},
        {Need::kClock, clock != nullptr},
        {Need::kDisplay, display != nullptr},
    };
    for (const auto& binding : bindings) {
        if (needs.Contains(binding.need) && !binding.bound) return false;
    }
    return true;
}

IContainerManager* PanelServices::ItemSystem() const {
    return hub ? hub->GetItemSystem() : nullptr;
}

IItemContainer* PanelServices::Container(ContainerId container) const {
    IContainerManager* item_system = ItemSystem();
    return item_system ? item_system->GetContainer(container) : nullptr;
}

IHostItem* PanelServices::ItemAt(Cell cell) const {
    IItemContainer* container = Container(cell.container);
    return container ? container->GetItem(cell.slot) : nullptr;
}

IActorStateSet* PanelServices::PlayerStates() const {
    IActor* player = actors ? actors->GetLocalPlayer() : nullptr;
    return player ? player->GetStateSet() : nullptr;
}

bool PanelServices::TryEnter(PlayerState state, StateTest test) const {
    IActorStateSet* states = PlayerStates();
    if (!states) return false;
    const bool allowed = test == StateTest::kCanEnter ? states->CanEnterState(state) : states->IsAllowed(state);
    if (allowed) states->Enter(state);
    return allowed;
}

void PanelServices::Leave(PlayerState state) const {
    if (IActorStateSet* states = PlayerStates()) states->LeaveState(state);
}

}  // namespace orvandel::equipment
