/*
 * Ties the login modules to the client's state: a change in the registry calls Switch, which
 * leaves the modules of the old state and then enters those of the new one. A module is created on
 * its first entry and afterwards either suspended or released on leaving. The reply to entering
 * the game is intercepted as well, and goes to the character screen alone while that state is
 * current.
 */
#include "host/client_states.h"

#include <algorithm>

#include "host/client.h"
#include "host/module_catalog.h"
#include "sdk/ids/client_states.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"

namespace orvandel::host {

void ClientStates::Enable() {
    if (enabled_) return;
    enabled_ = true;
    // The last value is made_anew: the two login modules survive being left, the character screen
    // does not.
    members_ = {
        {states::kAccountLogin, "CreateAccountLogin", false},
        {states::kAccountLogin, "CreateServerLogin", false},
        {states::kRoleSelection, "CreateActorLogin", true},
    };
    client_.registry.OnStateChanged([this](const std::string& from, const std::string& to) { Switch(from, to); });
    // While the character screen is up, the answer to its entry into the game is its alone; it passes it on.
    client_.dispatcher.Intercept(events::ServerMessage(MessageId::kMainPlayer),
                                 [this](const HostEvent& event) { return DeliverEnterGameReply(event); });
}

bool ClientStates::Owns(std::string_view factory) const {
    return std::ranges::any_of(members_, [&](const Member& member) { return member.factory == factory; });
}

void ClientStates::BeginIn(const char* state) {
    // With no handler set, this change does not run Switch, which would announce the modules at
    // once; the client's start does that later.
    client_.registry.OnStateChanged({});
    client_.Call([&] { return client_.registry.ChangeState(state); });
    client_.registry.OnStateChanged([this](const std::string& from, const std::string& to) { Switch(from, to); });
    for (Member& member : members_) {
        if (member.state == std::string_view(state)) Enter(member, false);
    }
}

void ClientStates::Switch(const std::string& from, const std::string& to) {
    if (from == to) return;
    // All leaving is done before any entering, so modules of the two states are not active
    // together.
    for (Member& member : members_) {
        if (member.state == from && member.module) Leave(member);
    }
    for (Member& member : members_) {
        if (member.state == to) Enter(member, true);
    }
}

void ClientStates::Enter(Member& member, bool announce) {
    // A module that is still set was suspended by Leave, so it is resumed rather than created
    // twice.
    if (member.module) {
        client_.manager.Resume(*member.module);
    } else {
        const auto entry = std::ranges::find_if(ModuleCatalog(), [&](const CatalogEntry& listed) {
            return listed.factory == std::string_view(member.factory);
        });
        if (entry == ModuleCatalog().end()) return;
        member.module = &client_.Add(FindFactory(entry->library, entry->factory), *entry);
    }
    // Sent to this module's id alone, as the others have had their announcement already.
    if (announce) client_.dispatcher.Send({.id = events::kAllModulesCreated}, member.module->GetId());
}

void ClientStates::Leave(Member& member) {
    // The module hears of the shutdown first, while it can still react.
    client_.dispatcher.Send({.id = events::kModuleShutdown}, member.module->GetId());
    if (member.made_anew) {
        member.module->Release();
        member.module = nullptr;
    } else {
        client_.manager.Suspend(*member.module);
    }
}

int ClientStates::DeliverEnterGameReply(const HostEvent& event) {
    // The Send below passes through the interceptors again, this one included. The flag lets that
    // second pass reach the module instead of recursing without end.
    if (delivering_ || client_.registry.GetStateName() != std::string_view(states::kRoleSelection)) return kPassOn;
    const auto character = std::ranges::find_if(members_, [](const Member& member) {
        return member.state == std::string_view(states::kRoleSelection) && member.module;
    });
    if (character == members_.end()) return kPassOn;
    delivering_ = true;
    client_.dispatcher.Send(event, character->module->GetId());
    delivering_ = false;
    // Ends the outer delivery, so the remaining modules do not get the reply from it.
    return kHandled;
}

}  // namespace orvandel::host
