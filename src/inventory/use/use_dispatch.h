#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "inventory/hub/hub_parts.h"
#include "sdk/client/hook_records.h"
#include "sdk/records/definitions.h"

namespace orvandel {
class IHaversack;
class IHostItem;
}  // namespace orvandel

namespace orvandel::inventory {

class ItemRequests;
class ServicePanel;
class TargetedUse;
class UseChecks;
class UseFlows;
struct HubState;
struct Services;

/// The use of an item from a cell: the refusals that every bag item passes, and where each kind of item goes then.
class UseDispatch {
public:
    struct Parts : HubParts {
        UseChecks& checks;
        UseFlows& flows;
        ServicePanel& panel;
        TargetedUse& targeted;
        /// Moves an item onto its equipment cell as a drop there would: (source, position) -> handled.
        std::function<int(Cell, int32_t)> equip;
    };

    explicit UseDispatch(const Parts& parts) : parts_(parts) {}

    /// The use hook of the bag, the shortcut bar and the worn items. Always 0, so the client does nothing further.
    int OnCellUse(const CellRecord& record);
    void UseShortcutCell(const CellRecord& record);
    /// 1 where a route says so.
    int UseItemDispatch(const CellRecord& record);

    /// The last use hook's record; the question about a consumable of subtype 15 answers for its cell.
    const CellRecord& UseContext() const { return use_context_; }
    /// The bag slot of the item whose use last opened the rename dialog.
    int32_t DialogSlot() const { return dialog_slot_; }
    /// The skill that a shortcut has asked to cast, 0 when none.
    int32_t PendingSkillUse() const { return pending_skill_use_; }

private:
    bool IsPanelOpen() const;
    bool IsRefused(const CellRecord& record, IHostItem& item);
    int Route(const CellRecord& record, IHostItem& item);
    void PutOn(Cell cell, IHostItem& item);
    /// Nothing for a subtype that has no route of its own here.
    std::optional<int> RouteFunctionalItem(Cell cell, ConsumableDefinition definition);
    /// Whether the subtype has a route of its own.
    bool RouteConsumable(const CellRecord& record, IHostItem& item, int subtype);
    void AskForPetCell(Cell cell, IHostItem& item);
    void ShowUsePrompt(Cell cell, IHostItem& item, int32_t text);
    void TakeOff(const CellRecord& record);

    Parts parts_;
    CellRecord use_context_;
    int32_t dialog_slot_ = kNoSlot;
    int32_t pending_skill_use_ = 0;
};

}  // namespace orvandel::inventory
