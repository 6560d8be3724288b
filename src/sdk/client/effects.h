#pragma once

#include "sdk/geometry.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IEffectFunction;

/// An effect that has been loaded. It belongs to the effect manager.
class IEffect {
public:
    virtual const char* GetFile() = 0;
    /// The effect's further interface, or null when it has none.
    virtual IEffectFunction* GetFunction() = 0;

protected:
    ~IEffect() = default;
};

/// A further interface of some effects.
class IEffectFunction {
public:
    /// Makes the effect play from its beginning.
    virtual void Rewind() = 0;

protected:
    ~IEffectFunction() = default;
};

/// An effect that its owner advances, draws and releases itself.
class IEffectObject {
public:
    virtual void Advance(int32_t elapsed_ms) = 0;
    virtual void SetPosition(Point position) = 0;
    virtual void SetScale(float scale) = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void Draw() = 0;
    virtual void Release() = 0;

protected:
    ~IEffectObject() = default;
};

/// A running effect. Negative numbers stand for none.
using EffectHandle = int32_t;
inline constexpr EffectHandle kNoEffect = -1;

enum class EffectPlay : int32_t { kOnce = -1, kLoop = 1 };

class IEffectMgr {
public:
    /// Both give null when the file cannot be loaded.
    virtual IEffect* CreateEffect(const char* file, EffectPlay play, int32_t priority) = 0;
    virtual IEffectObject* CreateEffectObject(const char* file, Point position, int32_t priority, Color tint) = 0;

    virtual EffectHandle StartEffect(IEffect* effect, Point position, bool on_top) = 0;
    virtual void MoveEffect(EffectHandle handle, Point position) = 0;
    virtual void StopEffect(EffectHandle handle) = 0;

protected:
    ~IEffectMgr() = default;
};

class IImageDump;

/// The effects of skills, which the player may hide.
class IEffectModule {
public:
    virtual void SetHidden(bool hidden) = 0;

protected:
    ~IEffectModule() = default;
};

/// Shows the effects in the world.
class IEffectView {
public:
    virtual void ToggleEffects() = 0;
    virtual void DumpImages(IImageDump& dump) = 0;

protected:
    ~IEffectView() = default;
};

}  // namespace orvandel
