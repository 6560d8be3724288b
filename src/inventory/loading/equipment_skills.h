#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

namespace orvandel::inventory {

struct Services;

/// Takes what the new-arrival bar is offered.
class NewArrivalOffers {
public:
    virtual void AddToNewArrivalBar(IHostItem& skill_item) = 0;

protected:
    ~NewArrivalOffers() = default;
};

/// Why a piece of equipment is announced.
enum class EquipmentChange : int32_t { kTakenOff = 0, kPutOn = 1, kBroken = 2, kRepaired = 3 };

/// Tells the skill interface which skills a piece of equipment, and the suit that it belongs to, give or take away.
class EquipmentSkills {
public:
    /// The new-arrival bar, or null while it does not exist.
    using FindNewArrivals = NewArrivalOffers* (*)();

    EquipmentSkills(IHaversack& hub, const Services& services, FindNewArrivals find_new_arrivals)
        : hub_(hub), services_(services), find_new_arrivals_(find_new_arrivals) {}

    /// `quiet` offers nothing to the new-arrival bar; a `learned` of 0 announces no skill as gained.
    void Announce(IHostItem& item, EquipmentChange change, bool quiet, int32_t learned) const;

private:
    struct Step {
        bool quiet;
        int32_t learned;
    };

    /// False when a worn piece cannot be read, which ends the whole announcement.
    bool AnnounceOwnSkill(IHostItem& item, int32_t skill_id, EquipmentChange change, Step step) const;
    void AnnounceSuitSkills(int32_t suit_id, EquipmentChange change, Step step) const;
    void AnnounceSkill(int32_t skill_id, bool gained, Step step, int32_t previous) const;
    void OfferToNewArrivals(int32_t skill_id) const;
    void Send(int32_t skill_id, bool gained) const;

    IHaversack& hub_;
    const Services& services_;
    FindNewArrivals find_new_arrivals_;
};

}  // namespace orvandel::inventory
