#pragma once

#include "inventory/hub/hub_module.h"
#include "sdk/bytes.h"

namespace orvandel::inventory {

class ItemRequests;
struct HubState;
struct Services;

/// Rebuilds the client's containers from the item section of the main player record. Every record replaces what the
/// containers held before.
class PlayerRecordLoader {
public:
    PlayerRecordLoader(HubModule& hub, const Services& services, HubState& state, const ItemRequests& requests)
        : hub_(hub), services_(services), state_(state), requests_(requests) {}

    void FillBag(ByteView section) const;
    void FillEquipped(ByteView section) const;
    /// The items whose lock is running out, wherever they are.
    void FillTimedList(ByteView section);
    void FillSmallContainers(ByteView section) const;
    /// The containers that the magic-treasure and the flying-mount services fill.
    void FillCompanionContainers(ByteView section) const;
    void FillShortcutBar(ByteView section) const;
    /// Puts the class's first skill on the bar of a character that enters the world for the first time.
    void PlaceClassSkill() const;

private:
    HubModule& hub_;
    const Services& services_;
    HubState& state_;
    const ItemRequests& requests_;
    /// The button that opens the item locks is announced once.
    bool lock_button_pending_ = true;
};

}  // namespace orvandel::inventory
