#pragma once

#include "sdk/module.h"

// The one key of each service and module, with the interface that it answers to.
namespace orvandel {

class IClientDownload;
class IMainspring;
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
inline constexpr ModuleKey<IMainspring> kMainspring{"Mainspring"};
inline constexpr ModuleKey<IClientDownload> kClientDownload{"ClientDownload"};

}  // namespace keys
}  // namespace orvandel
