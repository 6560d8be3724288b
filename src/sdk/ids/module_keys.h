#pragma once

#include "sdk/module.h"

// The one key of each service and module, with the interface that it answers to.
namespace orvandel {

class IScriptHost;

namespace keys {

// The client's user interface and drawing.
inline constexpr ModuleKey<IScriptHost> kScriptHost{"GameUI"};

// The client's items, data, actors and network.

// The client's other game modules.

// Haversack.

// Forgeworks.

// Gatehouse.

// Mainspring.

}  // namespace keys
}  // namespace orvandel
