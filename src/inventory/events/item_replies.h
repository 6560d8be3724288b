#pragma once

#include "framework/log.h"
#include "inventory/hub/hub_module.h"
#include "sdk/event.h"

namespace orvandel::inventory {

class ItemOpReply;
class SectionLoaders;
struct HubState;
struct Services;

/// Applies the server's reply to an item request, and hands on the parts of it that other modules handle.
class ItemReplies {
public:
    ItemReplies(HubModule& hub, const Services& services, HubState& state, const SectionLoaders& loaders)
        : hub_(hub), services_(services), state_(state), loaders_(loaders) {}

    int OnItemOpReply(const HostEvent& event) const;

private:
    /// False when the reply ends here.
    bool HandleFailure(int operation, int16_t result) const;
    void HandleSuccess(const ItemOpReply& reply) const;
    void LoadSections(const ItemOpReply& reply) const;
    /// Tells the pet module what has changed, when there is one.
    void TellPets(int32_t change) const;
    void OnWornDecorationReply(const ItemOpReply& reply) const;
    void LeaveBlockingState() const;
    /// Gives false when the outer result is not to be shown.
    bool HandleInnerReply(const ItemOpReply& reply) const;
    void CheckTeleport(const ItemOpReply& reply) const;

    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    const SectionLoaders& loaders_;
};

/// Sets the bag to the size that the server grants, announces it, and logs a size beyond the largest bag.
void SetBagSize(HubModule& hub, const Services& services, int32_t bonus, int32_t size, SourceLine log_line);

}  // namespace orvandel::inventory
