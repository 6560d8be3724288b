#pragma once

#include "sdk/plain_types.h"

namespace orvandel {

class IActor;
class IEffect;

/// Where on an actor an effect is shown.
enum class AttachmentPoint : int32_t { kBody = 0, kAboveHead = 3 };

/// Shows an effect on an actor, following it as it moves.
class IEffectPlacement {
public:
    virtual void PlaceEffect(IEffect* effect, IActor* actor, AttachmentPoint point) = 0;

protected:
    ~IEffectPlacement() = default;
};

}  // namespace orvandel
