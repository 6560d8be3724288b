// The factories of the library Forgeworks.

#include "character/capability/fighting_capability.h"
#include "character/reputation/reputation_system.h"
#include "character/reserve/hp_mp_container.h"
#include "equipment/attributes/attr_repair.h"
#include "equipment/gems/beset.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateEquipAttrRepair, orvandel::equipment::CEquipAttrRepair)
ORVANDEL_FACTORY(CreateEquipBeset, orvandel::equipment::CEquipBeset)
ORVANDEL_FACTORY(CreateFightingCapabilitySystem, orvandel::character::CFightingCapabilitySystem)
ORVANDEL_FACTORY(CreateHpMpContainer, orvandel::character::CHpMpContainer)
ORVANDEL_FACTORY(CreateReputationSystem, orvandel::character::CReputationSystem)
