#pragma once

#include <array>
#include <cstdint>

#include "equipment/shared/services.h"
#include "framework/kernel.h"
#include "sdk/cell.h"

namespace orvandel {
struct CursorRecord;
struct HostEvent;
}  // namespace orvandel

namespace orvandel::character {

/// What a tool on the cursor does to the skill of the equipment that it is used on.
enum class SkillTool : int32_t { kNone = 0, kScissors = 1, kRubbing = 2 };

/// The scissors, which cut a skill off a piece of equipment, and the rubbing, which copies one onto it. The player
/// uses the tool, picks the equipment with the tool's cursor and confirms; the request then goes out through the item
/// lock.
class CEquipSkill final : public CSingleton<CEquipSkill> {
public:
    explicit CEquipSkill(const equipment::PanelServices& services) : services_(services) {}
    virtual ~CEquipSkill() = default;

    bool IsArmed() const { return armed_; }
    /// The cursor of the armed tool.
    const char* CursorName() const;

    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    int OnMessageBoxAnswer(const HostEvent& event);
    int OnCursorQuery(CursorRecord& record) const;
    /// True when a tool was armed.
    bool Disarm();

private:
    /// The tool's cell and the target's, as the request names them.
    struct PendingAction {
        Cell tool{ContainerId{-1}, -1};
        int32_t tool_extra = -1;
        Cell target{ContainerId{-1}, -1};
        int32_t last = -1;
    };

    bool CheckTarget(Cell target);
    bool CheckScissorsTarget(Cell target, IHostItem* item);
    bool CheckRubbingTarget(Cell target, IHostItem* item);
    void Send(PendingAction& action) const;

    const equipment::PanelServices& services_;
    bool armed_ = false;
    SkillTool mode_ = SkillTool::kNone;
    Cell tool_{ContainerId{-1}, -1};
    int32_t tool_extra_ = -1;
    PendingAction scissors_;
    PendingAction rubbing_;
};

}  // namespace orvandel::character
