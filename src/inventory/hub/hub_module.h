#pragma once

#include "framework/kernel.h"
#include "sdk/modules/haversack.h"

namespace orvandel::inventory {

/// The hub as its own parts see it: `IHaversack`, and the module's kernel, registry and sized events.
using HubModule = TModuleHelper<IHaversack>;

}  // namespace orvandel::inventory
