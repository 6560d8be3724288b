#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

class IHostItem;

/// The fighting-capability score of the player, of pets and of single items.
class IFightingCapabilitySystem : public IModule, public IEventListener {
public:
    /// The `who` of the local player.
    static constexpr int kLocalPlayer = 1;
    /// The `pet_index` of an item that a player wears.
    static constexpr int kNoPet = -1;

    /// Works everything out again and gives the total.
    virtual int32_t Recalculate(int who) = 0;
    virtual int32_t GetBaseScore() = 0;
    virtual int32_t GetEquipmentScore() = 0;
    /// Of the local player when `own`, else of the inspected one.
    virtual int32_t GetCategoryScore(int category, bool own) = 0;
    virtual int32_t GetCategoriesScore() = 0;
    virtual int32_t GetPetsScore() = 0;
    /// `record` is 1 for a player's equipment, which may earn the special bonus, and 0 for a pet's.
    virtual int32_t GetItemScore(IHostItem* item, int record, int pet_index, int own_player) = 0;
    virtual int32_t GetPetItemScore(IHostItem* pet, int32_t* base_part, int32_t* skill_part, int32_t* level_part,
                                    int ignored) = 0;
    virtual int32_t GetPetScoreAt(int index, int32_t* base_part, int32_t* skill_part, int32_t* level_part) = 0;
    /// The score of an item of any kind.
    virtual int32_t GetAnyItemScore(IHostItem* item, int record, int own_player) = 0;
    /// Recalculates the local player's score, and rebuilds both breakdown lists.
    virtual void RefreshAll() = 0;

    /// Destroys the module, and frees its memory too when bit 0 of `flags` is set. Gives the module's address. Two
    /// more operations follow it.
    virtual void* DeletingDestructor(uint32_t flags) = 0;

    /// What the items of the god-skill bag add, and what one of them adds.
    virtual int32_t GetExtraContainerScore() = 0;
    virtual int32_t GetExtraItemScore(IHostItem* item) = 0;

protected:
    ~IFightingCapabilitySystem() = default;
};

}  // namespace orvandel
