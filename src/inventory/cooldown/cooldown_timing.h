#pragma once

#include <array>
#include <cstdint>

#include "framework/tables.h"
#include "sdk/bytes.h"

namespace orvandel {
class IActorMgr;
class IClientKernel;
class ICooldownOverride;
class ISkillService;
class ISync;
}  // namespace orvandel

namespace orvandel::inventory {

/// Which of the two announced lists an entry belongs to.
enum class CooldownList : int32_t { kSkills = 0, kGroups = 1 };

/// The group that the player and all his companions share; its entries are kept under the player.
inline constexpr int32_t kSharedGroup = 7;

struct CooldownEntry {
    /// 0 when the server's record started it.
    int32_t cast_serial = 0;
    uint64_t owner = 0;
    int32_t id = 0;
    /// A tick, possibly back-dated.
    uint32_t start_tick = 0;
    int64_t duration_ms = 0;
};

/// A skill whose cooldown depends on how it was cast.
struct CastCooldownEntry {
    int32_t cast_serial = 0;
    uint64_t owner = 0;
    int32_t skill_id = 0;
    int32_t cast_arg1 = 0;
    int32_t cast_arg2 = 0;
    uint32_t start_tick = 0;
    int64_t duration_ms = 0;
};

/// A cooldown that has just ended, whose icon flashes for a moment.
struct FinishFlashEntry {
    CooldownList list = CooldownList::kSkills;
    int32_t id = 0;
    uint64_t owner = 0;
    int32_t elapsed_ms = 0;

    constexpr bool SameAs(const FinishFlashEntry& other) const {
        return list == other.list && id == other.id && owner == other.owner;
    }
};

/// A row of the cooldown group table.
class CooldownGroupRow {
public:
    enum class DurationKind : uint8_t { kAttackInterval = 1, kUntilMidnight = 2 };

    explicit CooldownGroupRow(ByteView bytes) : bytes_(bytes) {}

    explicit operator bool() const { return static_cast<bool>(bytes_); }
    int32_t GroupId() const { return bytes_.I32(0); }
    int32_t NextGroupId() const { return bytes_.I32(4); }
    DurationKind Kind() const { return DurationKind{bytes_.U8(8)}; }
    int32_t DurationTenths() const { return bytes_.I32(9); }

private:
    ByteView bytes_;
};

/// The groups that a group id stands for: itself and those it links to.
class CooldownChain {
public:
    static constexpr int kMaxIds = 4;

    /// At most four ids; also stops at a link of 0, after an id without a row, or at an id that it holds already.
    CooldownChain(const Table& groups, int32_t first);

    bool Contains(int32_t id) const;

private:
    // Built for every cell that is drawn, so it keeps its ids in place.
    std::array<int32_t, kMaxIds> ids_{};
    int count_ = 0;
};

/// How long skills and groups cool down.
class CooldownTiming {
public:
    struct Services {
        ISkillService* skills = nullptr;
        ICooldownOverride* overrides = nullptr;
        IActorMgr* actors = nullptr;
        ISync* clock = nullptr;
        IClientKernel* kernel = nullptr;
    };

    explicit CooldownTiming(const Services& services) : services_(services) {}

    /// In ms; 0 without the skill's record.
    int64_t SkillDuration(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) const;
    /// In ms, or -1.
    int32_t BaseCooldown(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) const;
    /// In ms, or -1 without a row.
    int64_t GroupDuration(CooldownGroupRow row, uint64_t owner) const;

private:
    const Services& services_;
};

/// The group of a skill: 0 for none, -1 without its record.
int32_t SkillGroupOf(ISkillService* skills, int32_t skill_id);

}  // namespace orvandel::inventory
