#pragma once

#include <cstdint>
#include <vector>

#include "inventory/hub/hub_parts.h"
#include "sdk/cell.h"
#include "sdk/records/definitions.h"

namespace orvandel {
class IHaversack;
class IActorStateSet;
class IHostItem;
class IPlayerSkills;
class IUiControl;
class IUseQueue;
enum class PlayerState : int32_t;
struct Rect;
}  // namespace orvandel

namespace orvandel::inventory {

class ItemRequests;
struct CastArguments;
class TeleportUse;
class TrackedItems;
class UseChecks;
struct HubState;
struct ItemTables;
struct Services;

/// The small panel that takes one bag item for an NPC's service, and shows it in a cell of its own.
class ServicePanel {
public:
    /// The service that opens it.
    static constexpr int32_t kService = 104;
    static constexpr int32_t kNoPanel = -1;

    ServicePanel(IHaversack& hub, const Services& services, const ItemRequests& requests)
        : hub_(hub), services_(services), requests_(requests) {}

    /// The service that an NPC offers; gives whether it is the panel's.
    bool Open(int32_t service);
    /// Open while it shows one of its rows and takes items; the scripts end that with the doing flag.
    bool IsOpen() const { return panel_ != kNoPanel && doing_; }
    void Show(bool show) const;
    void Clear();
    void SetDoing(bool doing) { doing_ = doing; }
    /// Whether it takes items now.
    bool IsDoing() const { return doing_; }

    void Put(Cell cell);
    void PutBagItem(int32_t slot) { Put(BagCell(slot)); }
    void Run() const;
    void Mark(int32_t slot);
    void Unmark();
    int32_t MarkedSlot() const { return marked_slot_; }

private:
    void Place(IUiControl& control, const Rect& rect) const;

    IHaversack& hub_;
    const Services& services_;
    const ItemRequests& requests_;
    int32_t panel_ = kNoPanel;
    bool doing_ = false;
    int32_t marked_slot_ = kNoSlot;
};

/// Carries out a use once it has been routed: the common end of every use that casts a skill, and the items that need
/// more than one plain request.
class UseFlows {
public:
    struct Parts : HubParts {
        const ItemTables& tables;
        UseChecks& checks;
        TeleportUse& teleport;
        TrackedItems& tracked;
    };

    explicit UseFlows(const Parts& parts) : parts_(parts) {}

    /// 1 when the use went on, waits for a target or a place, or was queued; 0 when it was refused.
    int UseItem(int32_t skill_id, int32_t item_id, Cell cell, int32_t page, int32_t value, int32_t target_id);
    int UseSkillItem(IHostItem& item, Cell cell);
    void UseLevelBoundItem(ConsumableDefinition definition, Cell cell);
    void UseBagExpansionItem(ConsumableDefinition definition, Cell cell);
    /// The answer yes to the offer of the bag's closed cells; buys the offered number, 1 to 60.
    void BuyBagSlots();
    /// The text that the use table shows before the item's use.
    bool FindUsePrompt(int32_t item_id, int32_t* text) const;
    bool TrackItemFromTable(IHostItem& item);

private:
    bool PassesRequirement(int32_t& skill_id, int32_t item_id, IPlayerSkills& skills) const;
    void FollowSelection(IActorStateSet& states, IPlayerSkills& skills, int32_t skill_id) const;
    int EnterUseState(int32_t skill_id, int32_t item_id, Cell cell, int32_t page, int32_t value, ByteView skill);
    int StartCast(const CastArguments& cast, int32_t item_id, int32_t target_id, ByteView record,
                  IActorStateSet& states, IPlayerSkills& skills);
    static void Queue(IUseQueue& queue, const CastArguments& cast);
    int ReportBlockedUse(PlayerState blocking, bool item_use) const;
    /// False, with a message, when the item is for a mentor or a player and the picked target is not one.
    bool HasTargetFor(ConsumableDefinition definition) const;
    /// Arms the teleport that the item casts, moves the link mark from the item that waited onto this one, and opens
    /// the travel panel.
    void ArmTeleport(ConsumableDefinition definition, Cell cell);
    bool MayUseItemsNow() const;

    Parts parts_;
};

}  // namespace orvandel::inventory
