/*
 * Plays the client's skill services with answers that come from public fields. SkillService is the
 * centre: it keeps the learned SkillEntry objects through their host items, holds the one
 * PlayerSkills, and reads records from a table that it looks up once at the start. SkillCaster has
 * no records of its own and asks SkillService for them. Requests are traced, and some, such as
 * SetSkill and SetSkillTarget, also change what is read later.
 */
#pragma once

#include <map>

#include "framework/owned.h"
#include "host/service.h"
#include "host/services/data_tables.h"
#include "sdk/client/skills.h"
#include "sdk/modules/item.h"

namespace orvandel::host {

/// A skill, which is also the item object of its own host item. Its id at a level is its key x 100 + that level.
class SkillEntry final : public ISkillEntry, public IItem {
public:
    // Both references are kept, so the trace and the host item have to outlive the entry, which
    // becomes the host item's item object here.
    SkillEntry(Trace& trace, IHostItem& host_item, int32_t key);

    int32_t GetCurrentIndex() override { return level; }
    int32_t GetSkillIdAt(int32_t index) override;
    int32_t GetSkillItemId() override { return key_; }
    // The cooldown goes with the skill at its present level, so this id changes when Setup changes
    // the level: key 12 gives 1201 at level 1 and 1202 at level 2.
    int32_t GetCooldownId() override { return GetSkillIdAt(level); }
    void GetRecordInto(WritableBytes& result) override { result = GetRecord(); }
    WritableBytes GetRecord() { return record; }
    int32_t GetState() override { return state; }
    // The level offset is ignored here and below: one value answers for all levels.
    int32_t GetFirstRequirement(int32_t /*level_offset*/) override { return first_requirement; }
    int32_t GetSecondRequirement(int32_t /*level_offset*/) override { return second_requirement; }
    IHostItem* GetHostItem() override { return &host_item_; }
    void Setup(int32_t new_level, WritableBytes new_record) override;
    void SetIdSuffix(int32_t suffix) override { id_suffix = suffix; }
    void SetState(int32_t new_state) override { state = new_state; }
    // Releases the host item; the entry's own memory is freed by Release below.
    void Destroy() override { host_item_.Release(); }

    // Entries have to come from new, as CreateSkillEntry makes them, and must not be touched after
    // this call.
    void Release() override { delete this; }
    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t /*elapsed_ms*/) override {}
    const char* GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) override { return tip; }
    void AttachHostItem(IHostItem* /*host_item*/, WritableBytes /*definition*/, int32_t /*count*/) override {}
    IItemImage* MakeStateImage(ItemImageState /*state*/) override { return nullptr; }
    bool BindsOnUse() override { return false; }
    void GetNameAndColor(char* /*name*/, int32_t /*name_size*/, char* /*color*/, int32_t /*color_size*/) override {}

    int32_t level = 1;
    int32_t id_suffix = 0;
    int32_t state = 0;
    int32_t first_requirement = 0;
    int32_t second_requirement = 0;
    // A view of a table row and not a copy. Setup sets it, so an entry has no row before that
    // call.
    WritableBytes record;
    const char* tip = "skill";

private:
    Trace& trace_;
    IHostItem& host_item_;
    int32_t key_;
};

/// A stand-in that traces the use that it is asked to keep.
template <class Interface>
class TracedUseQueue : public Service, public Interface {
public:
    using Service::Service;

    // These five setters keep nothing, so a queued use can be seen in the trace alone.
    void SetQueuedSkill(int32_t skill_id) override { Record("SetQueuedSkill", skill_id); }
    void SetQueuedContainer(ContainerId container) override { Record("SetQueuedContainer", container); }
    void SetQueuedSlot(int32_t slot) override { Record("SetQueuedSlot", slot); }
    void SetQueuedPage(int32_t page) override { Record("SetQueuedPage", page); }
    void SetQueuedValue(int32_t value) override { Record("SetQueuedValue", value); }
};

class PlayerSkills final : public TracedUseQueue<IPlayerSkills> {
public:
    // Names itself, since it is made directly as a member of SkillService.
    explicit PlayerSkills(Client& client) : TracedUseQueue(client) { SetName("PlayerSkills"); }

    int32_t GetCurrentSkill() override { return current_skill; }
    int32_t GetCurrentKey() override { return current_skill; }
    int32_t GetStoredSkill() override { return stored_skill; }
    void SetSkill(int32_t skill_id, int32_t level) override;
    // Traced only: unlike SetSkill, it leaves current_skill as it was.
    void SelectSkill(int32_t skill_id) override { Record("SelectSkill", skill_id); }
    int32_t GetSkillTarget() override { return target_id; }
    void SetSkillTarget(int32_t actor_id) override;

    int32_t current_skill = 0;
    int32_t stored_skill = 0;
    int32_t target_id = 0;
};

class SkillCaster final : public TracedUseQueue<ISkillCaster> {
public:
    using TracedUseQueue::TracedUseQueue;

    void FindSkillInto(int32_t a0, ByteView& result) override { result = FindSkill(a0); }
    ByteView FindSkill(int32_t skill_id);
    int32_t GetCastMode(ByteView /*skill_record*/) override { return cast_mode; }

    int32_t cast_mode = 1;
};

/// The skills' records are the rows of the resource table 3.
class SkillService final : public Service, public ISkillService, public ISkillSelection {
public:
    explicit SkillService(Client& client) : Service(client), player_skills(client) {}

    // Not to be called before OnServicesCreated has set records_, which is null until then.
    RecordTable& Records() { return *records_; }
    /// Makes the player know a skill, with the record of that level if there is one.
    SkillEntry& Learn(int32_t key, int32_t level = 1);
    void OnServicesCreated() override;
    // Gives up the learned skills' host items while the service itself still exists.
    void OnShutdown() override { known_.clear(); }

    void GetSkillRecordInto(int32_t a0, ByteView& result) override { result = GetSkillRecord(a0); }
    // Takes a whole skill id, that is key x 100 + level, and not a key.
    ByteView GetSkillRecord(int32_t skill_id) { return Records().FindRow(skill_id); }
    ISkillEntry* FindSkillEntry(int32_t key, int32_t scope, int32_t option) override;
    SkillEntry* CreateSkillEntry(int32_t key) override;
    // With has_skills off callers get null, as for a player without skills. The player id is
    // ignored.
    IPlayerSkills* GetPlayerSkills(int32_t /*player_id*/) override { return has_skills ? &player_skills : nullptr; }
    ISkillSelection* GetSkillSelection() override { return this; }
    uint64_t GetSkillOwner(int32_t skill_id) override;
    int32_t GetReplacementSkill(int32_t skill_id) override { return ValueOr(replacements, skill_id); }
    bool IsSkillPermitted(int32_t /*scope*/, int32_t /*key*/) override { return permits_skills; }
    int32_t GetCellSkill(int32_t slot) override { return ValueOr(window_skills, slot); }
    // The number that a cell holds is already the skill id, so it goes back unchanged.
    int32_t GetSkillId(int32_t cell_skill) override { return cell_skill; }
    IHostItem* GetCellObject(Cell cell) override;
    int32_t GetShortcutValue() override { return shortcut_value; }
    // Only the first byte of the block gets into the trace.
    void TakeShortcutBlock(ByteView block) override { Record("TakeShortcutBlock", block.Sub(0, 1)); }
    bool IsCastTimedSkill(int32_t skill_id) override { return cast_cooldowns.contains(skill_id); }
    int32_t GetCastCooldown(int32_t skill_id, int32_t, int32_t) override { return ValueOr(cast_cooldowns, skill_id); }
    // The key doubles as the index into the same map, and 0 is given for a key without a bonus.
    // With cooldown_bonuses {12: 500}, key 12 gives index 12, for which GetCooldownBonus gives
    // 500; key 13 gives index 0.
    int32_t GetCooldownBonusIndex(int32_t key) override { return cooldown_bonuses.contains(key) ? key : 0; }
    int32_t GetCooldownBonus(int32_t index) override { return ValueOr(cooldown_bonuses, index); }
    void Select(int32_t skill_id, int32_t option) override { Record("Select", skill_id, option); }

    PlayerSkills player_skills;
    bool has_skills = true;
    bool permits_skills = true;
    int32_t shortcut_value = 0;
    /// By skill id. A skill without an owner here is the player's; one with a cast cooldown is cast-timed.
    std::map<int32_t, uint64_t> owners;
    std::map<int32_t, int32_t> replacements;
    std::map<int32_t, int32_t> cast_cooldowns;
    /// By skill key.
    std::map<int32_t, int32_t> cooldown_bonuses;
    /// By slot.
    std::map<int32_t, int32_t> window_skills;

private:
    // By skill key. Holds the host items, from which the entries are reached through
    // GetItemObject.
    std::map<int32_t, Owned<IHostItem>> known_;
    /// Found once: the libraries read skill records in every frame.
    RecordTable* records_ = nullptr;
};

class SkillEngine final : public Service, public ISkillEngine {
public:
    using Service::Service;

    void SetCurrentSkill(int32_t skill_id) override { Record("SetCurrentSkill", skill_id); }
};

// Covers and GetValue read one map by skill id, so a skill is covered exactly when a value has
// been set for it, even a value of 0.
class CooldownOverride final : public Service, public ICooldownOverride {
public:
    using Service::Service;

    bool Covers(int32_t skill_id) override { return cooldowns.contains(skill_id); }
    int32_t GetValue(int32_t, int32_t skill_id, int32_t) override { return ValueOr(cooldowns, skill_id); }

    std::map<int32_t, int32_t> cooldowns;
};

}  // namespace orvandel::host
