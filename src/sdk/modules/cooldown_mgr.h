#pragma once

#include <cstdint>

#include "sdk/geometry.h"
#include "sdk/module.h"

namespace orvandel {

/// Chooses the cooldowns to remove. The last four values are the caller's own.
using CooldownPredicate = bool (*)(int32_t id, uint64_t owner, int32_t a, int32_t b, int32_t c, int32_t d);

/// Knows which skills and groups are cooling down, for whom, and draws it. An `owner` is an actor's guid.
class ICoolDownMgr2 : public IModule, public IUpdateAble, public IEventListener {
public:
    /// True while it is cooling down. `fraction` gets the part that has elapsed, and `step` the angle that the sweep
    /// covers in 100 ms; both may be null.
    virtual bool CooldownQuery(int32_t id, uint64_t owner, float* fraction, float* step) = 0;
    virtual bool LocalCooldownQuery(int32_t id, float* fraction, float* step) = 0;
    virtual bool ItemCooldownQuery(int32_t item_id, uint64_t owner, float* fraction, float* step) = 0;
    virtual bool LocalItemCooldownQuery(int32_t item_id, float* fraction, float* step) = 0;
    virtual bool HasCastEntry(uint64_t owner) = 0;
    /// In units of 100 ms.
    virtual int32_t GetCooldownDuration(int32_t id, uint64_t owner) = 0;
    /// Disabling ends every cooldown.
    virtual void SetEnabled(bool enabled) = 0;
    /// In milliseconds, or -1.
    virtual int32_t GetBaseCooldown(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) = 0;
    /// `list_flag` is 0 for the skills and 1 for the groups.
    virtual void RemoveMatching(CooldownPredicate predicate, int32_t a, int32_t b, int32_t c, int32_t d,
                                int32_t list_flag) = 0;

    /// All that a cell shows of a cooldown; the other two draw its parts.
    virtual void CooldownSweepDrawAlt(const Rect& rect, int32_t id, uint64_t owner, int32_t reserved = 0) = 0;
    virtual void CooldownSweepDraw(const Rect& rect, float fraction, float step) = 0;
    virtual void CooldownDigitsDraw(float seconds, const Rect& rect) = 0;

protected:
    ~ICoolDownMgr2() = default;
};

}  // namespace orvandel
