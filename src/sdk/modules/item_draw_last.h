#pragma once

#include "sdk/module.h"

namespace orvandel {

/// Paints the state of every item cell over its own drawing: hovered, held by a hotkey, unusable, new. It has nothing
/// to offer beyond the common operations.
class IItemDrawLastLogic : public IModule, public IEventListener {
protected:
    ~IItemDrawLastLogic() = default;
};

}  // namespace orvandel
