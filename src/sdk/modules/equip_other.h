#pragma once

#include <cstdint>

#include "sdk/module.h"

namespace orvandel {

enum class ContainerId : int32_t;

/// What belongs to no one panel: the action mode, the NPC menu, and the scissors and rubbing on the cursor.
class IEquipOther : public IModule, public IEventListener {
public:
    /// Asks the player whether the item in that cell may be bound. False when there is nothing to ask.
    virtual bool AskBindConfirm(int32_t ignored, ContainerId container, int32_t slot) = 0;
    virtual bool IsActionModeOn() const = 0;
    virtual bool SetActionMode(bool on) = 0;
    virtual bool HasPendingSkillAction() const = 0;
    /// Appends lines to one of the client's tip records, which has room for `capacity` of them.
    virtual void AddEquipTipLines(void* tip_record, int capacity, int32_t id, bool own, int kind) = 0;

protected:
    ~IEquipOther() = default;
};

}  // namespace orvandel
