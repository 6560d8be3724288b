// The factories of the library Forgeworks.

#include "character/capability/fighting_capability.h"
#include "character/equip_other/equip_other.h"
#include "character/presets/equip_suit_system.h"
#include "character/reputation/reputation_system.h"
#include "character/reserve/hp_mp_container.h"
#include "equipment/attributes/attr_merge.h"
#include "equipment/attributes/attr_repair.h"
#include "equipment/attributes/god_bless_cast.h"
#include "equipment/exchange/equip_exchange.h"
#include "equipment/fashion/embroider.h"
#include "equipment/forge/equip_lock.h"
#include "equipment/forge/equip_split.h"
#include "equipment/gems/beset.h"
#include "equipment/gems/card_compose.h"
#include "equipment/gems/card_decompose.h"
#include "equipment/gems/stone_split.h"
#include "equipment/refine/refine.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateEquipAttrMerge, orvandel::equipment::CEquipAttrMerge)
ORVANDEL_FACTORY(CreateEquipAttrRepair, orvandel::equipment::CEquipAttrRepair)
ORVANDEL_FACTORY(CreateEquipBeset, orvandel::equipment::CEquipBeset)
ORVANDEL_FACTORY(CreateEquipCardCompose, orvandel::equipment::CEquipCardCompose)
ORVANDEL_FACTORY(CreateEquipCardDecompose, orvandel::equipment::CEquipCardDecompose)
ORVANDEL_FACTORY(CreateEquipExchange, orvandel::equipment::CEquipExchange)
ORVANDEL_FACTORY(CreateEquipGodBlessCast, orvandel::equipment::CEquipGodBlessCast)
ORVANDEL_FACTORY(CreateEquipEmbroider, orvandel::equipment::CEquipEmbroider)
ORVANDEL_FACTORY(CreateFightingCapabilitySystem, orvandel::character::CFightingCapabilitySystem)
ORVANDEL_FACTORY(CreateHpMpContainer, orvandel::character::CHpMpContainer)
ORVANDEL_FACTORY(CreateEquipLock, orvandel::equipment::CEquipLock)
ORVANDEL_FACTORY(CreateEquipSplit, orvandel::equipment::CEquipSplit)
ORVANDEL_FACTORY(CreateStoneSplit, orvandel::equipment::CStoneSplit)
ORVANDEL_FACTORY(CreateEquipRefine, orvandel::equipment::CEquipRefine)
ORVANDEL_FACTORY(CreateReputationSystem, orvandel::character::CReputationSystem)
ORVANDEL_FACTORY(CreateEquipOther, orvandel::character::CEquipOther)
ORVANDEL_FACTORY(CreateEquipSuit, orvandel::character::CEquipSuitSystem)
