// The factories of the library Forgeworks.

#include "character/reputation/reputation_system.h"
#include "equipment/attributes/attr_repair.h"
#include "equipment/gems/beset.h"
#include "equipment/refine/refine.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateEquipAttrRepair, orvandel::equipment::CEquipAttrRepair)
ORVANDEL_FACTORY(CreateEquipBeset, orvandel::equipment::CEquipBeset)
ORVANDEL_FACTORY(CreateEquipRefine, orvandel::equipment::CEquipRefine)
ORVANDEL_FACTORY(CreateReputationSystem, orvandel::character::CReputationSystem)
