// The factories of the library Forgeworks.

#include "character/reputation/reputation_system.h"
#include "character/reserve/hp_mp_container.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateHpMpContainer, orvandel::character::CHpMpContainer)
ORVANDEL_FACTORY(CreateReputationSystem, orvandel::character::CReputationSystem)
