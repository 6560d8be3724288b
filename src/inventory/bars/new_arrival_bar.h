#pragma once

#include <array>
#include <deque>

#include "framework/module.h"
#include "framework/owned.h"
#include "framework/ui.h"
#include "inventory/loading/equipment_skills.h"
#include "sdk/client/hook_records.h"
#include "sdk/modules/new_arrival_bar.h"

namespace orvandel {
class IEffectMgr;
class IEffectObject;
class IHostItem;
class IItemContainer;
class ISkillService;
class ITimeSource;
class IWindowService;
}  // namespace orvandel

namespace orvandel::inventory {

class CHaversack;

/// Five cells (container 68) that show what the player has just obtained and can use quickly, and the skills that he
/// has just learned. A new cell glows for ten seconds or until it is pressed. What does not fit waits in a queue. Every
/// item that it shows is a copy of its own.
class CNewArrivalBarLogic final : public TModule<CNewArrivalBarLogic, INewArrivalBarLogic>, public NewArrivalOffers {
public:
    static EventMapDesc EventMap();

    int Update(int32_t elapsed_ms) override;
    /// A skill that a piece of equipment has just given.
    void AddToNewArrivalBar(IHostItem& skill_item) override { AddToBar(skill_item); }

private:
    struct CellState {
        bool seen = false;
        uint32_t added_at_ms = 0;
    };
    /// What the announcement of an obtained item needs of it.
    struct Obtained {
        uint64_t guid = 0;
        int32_t id = 0;
        int32_t stack_count = 0;
    };

    void OnAllModulesCreated();
    void OnModuleShutdown();
    void OnItemObtained(const HostEvent& event);
    void OnSkillListUpdate(const HostEvent& event);
    void OnDialogAnswer(const HostEvent& event);
    int OnCellDraw(const CellDrawRecord& record);
    int OnCellState(CellStateRecord& record) const;
    int OnCellMove(const CellMoveRecord& record);
    int OnCellPress(const CellRecord& record);
    static int OnCellRelease() { return 0; }

    void ShowNewArrival(const Obtained& obtained, int32_t number);
    void AddToBar(IHostItem& source);
    void RemoveFromBar(int32_t cell);
    /// Moves queued entries into free cells, the first first, at most `count`.
    void TakeFromQueue(size_t count);
    bool IsShownOrQueued(int32_t item_id) const;
    void SetWindowShown(bool shown) const;
    void SendShortcut(IHostItem& item, bool skill, int32_t bar_slot) const;
    bool HasFiveCells() const;

    CHaversack* hub_ = nullptr;
    ISkillService* skills_ = nullptr;
    IItemContainer* bar_ = nullptr;
    IEffectMgr* effects_ = nullptr;
    Owned<IEffectObject> highlight_;
    IWindowService* window_ = nullptr;
    ITimeSource* clock_ = nullptr;
    Ui ui_;
    std::deque<Owned<IHostItem>> queue_;
    std::array<CellState, 5> cells_{};
};

}  // namespace orvandel::inventory
