#pragma once

#include <array>

#include "framework/ui.h"
#include "sdk/client/effects.h"

namespace orvandel {
class IActorMgr;
class ICapabilityCategorySource;
class ICapabilitySource;
class ICursorService;
class IHaversack;
class IInfoSystem;
class IPetSystem;
class IRecordLoader;
class IResourceMgr;
class IResourceModule;
}  // namespace orvandel

namespace orvandel::character {

/// What the fighting capability is bound to. Any of them may be missing.
struct CapabilityServices {
    Ui ui;
    IResourceModule* drawing = nullptr;
    IHaversack* hub = nullptr;
    ICapabilityCategorySource* categories = nullptr;
    IPetSystem* pets = nullptr;
    IRecordLoader* record_loader = nullptr;
    IResourceMgr* resources = nullptr;
    IActorMgr* actors = nullptr;
    /// The meridians, the titles, the enclave and the pulses, in the order of the base parts.
    std::array<ICapabilitySource*, 4> sources{};
    ICursorService* cursor = nullptr;
    IEffectMgr* effects = nullptr;
    IInfoSystem* info = nullptr;

    /// The effect that circles the breakdown's total.
    IEffect* effect = nullptr;
    EffectHandle effect_handle = kNoEffect;
};

}  // namespace orvandel::character
