#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

/// What a host item is. It decides the item's object and the layout of its records.
enum class ItemKind : int32_t {
    /// Points at the item in another cell.
    kReference = 0,
    kConsumable = 1,
    kEquipment = 2,
    kPet = 3,
    kTaskItem = 5,
    kMaterial = 6,
    /// A card, gem or stone.
    kCard = 7,
    /// A consumable that casts a skill.
    kSkillItem = 8,
    kTrumpActiveSkill = 9,
    kTrumpPassiveSkill = 10,
    kTrumpAttribute = 11,
    kPetSkill = 13,
    kMount = 14,
    kPetEgg = 15,
    /// A skill shown as an item. The skill service makes its object.
    kSkill = 16,
    kTrump = 17,
    kTrumpSkill = 18,
    kTitle = 19,
    kSpirit = 20,
    kTerritoryAnimal = 21,
    kFlyingMount = 22,
};

}  // namespace orvandel
