// The factories of the library Forgeworks.

#include "character/reputation/reputation_system.h"
#include "framework/factory.h"

ORVANDEL_FACTORY(CreateReputationSystem, orvandel::character::CReputationSystem)
