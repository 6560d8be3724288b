#pragma once

#include "sdk/bytes.h"
#include "sdk/cell.h"
#include "sdk/plain_types.h"

namespace orvandel {

class IHostItem;

/// A skill of the player, at its present level.
class ISkillEntry {
public:
    /// The level.
    virtual int32_t GetCurrentIndex() = 0;
    virtual int32_t GetSkillIdAt(int32_t index) = 0;
    /// The id under which the shortcut bar holds it, and the one under which it cools down.
    virtual int32_t GetSkillItemId() = 0;
    virtual int32_t GetCooldownId() = 0;
    WritableBytes GetRecord() {
        WritableBytes result;
        GetRecordInto(result);
        return result;
    }
    virtual void GetRecordInto(WritableBytes& result) = 0;
    virtual int32_t GetState() = 0;
    /// What a cast needs of the player's two values.
    virtual int32_t GetFirstRequirement(int32_t level_offset = 0) = 0;
    virtual int32_t GetSecondRequirement(int32_t level_offset = 0) = 0;
    /// The item that shows the skill in a cell. Its item object and the entry live and go together.
    virtual IHostItem* GetHostItem() = 0;

    virtual void Setup(int32_t level, WritableBytes record) = 0;
    virtual void SetIdSuffix(int32_t level) = 0;
    virtual void SetState(int32_t state) = 0;
    /// Destroys a new entry that has not been put to use.
    virtual void Destroy() = 0;

protected:
    ~ISkillEntry() = default;
};

/// Keeps the use of an item until its skill is cast.
class IUseQueue {
public:
    virtual void SetQueuedSkill(int32_t skill_id) = 0;
    virtual void SetQueuedContainer(ContainerId container) = 0;
    virtual void SetQueuedSlot(int32_t slot) = 0;
    virtual void SetQueuedPage(int32_t page) = 0;
    virtual void SetQueuedValue(int32_t value) = 0;

protected:
    ~IUseQueue() = default;
};

/// The skill that a player has chosen, and its target.
class IPlayerSkills : public IUseQueue {
public:
    virtual int32_t GetCurrentSkill() = 0;
    /// The cooldown id of the current skill.
    virtual int32_t GetCurrentKey() = 0;
    /// The skill to fall back on.
    virtual int32_t GetStoredSkill() = 0;
    virtual void SetSkill(int32_t skill_id, int32_t level) = 0;
    virtual void SelectSkill(int32_t skill_id) = 0;
    virtual int32_t GetSkillTarget() = 0;
    virtual void SetSkillTarget(int32_t actor_id) = 0;

protected:
    ~IPlayerSkills() = default;
};

/// Casts the local player's skills.
class ISkillCaster : public IUseQueue {
public:
    ByteView FindSkill(int32_t skill_id) {
        ByteView result;
        FindSkillInto(skill_id, result);
        return result;
    }
    virtual void FindSkillInto(int32_t skill_id, ByteView& result) = 0;
    /// 0 on the ground, 2 without a target, 1 and 3 on one.
    virtual int32_t GetCastMode(ByteView skill_record) = 0;

protected:
    ~ISkillCaster() = default;
};

class ISkillSelection {
public:
    virtual void Select(int32_t skill_id, int32_t option) = 0;

protected:
    ~ISkillSelection() = default;
};

/// The skills' data, and those that the player knows. Whatever it hands out may be null or a missing view.
class ISkillService {
public:
    ByteView GetSkillRecord(int32_t skill_id) {
        ByteView result;
        GetSkillRecordInto(skill_id, result);
        return result;
    }
    virtual void GetSkillRecordInto(int32_t skill_id, ByteView& result) = 0;
    virtual ISkillEntry* FindSkillEntry(int32_t key, int32_t scope, int32_t option) = 0;
    /// A new entry, which belongs to the caller until its host item goes into a container.
    virtual ISkillEntry* CreateSkillEntry(int32_t key) = 0;
    virtual IPlayerSkills* GetPlayerSkills(int32_t player_id) = 0;
    virtual ISkillSelection* GetSkillSelection() = 0;
    /// The guid of the actor who casts it: the player or a companion.
    virtual uint64_t GetSkillOwner(int32_t skill_id) = 0;
    /// The skill that is cast in its place, or 0.
    virtual int32_t GetReplacementSkill(int32_t skill_id) = 0;
    virtual bool IsSkillPermitted(int32_t scope, int32_t key) = 0;

    /// The skill in a cell of the skill window, and its id.
    virtual int32_t GetCellSkill(int32_t slot) = 0;
    virtual int32_t GetSkillId(int32_t cell_skill) = 0;
    virtual IHostItem* GetCellObject(Cell cell) = 0;
    virtual int32_t GetShortcutValue() = 0;
    virtual void TakeShortcutBlock(ByteView block) = 0;

    /// Cooldowns are in units of 100 ms. A bonus index of 0 or less stands for none.
    virtual bool IsCastTimedSkill(int32_t skill_id) = 0;
    virtual int32_t GetCastCooldown(int32_t skill_id, int32_t cast_arg1, int32_t cast_arg2) = 0;
    virtual int32_t GetCooldownBonusIndex(int32_t key) = 0;
    virtual int32_t GetCooldownBonus(int32_t index) = 0;

protected:
    ~ISkillService() = default;
};

class ISkillEngine {
public:
    virtual void SetCurrentSkill(int32_t skill_id) = 0;

protected:
    ~ISkillEngine() = default;
};

/// Replaces values of some skills.
class ICooldownOverride {
public:
    virtual bool Covers(int32_t skill_id) = 0;
    virtual int32_t GetValue(int32_t value_id, int32_t skill_id, int32_t option) = 0;

protected:
    ~ICooldownOverride() = default;
};

}  // namespace orvandel
