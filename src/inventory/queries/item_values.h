#pragma once

#include <cstdint>

#include "sdk/modules/haversack.h"

namespace orvandel {
class IActorMgr;
class ISync;
}  // namespace orvandel

// What a host item's records say. The item may be null.
namespace orvandel::inventory {

int32_t GetItemValueByKind(IHostItem* item, ItemValue which);
/// Whether the item's definition lets it be time-locked. Unlike the values above, this needs no instance record.
bool DefinitionAllowsLocking(IHostItem* item);
TimeLimitState GetTimeLimitState(IHostItem* item, ISync* sync);
/// The state of a lock with that time: -1 for good, else until that second of the server's clock.
TimeLimitState LockStateAt(int32_t lock_time, ISync* sync);

/// Whether the local player has that class, or the code stands for every class.
bool MatchesPlayerClass(int32_t class_code, IActorMgr* actors);

}  // namespace orvandel::inventory
