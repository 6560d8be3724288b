#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

/// One of the four reserves of a bead.
enum class ReserveCode : int32_t { kPlayerHp = 101, kPlayerMp = 102, kPetHp = 103, kPetMp = 104 };

/// The HP/MP reserve: a bead in the bag from which the player and the pet are refilled.
class IHpMpContainer : public IModule, public IEventListener, public IUpdateAble {
public:
    /// The bag slot that stands for no bead.
    static constexpr int32_t kNoBead = -1;

    /// Takes note that the server has made this bag item the active bead.
    virtual bool Activate(int32_t bag_slot, bool keep_effects_idle) = 0;
    virtual bool IsActive() const = 0;
    /// Asks the server to activate a bead, or with `kNoBead` to deactivate the active one.
    virtual void RequestActivate(int32_t bag_slot) = 0;
    virtual void RequestRefill() = 0;
    /// The cost of filling all four reserves.
    virtual int32_t GetRefillCost(uint8_t kind) = 0;
    /// What is left in a reserve; 0 without an active bead.
    virtual int32_t GetReserveValue(ReserveCode code) = 0;
    virtual int32_t GetActiveBagSlot() const = 0;

protected:
    ~IHpMpContainer() = default;
};

}  // namespace orvandel
