/*
 * Swaps the player's shortcut bar for a prepared set and back again. LoadSet turns a table row
 * into a set and returns the index that ApplyShortcutSet takes, and scripts reach both through two
 * Lua functions. The first apply records the bar's contents as ids, and `bar_saved_` guards that
 * record until RestoreShortcutBar has rebuilt the bar from it. Both directions go through
 * PutOnBar, which clears the bar and creates new items.
 */
#include "inventory/bars/shortcut_mgr.h"

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/lookup.h"
#include "framework/player.h"
#include "inventory/hub/haversack.h"
#include "sdk/client/actors.h"
#include "sdk/client/data_tables.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/item_system.h"
#include "sdk/client/script_host.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/ids/module_keys.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

constexpr TableId kSetTable{35};
constexpr int32_t kNoSet = -1;
constexpr int kCellsPerSet = 10;
// Byte offset of the first id in a row. The ids follow at every fourth byte: cell 0 is read at 2,
// cell 1 at 6 and cell 9 at 38.
constexpr size_t kFirstIdAt = 2;
/// The selection that the player's own bar had is kept under a setting named after the player.
constexpr HiddenText kSelectionSetting = "ShortcutSelect_%s"_hidden;
constexpr size_t kSettingSize = 1280;
/// A skill with this class is the one that the bar selects.
constexpr int kSelectedClass = 2;

// The quotient tells the kind: 31'234'567 / 10'000'000 is 3, a skill, and 20'000'001 gives 2, an
// item. Any other id, such as 0, gives a default entry that still takes its place in the set, so
// the ids after it keep their cells.
ShortcutEntry EntryOf(int32_t id) {
    switch (id / 10'000'000) {
        case 3: return {ShortcutEntry::Kind::kSkill, id, ContainerId::kNone};
        case 2: return {ShortcutEntry::Kind::kItem, id, ContainerId::kNone};
        default: return {};
    }
}

/// The entry of a skill that the bar holds; a skill's id names its level, other ids are keys themselves.
int32_t EntryKeyOf(int32_t id) {
    return IsSkillId(id) ? PlainSkillKey(id) : id;
}

}  // namespace

EventMapDesc CShortcutMgr::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CShortcutMgr::OnAllModulesCreated>(events::kAllModulesCreated),
    };
    return {kRows};
}

// A lookup may find nothing, so the methods below test `tables_`, `skills_` and `text_ids_` before
// they use them.
void CShortcutMgr::OnAllModulesCreated() {
    IClientKernel* kernel = Kernel();
    script_host_ = Find(kernel, keys::kScriptHost);
    tables_ = Find(kernel, keys::kResourceMgr);
    skills_ = Find(kernel, keys::kSkillService);
    text_ids_ = Find(kernel, keys::kTextIds);
    actors_ = Find(kernel, keys::kActorMgr);
    static constexpr LuaFunctionEntry kFunctions[] = {
        Lua<&CShortcutMgr::LoadSetFromScript>("lua_Shortcut_LoadSet"_hidden),
        Lua<&CShortcutMgr::ApplySetFromScript>("lua_Shortcut_ApplySet"_hidden),
    };
    RegisterLuaFunctions(script_host_, GetId(), kFunctions);
}

int CShortcutMgr::LoadSetFromScript(LuaCall& call) {
    return call.Return(LoadSet(call.Int(1)));
}

int CShortcutMgr::ApplySetFromScript(LuaCall& call) {
    const int32_t index = call.Int(1);
    // Any negative index, not only -1, asks for the player's own bar.
    if (index < 0) {
        RestoreShortcutBar();
    } else {
        ApplyShortcutSet(index);
    }
    return 0;
}

// Each call appends a set, even for an id that was loaded before. kNoSet, a missing table or a
// missing row leaves the set empty but still gives a valid index; applying such a set empties the
// bar.
int32_t CShortcutMgr::LoadSet(int32_t set_id) {
    ShortcutSet& set = sets_.emplace_back();
    const ByteView row = set_id != kNoSet && tables_ ? ByteView(tables_->FindRow(kSetTable, set_id, 2)) : ByteView();
    if (row) {
        for (int cell = 0; cell < kCellsPerSet; ++cell) set.push_back(EntryOf(row.I32(kFirstIdAt + 4 * cell)));
    }
    return static_cast<int32_t>(sets_.size()) - 1;
}

const ShortcutSet* CShortcutMgr::GetSet(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= sets_.size()) return nullptr;
    return &sets_[static_cast<size_t>(index)];
}

void CShortcutMgr::RestoreShortcutBar() {
    if (!bar_saved_) return;
    PutOnBar(saved_bar_);
    RestoreSelection();
    // From here on the next apply saves the bar afresh.
    bar_saved_ = false;
}

void CShortcutMgr::ApplyShortcutSet(int32_t index) {
    // Only the first of several applies in a row saves. Saving again would record the previous set
    // as the player's own bar.
    if (!bar_saved_) SaveBar();
    const ShortcutSet* set = GetSet(index);
    // With a bad index the bar stays as it is and the flag is not raised, so a restore after a
    // failed first apply does nothing.
    if (!set) return;
    PutOnBar(*set);
    NameSkillLevels(*set);
    SelectSkillOf(*set);
    bar_saved_ = true;
}

// The container is looked up on first use and then kept. A failed lookup leaves `bar_` null, so
// the next call tries again.
IItemContainer* CShortcutMgr::Bar() {
    if (!bar_) {
        CHaversack* hub = CHaversack::Instance();
        bar_ = ContainerOf(hub ? hub->GetItemSystem() : nullptr, ContainerId::kShortcutBar);
    }
    return bar_;
}

void CShortcutMgr::SaveBar() {
    saved_bar_.clear();
    IItemContainer* bar = Bar();
    if (!bar) return;
    for (int32_t cell = 0; cell < bar->GetCount(); ++cell) {
        IHostItem* item = bar->GetItem(cell);
        if (!item) {
            // An empty cell gets an entry too, so that an entry's index equals its cell number
            // when the bar is rebuilt.
            saved_bar_.emplace_back();
        } else if (item->GetKind() == ItemKind::kSkill) {
            saved_bar_.push_back({ShortcutEntry::Kind::kSkill, item->GetId(), ContainerId::kNone});
        } else {
            // The container that the item is counted in is saved with it, because PutOnBar chooses
            // by it where to count again.
            saved_bar_.push_back({ShortcutEntry::Kind::kItem, item->GetId(),
                                  ContainerId{item->GetAttribute(ItemAttribute::kCountedIn)}});
        }
    }
}

void CShortcutMgr::PutOnBar(const ShortcutSet& set) {
    IItemContainer* bar = Bar();
    CHaversack* hub = CHaversack::Instance();
    if (!bar || !hub) return;
    bar->ClearAll();
    for (size_t cell = 0; cell < set.size(); ++cell) {
        const ShortcutEntry& entry = set[cell];
        const auto slot = static_cast<int32_t>(cell);
        if (entry.kind == ShortcutEntry::Kind::kSkill) {
            // The bar takes what it can hold and releases the rest.
            if (IHostItem* item = hub->CreateItem(ItemKind::kSkill, entry.id)) bar->SetCell(slot, item, 1);
        } else if (entry.kind == ShortcutEntry::Kind::kItem) {
            IHostItem* item = hub->CreateItemById(entry.id);
            if (!item) continue;
            int32_t count = 0;
            if (entry.source == ContainerId::kMounts) {
                item->SetAttribute(ItemAttribute::kCountedIn, ToNumber(ContainerId::kMounts));
                hub->FindItemsById(entry.id, ContainerId::kMounts, false, nullptr, nullptr, &count);
            } else {
                // Entries from a table carry no source and are counted here, in the bag. The item
                // goes on the bar even when the count is 0.
                item->SetAttribute(ItemAttribute::kCountedIn, ToNumber(ContainerId::kBag));
                hub->FindItemsDefault(entry.id, false, nullptr, nullptr, &count);
            }
            bar->SetCell(slot, item, count);
        }
    }
}

void CShortcutMgr::NameSkillLevels(const ShortcutSet& set) const {
    if (!skills_) return;
    for (const ShortcutEntry& entry : set) {
        if (entry.kind != ShortcutEntry::Kind::kSkill) continue;
        ISkillEntry* skill = skills_->FindSkillEntry(EntryKeyOf(entry.id), 1, 0);
        // The remainder is the part of the id that names the level, which the key used for the
        // lookup leaves out.
        if (skill) skill->SetIdSuffix(entry.id % SkillLevelRange(entry.id));
    }
}

// The first skill of the selected class in cell order wins. A set without one selects 0.
void CShortcutMgr::SelectSkillOf(const ShortcutSet& set) const {
    int32_t chosen = 0;
    for (const ShortcutEntry& entry : set) {
        if (entry.kind != ShortcutEntry::Kind::kSkill || !skills_) continue;
        ISkillEntry* skill = skills_->FindSkillEntry(EntryKeyOf(entry.id), 1, 0);
        if (skill && SkillRecord(skill->GetRecord()).SkillClass() == kSelectedClass) {
            chosen = entry.id;
            break;
        }
    }
    Select(chosen);
}

void CShortcutMgr::RestoreSelection() const {
    IActor* player = LocalPlayer(actors_);
    // The setting is named after the player, so without a local player there is nothing to look up
    // and the selection stays as it is.
    if (!text_ids_ || !player) return;
    char setting[kSettingSize] = {};
    FormatString(setting, sizeof setting, kSelectionSetting, player->GetName());
    Select(text_ids_->LookupId(setting));
}

void CShortcutMgr::Select(int32_t skill_id) const {
    ISkillSelection* selection = skills_ ? skills_->GetSkillSelection() : nullptr;
    if (selection) selection->Select(skill_id, 0);
}

}  // namespace orvandel::inventory
