// The factories of the library Forgeworks.

#include "equipment/attributes/attr_repair.h"
#include "equipment/gems/beset.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateEquipAttrRepair, orvandel::equipment::CEquipAttrRepair)
ORVANDEL_FACTORY(CreateEquipBeset, orvandel::equipment::CEquipBeset)
