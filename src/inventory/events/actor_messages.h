#pragma once

#include <string>

#include "inventory/hub/hub_module.h"
#include "sdk/event.h"

namespace orvandel {
class IActor;
class LuaCall;
}  // namespace orvandel

namespace orvandel::inventory {

class ItemRequests;
class UseOutlets;
struct Services;

/// What the server says of the actors of the world: new names, preset switches, the offer of further units, the size
/// of the pets' container; and the player's own rename, which is checked first and then sent.
class ActorMessages {
public:
    ActorMessages(HubModule& hub, const Services& services, const ItemRequests& requests, const UseOutlets& use)
        : hub_(hub), services_(services), requests_(requests), use_(use) {}

    int OnActorItemMessage(const HostEvent& event) const;
    int OnNameCheckAnswer(const HostEvent& event) const;
    /// (mode, name): 0 asks whether the name may be used, 1 gives it to the item that started the rename.
    int Rename(LuaCall& call);

private:
    void OnRenamed(ByteView body) const;
    void OnPresetSwitched(ByteView body) const;
    int OnExtraUnitsOffered(ByteView body) const;
    int OnPetCellsGranted(ByteView body) const;
    void OnValueChanged(ByteView body) const;
    void PlayEffect(IActor& actor, const char* effect_file) const;

    HubModule& hub_;
    const Services& services_;
    const ItemRequests& requests_;
    const UseOutlets& use_;
    /// The last name that was sent for checking.
    std::string pending_name_;
};

}  // namespace orvandel::inventory
