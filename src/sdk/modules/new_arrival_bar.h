#pragma once

#include "sdk/module.h"

namespace orvandel {

/// Shows what the player has just obtained or learned in a bar of five cells, from where it can go onto the shortcut
/// bar. It has nothing to offer beyond the common operations.
class INewArrivalBarLogic : public IModule, public IEventListener, public IUpdateAble {
protected:
    ~INewArrivalBarLogic() = default;
};

}  // namespace orvandel
