#pragma once

#include <optional>

#include "equipment/shared/panel.h"
#include "equipment/shared/target_pick.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/equip_panels.h"

namespace orvandel::equipment {

/// The equipment lock: a lock item used on a piece of equipment in the bag, confirmed in the lock dialog, goes out
/// as the use of the item on that cell, once the player's item lock allows it.
class CEquipLock final : public TPanel<CEquipLock, IEquipLock> {
public:
    static EventMapDesc EventMap();

    /// The lock opens through the use of an item.
    void OpenPanel() override {}
    bool IsPanelOpen() const override { return open_; }

private:
    void OnAllModulesCreated();
    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    void OnPickEnded() { pick_.Stop(); }

    void LuaConfirm(LuaCall& call);
    void LuaCancel() { Reset(); }

    void Reset();

    bool open_ = false;
    TargetPick pick_{services_, kTargetPickAction};
    std::optional<Cell> lock_item_;
    std::optional<Cell> target_;
};

}  // namespace orvandel::equipment
