/*
 * Declares the handlers for the main player's server data. The class holds only references, so the
 * hub, services, state and loader must outlive it, and its const handlers still change the objects
 * behind them.
 */
#pragma once

#include "inventory/hub/hub_module.h"
#include "sdk/event.h"

namespace orvandel::inventory {

class PlayerRecordLoader;
struct HubState;
struct Services;

/// The main player's record, money and item values as the server sends them.
class PlayerData {
public:
    PlayerData(HubModule& hub, const Services& services, HubState& state, PlayerRecordLoader& loader)
        : hub_(hub), services_(services), state_(state), loader_(loader) {}

    int OnMainPlayerInfo(const HostEvent& event) const;
    int OnPortableStorageGrant() const;
    int OnMoneyChanged(const HostEvent& event) const;
    int OnAttributeChanges(const HostEvent& event) const;

private:
    void LoadItemSection(ByteView record) const;

    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    PlayerRecordLoader& loader_;
};

}  // namespace orvandel::inventory
