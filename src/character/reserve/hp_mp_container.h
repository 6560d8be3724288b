#pragma once

#include <array>
#include <optional>

#include "character/reserve/reserve_bead.h"
#include "character/reserve/reserve_requests.h"
#include "framework/images.h"
#include "framework/module.h"
#include "framework/ui.h"
#include "sdk/client/effects.h"
#include "sdk/modules/hp_mp_container.h"

namespace orvandel {
class IActorMgr;
class IContainerManager;
class IEffectPlacement;
class IHaversack;
class IHostItem;
class IItemContainer;
class ILoginMgr;
class INPCSystem;
class IResourceMgr;
class IResourceModule;
class ISafeLock;
class IScriptTable;
struct CellDrawRecord;
struct TipRequest;
}  // namespace orvandel

namespace orvandel::character {

/// The HP/MP reserve: the bead that the player has made active, its gauges, and its refills, which may be automatic.
class CHpMpContainer final : public TModule<CHpMpContainer, IHpMpContainer> {
public:
    static EventMapDesc EventMap();

    bool Activate(int32_t bag_slot, bool keep_effects_idle) override;
    bool IsActive() const override { return active_slot_ != kNoBead; }
    void RequestActivate(int32_t bag_slot) override;
    void RequestRefill() override;
    int32_t GetRefillCost(uint8_t kind) override;
    int32_t GetReserveValue(ReserveCode code) override;
    int32_t GetActiveBagSlot() const override { return active_slot_; }
    int Update(int32_t elapsed_ms) override;

    int lua_UpdateHpMpContainerInfo(LuaCall& call);
    int OnDrawGauges(CellDrawRecord& record);
    int OnTooltip(TipRequest& record);
    int OnCellState(TipRequest& record);

private:
    struct Services {
        Ui ui;
        ILoginMgr* sender = nullptr;
        IHaversack* hub = nullptr;
        IContainerManager* item_system = nullptr;
        IActorMgr* actors = nullptr;
        IResourceModule* resources = nullptr;
        IEffectMgr* effects = nullptr;
        IScriptTable* script_table = nullptr;
        INPCSystem* npcs = nullptr;
        IEffectPlacement* placement = nullptr;
        IResourceMgr* tables = nullptr;
        ISafeLock* safe_lock = nullptr;
    };

    void OnAllModulesCreated();
    void OnShutdown();
    int OnReserveReply(const HostEvent& event);
    int OnOptionReply(const HostEvent& event);
    int OnItemValueChanged(const HostEvent& event);

    bool ActivateBead(int32_t bag_slot, bool keep_effects_idle);
    /// Whether the item is linked to a cell or reserved already.
    static bool IsTaken(IHostItem& item);
    /// The level of a bead, of which the heal pace follows; none where the table has no row for it.
    std::optional<int32_t> BeadLevel(IHostItem& bead) const;
    /// Puts a reference to the bead into the reserve's cell, and marks the bead as linked.
    bool PutReference(IItemContainer& reserve, IHostItem& bead, int32_t bag_slot) const;
    void Deactivate();
    void Reset();
    void CheckRefill();
    void SendNpcFunction(NpcRequest request) const;
    void ShowHeal(Reserve reserve, int32_t amount);
    void Refresh() const;
    /// The bead in the bag, and its record. Empty while no bead is active.
    IHostItem* Bead() const;
    ReserveBead BeadRecord() const;

    Services services_;
    int32_t active_slot_ = kNoBead;
    bool auto_refill_ = false;
    /// Time to the next automatic check.
    uint32_t refill_countdown_ms_ = 4000;
    int32_t interval_ms_ = 0;
    std::array<uint32_t, kReserves> effect_countdown_ms_{};
    OwnedImage hp_gauge_;
    OwnedImage mp_gauge_;
    IEffect* gauge_effect_ = nullptr;
    EffectHandle gauge_effect_handle_ = kNoEffect;
};

}  // namespace orvandel::character
