#pragma once

#include <deque>

#include "framework/module.h"
#include "sdk/modules/shortcut_mgr.h"

namespace orvandel {
class IActorMgr;
class IItemContainer;
class IResourceMgr;
class IScriptHost;
class ISkillService;
class ITextIdService;
}  // namespace orvandel

namespace orvandel::inventory {

/// Puts a set of ten skills and items from a data table on the shortcut bar in place of the player's own, and puts the
/// player's own back. It only changes what the client shows: nothing goes to the server or to disk.
class CShortcutMgr final : public TModule<CShortcutMgr, IShortCutMgr> {
public:
    static EventMapDesc EventMap();

    int32_t LoadSet(int32_t set_id) override;
    const ShortcutSet* GetSet(int32_t index) override;
    void RestoreShortcutBar() override;
    void ApplyShortcutSet(int32_t index) override;
    bool IsBarSaved() override { return bar_saved_; }

private:
    void OnAllModulesCreated();
    int LoadSetFromScript(LuaCall& call);
    int ApplySetFromScript(LuaCall& call);

    IItemContainer* Bar();
    void SaveBar();
    void PutOnBar(const ShortcutSet& set);
    void NameSkillLevels(const ShortcutSet& set) const;
    void SelectSkillOf(const ShortcutSet& set) const;
    void RestoreSelection() const;
    void Select(int32_t skill_id) const;

    IScriptHost* script_host_ = nullptr;
    IResourceMgr* tables_ = nullptr;
    ISkillService* skills_ = nullptr;
    ITextIdService* text_ids_ = nullptr;
    IActorMgr* actors_ = nullptr;
    /// A set that `GetSet` has handed out stays where it is while more are loaded.
    std::deque<ShortcutSet> sets_;
    ShortcutSet saved_bar_;
    bool bar_saved_ = false;
    IItemContainer* bar_ = nullptr;
};

}  // namespace orvandel::inventory
