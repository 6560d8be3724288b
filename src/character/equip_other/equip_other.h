#pragma once

#include <memory>
#include <string>

#include "character/equip_other/equip_skill.h"
#include "equipment/shared/services.h"
#include "framework/module.h"
#include "framework/tables.h"
#include "sdk/modules/equip_other.h"

namespace orvandel {
class IEquipItem;
class IItemPropertyService;
class ISkillCaster;
struct CancelRecord;
struct CellRecord;
struct CursorRecord;
struct DialogAnswer;
struct UiCommandRecord;
}  // namespace orvandel

namespace orvandel::character {

/// What has no panel of its own: the action mode, in which a click on equipment offers to split it; the panels that
/// an NPC's menu or a script opens by number; the fee check of a bound item on the cursor; the question before an
/// item is bound; extra tooltip lines; and the scissors and rubbing, which `CEquipSkill` carries.
class CEquipOther final : public TModule<CEquipOther, IEquipOther> {
public:
    static EventMapDesc EventMap();

    bool AskBindConfirm(int32_t ignored, ContainerId container, int32_t slot) override;
    bool IsActionModeOn() const override { return action_mode_; }
    bool SetActionMode(bool on) override;
    bool HasPendingSkillAction() const override { return skill_ && skill_->IsArmed(); }
    void AddEquipTipLines(void* tip_record, int capacity, int32_t id, bool own, int kind) override;

    /// What a bound equipment item costs to move onto the cursor: 0 for anything else.
    static int64_t ItemFee(IHaversack* hub, IHostItem* item);

private:
    void OnAllModulesCreated();
    void OnShutdown();
    int OnPlayerMoved();
    int OnNpcMenuChosen(const HostEvent& event);
    int OnActorNotice(const HostEvent& event) const;
    int OnItemUsedOn(const HostEvent& event);
    int OnPickTargetChosen(const HostEvent& event);
    int OnPickEnded();
    int OnMessageBoxAnswer(const HostEvent& event);

    int OnDialogAnswer(DialogAnswer& answer);
    int OnCellClick(CellRecord& record);
    int OnCursorQuery(CursorRecord& record);
    int OnUiCommand(UiCommandRecord& record);
    int OnCellUse();
    int OnCancel(CancelRecord& record);

    int LuaSetActionMode(LuaCall& call);
    void LuaOpenNoticeDialog();
    void LuaCheckCursorItemCost(LuaCall& call);
    void LuaOpenModulePanel(LuaCall& call);
    int LuaGetActionText(LuaCall& call);
    void LuaSetKeepActionMode(LuaCall& call);

    void OpenSplitDialog(Cell cell, IEquipItem& equip);
    void CheckCursorItemCost();
    /// The panel of that number: its first operation, with `mode` where it takes one.
    void OpenPanel(int number, int mode = 0);
    void OpenSecondPanel();
    const char* ActionCommand() const;
    /// False, with a message, when the bag has no free cell.
    bool BagHasRoom() const;

    equipment::PanelServices services_;
    ISkillCaster* dialog_context_ = nullptr;
    IItemPropertyService* properties_ = nullptr;
    LoadedTable tip_table_;
    std::unique_ptr<CEquipSkill> skill_;
    bool action_mode_ = false;
    bool keep_action_mode_ = false;
    Cell split_target_{ContainerId{-1}, -1};
    /// The UI command and cursor of the action mode, from the table; the pick's own when empty.
    std::string action_command_;
};

}  // namespace orvandel::character
