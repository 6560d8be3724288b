#pragma once

namespace orvandel {
class IHaversack;
}

namespace orvandel::inventory {

class ItemRequests;
struct HubState;
struct Services;

/// What most parts of the hub are given: the hub itself, its services, the state that they share and the requests.
struct HubParts {
    IHaversack& hub;
    const Services& services;
    HubState& state;
    const ItemRequests& requests;
};

}  // namespace orvandel::inventory
