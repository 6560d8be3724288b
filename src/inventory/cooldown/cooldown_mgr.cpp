/*
 * Keeps the running cooldowns in three lists, skills_, groups_ and casts_, and answers how far one
 * has got. Entries come from skill casts and server messages; Update drops those that have run
 * out, while resets and failed attacks take them out early. Server rows tell only what is left, so
 * they are turned into a start tick and a duration. Update and RemoveMatching post an event for
 * each skill or group entry they remove, which comes back to OnCooldownRemoved and starts a finish
 * flash. Drawing asks CooldownQuery first, then shows the sweep or that flash.
 */
#include "inventory/cooldown/cooldown_mgr.h"

#include <algorithm>
#include <array>

#include "framework/format.h"
#include "framework/hidden_text.h"
#include "framework/log.h"
#include "framework/lookup.h"
#include "framework/numbers.h"
#include "framework/player.h"
#include "inventory/hub/haversack.h"
#include "platform/clock.h"
#include "sdk/client/skills.h"
#include "sdk/ids/events.h"
#include "sdk/ids/messages.h"
#include "sdk/records/skill.h"

namespace orvandel::inventory {
namespace {

using events::ServerMessage;

constexpr const char* kSource = "CoolDownMgr2_Timing";
constexpr HiddenText kGroupTablePath = "ResBin\\Vorn\\drav_cooldown_group.bin"_hidden;
constexpr HiddenText kFarExpiryText = "冷却时间超出范围"_hidden;
/// The angle of a whole turn, in hundredths of a radian per 100 ms of the cooldown.
constexpr float kTurnPerTenth = 628.3185F;
constexpr int64_t kCastGraceMs = 50;
constexpr int32_t kGroupBackDateMs = 10'000;

/// Where the main player record keeps the cooldowns.
constexpr size_t kOwnRowsCountAt = 111'002;
// The count byte stands right before its rows, here and for the companions. Read as signed, it
// reaches at most 127, so these rows end no later than 111,003 + 127 * 8 = 112,019.
constexpr size_t kOwnRowsAt = 111'003;
constexpr size_t kCompanionCountAt = 42'611;
constexpr size_t kCompanionsAt = 42'612;
constexpr int kMaxCompanions = 5;
constexpr int kMaxOwnRows = 127;

/// Message 15 carries a list of cooldowns under this first byte.
constexpr uint8_t kCooldownList = 59;
constexpr size_t kListMarkAt = 10'251;
/// Message 49 resets the skills of a few categories.
constexpr uint8_t kCategoryReset = 9;
constexpr int32_t kResetCategories[] = {0, 8, 11, 27};
constexpr int32_t kStageResetCategory = 20;
// The most whole seconds whose milliseconds still fit in an int32_t, whose largest value is
// 2,147,483,647. MsUntil refuses this many and more, so what it returns fits a signed 32-bit tick
// difference.
constexpr int kFarExpirySeconds = 2'147'483;

/// An id and what is left of it, in units of 100 ms.
class CooldownRow {
public:
    static constexpr size_t kSize = 8;
    explicit CooldownRow(ByteView bytes) : bytes_(bytes) {}
    int32_t Id() const { return bytes_.I32(0); }
    int32_t RemainingTenths() const { return bytes_.I32(4); }

private:
    ByteView bytes_;
};

/// A companion's block of the main player record, with the server times at which its cooldowns end.
class CompanionCooldowns {
public:
    static constexpr size_t kSize = 2998;
    static constexpr int kSlots = 8;

    explicit CompanionCooldowns(ByteView bytes) : bytes_(bytes) {}
    uint64_t Owner() const { return bytes_.U64(0); }
    int32_t SlotId(int slot) const { return bytes_.I32(SlotAt(slot)); }
    ServerTime SlotExpiry(int slot) const { return {bytes_.I32(SlotAt(slot) + 4), bytes_.I32(SlotAt(slot) + 8)}; }

private:
    // The slots fill the end of the block: slot 0 starts at 2902 and slot 7 at 2986, and its 12
    // bytes end at 2998, which is kSize.
    static size_t SlotAt(int slot) { return 2902 + 12 * static_cast<size_t>(slot); }
    ByteView bytes_;
};

/// The attack failure notice.
class AttackFailure {
public:
    explicit AttackFailure(ByteView bytes) : bytes_(bytes) {}
    int Error() const { return bytes_.I16(0); }
    int ActorKind() const { return bytes_.U8(2); }
    int32_t CastSerial() const { return bytes_.I32(3); }

private:
    ByteView bytes_;
};

/// The skill cast notice as this module reads it, which has more than the hub writes.
class CastNotice {
public:
    static constexpr size_t kSize = 96;
    explicit CastNotice(ByteView bytes) : bytes_(bytes) {}
    int32_t Serial() const { return bytes_.I32(0); }
    int32_t ActorId() const { return bytes_.I32(4); }
    int32_t SkillId() const { return bytes_.I32(12); }
    int32_t FirstArgument() const { return bytes_.I32(20); }
    int32_t SecondArgument() const { return bytes_.I8(24); }

private:
    ByteView bytes_;
};

/// How far a cooldown has run: its elapsed part, and what is left of it in ms.
struct Progress {
    float fraction = 0;
    int32_t left_ms = 0;
};

// With a start at 1000, a duration of 4000 and now at 2000, the fraction is 0.25 and 3000 ms are
// left. A start ahead of now gives a negative fraction, and so more left than the whole duration,
// unless clamp_below holds it at 0. The duration must not be 0; CooldownQuery tests that before it
// calls.
Progress ProgressOf(uint32_t start, int64_t duration_ms, uint32_t now, bool clamp_below) {
    float fraction = static_cast<float>(platform::TicksBetween(start, now)) / static_cast<float>(duration_ms);
    fraction = std::min(fraction, 1.0F);
    if (clamp_below) fraction = std::max(fraction, 0.0F);
    return {fraction, Saturate<int32_t>(static_cast<double>((1 - fraction) * static_cast<float>(duration_ms)))};
}

/// Hands out how far a cooldown has run, to the outputs that the caller gave.
void Report(const Progress& progress, int64_t duration_ms, float* fraction, float* step) {
    if (fraction) *fraction = progress.fraction;
    // A cooldown of 10,000 ms gives 0.0628, a full turn of 6.283185 spread over 100 steps of 100
    // ms. CooldownSweepDrawAlt works the length back out of this number.
    if (step) *step = kTurnPerTenth / static_cast<float>(duration_ms);
}

// A negative elapsed time means that the start lies ahead of now, and counts as ended too.
bool HasEnded(uint32_t start, int64_t duration_ms, uint32_t now) {
    const int32_t elapsed = platform::TicksBetween(start, now);
    return elapsed < 0 || elapsed >= duration_ms;
}

// The result wraps modulo 2^32, so a start before tick 0 is still a valid tick: 1000 with -3000
// gives 4,294,965,296.
uint32_t Offset(uint32_t tick, int64_t by) {
    return static_cast<uint32_t>(static_cast<int64_t>(tick) + by);
}

/// Whether the body holds the rows that its count announces, the count first cut to what the layout holds.
bool HoldsRows(ByteView body, size_t rows_at, int64_t count, int limit, size_t row_size) {
    // A negative count becomes 0 rows. The loaders hand the same count and limit to Entries, so
    // this check covers the rows that they go on to read.
    return body.Holds(rows_at, static_cast<size_t>(std::clamp<int64_t>(count, 0, limit)) * row_size);
}

// RemoveMatching takes a plain function, which has no manager at hand, so the skill service comes
// from the hub. A skill without a record, or no service at all, matches no category, and its
// cooldown stays.
bool IsOfCategory(int32_t id, uint64_t /*owner*/, int32_t category, int32_t, int32_t, int32_t) {
    CHaversack* hub = CHaversack::Instance();
    ISkillService* skills = hub ? hub->GetServices().skills : nullptr;
    const SkillRecord record(skills ? skills->GetSkillRecord(id) : ByteView());
    return record && record.Category() == category;
}

}  // namespace

EventMapDesc CCoolDownMgr2::EventMap() {
    static constexpr EventMapEntry kRows[] = {
        On<&CCoolDownMgr2::OnAllModulesCreated>(events::kAllModulesCreated),
        On<&CCoolDownMgr2::OnModuleShutdown>(events::kModuleShutdown),
        On<&CCoolDownMgr2::OnMainPlayerInfo>(ServerMessage(MessageId::kMainPlayer)),
        On<&CCoolDownMgr2::OnMainPlayerInfo>(ServerMessage(MessageId::kMainPlayerReload)),
        On<&CCoolDownMgr2::OnSkillCast>(events::kSkillCast),
        On<&CCoolDownMgr2::OnSkillCooldownList>(ServerMessage(MessageId::kActor)),
        On<&CCoolDownMgr2::OnCategoryCooldownReset>(ServerMessage(MessageId::kCooldownReset)),
        On<&CCoolDownMgr2::OnStageCooldownReset>(events::kStageCooldownReset),
        On<&CCoolDownMgr2::OnCooldownRemoved>(events::kCooldownRemoved),
        On<&CCoolDownMgr2::OnAttackFail>(events::kAttackFailed),
    };
    return {kRows};
}

void CCoolDownMgr2::OnAllModulesCreated() {
    CHaversack* hub = CHaversack::Instance();
    const Services* hub_services = hub ? &hub->GetServices() : nullptr;
    IClientKernel* kernel = Kernel();
    // Nothing stops here when a service is missing: its pointer stays null, and methods such as
    // CooldownQuery test for that.
    services_.kernel = kernel;
    group_table_ = LoadedTable(hub_services ? hub_services->record_loader : nullptr, kGroupTablePath);
    SoftAssert(kernel, static_cast<bool>(group_table_), {kSource, 54});
    services_.skills = hub_services ? hub_services->skills : nullptr;
    SoftAssert(kernel, services_.skills != nullptr, {kSource, 57});
    services_.actors = hub_services ? hub_services->actors : nullptr;
    SoftAssert(kernel, services_.actors != nullptr, {kSource, 59});
    services_.clock = Find(kernel, keys::kSync);
    SoftAssert(kernel, services_.clock != nullptr, {kSource, 61});
    services_.overrides = Find(kernel, keys::kCooldownOverride);
    SoftAssert(kernel, services_.overrides != nullptr, {kSource, 63});
    // These two are looked up just to have their absence reported; the pointers are not kept.
    SoftAssert(kernel, Find(kernel, keys::kResourceMgr) != nullptr, {kSource, 65});
    SoftAssert(kernel, Find(kernel, keys::kSkillEngine) != nullptr, {kSource, 67});
    overlay_.CreateImages(hub_services ? hub_services->display : nullptr);
}

void CCoolDownMgr2::OnModuleShutdown() {
    overlay_.ReleaseImages();
}

uint64_t CCoolDownMgr2::LocalPlayerGuid() const {
    IActor* player = LocalPlayer(services_.actors);
    return player ? player->GetGuid() : 0;
}

// The shared group is filed under the local player whoever cast the skill; other groups belong to
// their caster. Adding, finding and removing group entries must follow the same rule, or an entry
// would not be found again.
uint64_t CCoolDownMgr2::GroupOwner(int32_t group, uint64_t owner) const {
    return group == kSharedGroup ? LocalPlayerGuid() : owner;
}

void CCoolDownMgr2::Announce(EventId event, CooldownList list, int32_t id, uint64_t owner) {
    // The 64-bit owner travels as two halves, the high one in p3 and the low one in p4;
    // OnCooldownRemoved joins them again.
    PostEvent(event, ToNumber(list), id, HighHalf(owner), LowHalf(owner), 0);
}

// Does not look for an entry with the same id and owner. A caller that must not double one erases
// the old entry or asks Holds first.
void CCoolDownMgr2::AddEntry(CooldownList list, const CooldownEntry& entry) {
    ListOf(list).push_back(entry);
    Announce(events::kCooldownStarted, list, entry.id, entry.owner);
}

bool CCoolDownMgr2::Holds(CooldownList list, int32_t id, uint64_t owner) {
    return std::ranges::any_of(ListOf(list), [&](const CooldownEntry& e) { return e.id == id && e.owner == owner; });
}

// Posts no removal events, so no finish flash follows. Flashes that are already running stay.
void CCoolDownMgr2::ClearLists() {
    skills_.clear();
    groups_.clear();
    casts_.clear();
}

// Looks at the skill's own entry and at the chain of its group, and reports the one with more time
// left: with 3000 ms of its own and 5000 ms of the group, the group's progress is given. A null
// fraction asks only for yes or no, and an own entry then settles it at once. Without a skill
// service the answer is yes, and the outputs keep what the caller put in them.
bool CCoolDownMgr2::CooldownQuery(int32_t id, uint64_t owner, float* fraction, float* step) {
    if (!enabled_) return false;
    ISkillService* skills = services_.skills;
    if (!skills) return true;
    const bool wants_outputs = fraction != nullptr;
    const uint32_t now = platform::TickCount();

    const std::optional<Running> own = FindOwnEntry(id, owner);
    if (own && !wants_outputs) return true;
    int32_t best = 0;
    if (own && own->duration_ms != 0) {
        const Progress progress = ProgressOf(own->start_tick, own->duration_ms, now, own->clamp_below);
        if (progress.left_ms >= 0) {
            best = progress.left_ms;
            Report(progress, own->duration_ms, fraction, step);
        }
    }

    const int32_t group = SkillGroupOf(skills, id);
    // With no group, best decides: an own entry with 0 ms left counts as over when outputs are
    // wanted, even before Update has removed it.
    if (group == 0) return best != 0;
    const CooldownEntry* latest = LatestGroupEntry(CooldownChain(group_table_, group), owner, now);
    if (!wants_outputs) return latest != nullptr;
    if (!latest || latest->duration_ms == 0) return best != 0;
    const Progress progress = ProgressOf(latest->start_tick, latest->duration_ms, now, false);
    // On a tie the group's values replace those already written for the own entry.
    if (progress.left_ms >= best) Report(progress, latest->duration_ms, fraction, step);
    return true;
}

// Cast-timed skills are kept in casts_ and the others in skills_, so one list is enough to search.
// Needs services_.skills, which CooldownQuery has tested before.
std::optional<CCoolDownMgr2::Running> CCoolDownMgr2::FindOwnEntry(int32_t id, uint64_t owner) const {
    if (services_.skills->IsCastTimedSkill(id)) {
        const auto own = std::ranges::find_if(casts_, [&](auto& e) { return e.skill_id == id && e.owner == owner; });
        if (own != casts_.end()) return Running{own->start_tick, own->duration_ms, true};
        return std::nullopt;
    }
    const auto own = std::ranges::find_if(skills_, [&](auto& e) { return e.id == id && e.owner == owner; });
    if (own != skills_.end()) return Running{own->start_tick, own->duration_ms, false};
    return std::nullopt;
}

// Latest means ending last, not started last: an entry with 4000 ms left beats a newer one with
// 1000. The pointer leads into groups_ and is good only until that list changes.
const CooldownEntry* CCoolDownMgr2::LatestGroupEntry(const CooldownChain& chain, uint64_t owner, uint32_t now) const {
    const CooldownEntry* latest = nullptr;
    const auto left = [now](const CooldownEntry& e) {
        return e.duration_ms - platform::TicksBetween(e.start_tick, now);
    };
    for (const CooldownEntry& entry : groups_) {
        if (!chain.Contains(entry.id) || entry.owner != GroupOwner(entry.id, owner)) continue;
        if (!latest || left(entry) > left(*latest)) latest = &entry;
    }
    return latest;
}

// No local player gives true, as if the cooldown were running; LocalItemCooldownQuery gives false
// in that case.
bool CCoolDownMgr2::LocalCooldownQuery(int32_t id, float* fraction, float* step) {
    IActor* player = LocalPlayer(services_.actors);
    return !player || CooldownQuery(id, player->GetGuid(), fraction, step);
}

bool CCoolDownMgr2::ItemCooldownQuery(int32_t item_id, uint64_t owner, float* fraction, float* step) {
    CHaversack* hub = CHaversack::Instance();
    // The hub names the skill id whose cooldown the item follows. 0, which also stands for a
    // missing hub, means that the item has none.
    const int32_t id = hub ? hub->GetItemCooldownId(item_id) : 0;
    if (id == 0) return false;
    SoftAssert(Kernel(), IsSkillId(id), {kSource, 987});
    return CooldownQuery(id, owner, fraction, step);
}

bool CCoolDownMgr2::LocalItemCooldownQuery(int32_t item_id, float* fraction, float* step) {
    IActor* player = LocalPlayer(services_.actors);
    return player && ItemCooldownQuery(item_id, player->GetGuid(), fraction, step);
}

bool CCoolDownMgr2::HasCastEntry(uint64_t owner) {
    return !services_.skills || std::ranges::any_of(casts_, [&](auto& e) { return e.owner == owner; });
}

int32_t CCoolDownMgr2::GetCooldownDuration(int32_t id, uint64_t owner) {
    if (!IsSkillId(id) || owner == 0) return 0;
    // From ms to units of 100 ms: 2500 becomes 25.
    return Saturate<int32_t>(timing_.SkillDuration(id, owner, 0, 0) / 100);
}

// Disabling empties the lists, and CooldownQuery then answers false. The event handlers do not
// look at the flag, so casts and server rows are still recorded meanwhile.
void CCoolDownMgr2::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) ClearLists();
}

int32_t CCoolDownMgr2::GetBaseCooldown(int32_t skill_id, uint64_t owner, int32_t cast_arg1, int32_t cast_arg2) {
    return timing_.BaseCooldown(skill_id, owner, cast_arg1, cast_arg2);
}

void CCoolDownMgr2::RemoveMatching(CooldownPredicate predicate, int32_t a, int32_t b, int32_t c, int32_t d,
                                   int32_t list_flag) {
    // The flag can name only the two lists of CooldownEntry; cast entries are out of reach here.
    if (!predicate || (list_flag != 0 && list_flag != 1)) return;
    const auto list = CooldownList{list_flag};
    std::vector<CooldownEntry>& entries = ListOf(list);
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (!predicate(entry->id, entry->owner, a, b, c, d)) {
            ++entry;
            continue;
        }
        // Copied first, as erase destroys the entry that the event still has to name.
        const CooldownEntry removed = *entry;
        entry = entries.erase(entry);
        Announce(events::kCooldownRemoved, list, removed.id, removed.owner);
    }
}

int CCoolDownMgr2::Update(int32_t elapsed_ms) {
    return AtBoundary([&] {
        const uint32_t now = platform::TickCount();
        for (const CooldownList list : {CooldownList::kSkills, CooldownList::kGroups}) {
            std::vector<CooldownEntry>& entries = ListOf(list);
            for (auto entry = entries.begin(); entry != entries.end();) {
                if (!HasEnded(entry->start_tick, entry->duration_ms, now)) {
                    ++entry;
                    continue;
                }
                const CooldownEntry ended = *entry;
                entry = entries.erase(entry);
                Announce(events::kCooldownRemoved, list, ended.id, ended.owner);
            }
        }
        // Cast entries stay 50 ms past their end, so one of 1000 ms goes at 1050. They go without
        // an event, and so without a finish flash.
        std::erase_if(casts_, [now](const CastCooldownEntry& e) {
            return HasEnded(e.start_tick, e.duration_ms + kCastGraceMs, now);
        });
        // Flashes age by the elapsed time that is passed in, not by the tick count, and the sum
        // saturates rather than overflows.
        for (FinishFlashEntry& flash : flashes_) flash.elapsed_ms = SaturatingSum(flash.elapsed_ms, elapsed_ms);
        std::erase_if(flashes_, [](const FinishFlashEntry& e) { return e.elapsed_ms >= CooldownOverlay::kFlashMs; });
        return 0;
    });
}

void CCoolDownMgr2::OnSkillCast(const HostEvent& event) {
    const CastNotice notice(ByteView(event.p1.As<const uint8_t>(), CastNotice::kSize));
    ISkillService* skills = services_.skills;
    IActor* actor = services_.actors ? services_.actors->FindActorById(notice.ActorId()) : nullptr;
    if (!event.p1.As<const uint8_t>() || !skills || !actor || !actor->GetStateSet()) return;
    const int32_t skill_id = notice.SkillId();
    if (!SkillRecord(skills->GetSkillRecord(skill_id))) return;

    const uint64_t owner = actor->GetGuid();
    CastCheck check;
    // The player and the second actor each have a check of their own; for any other actor the
    // check keeps its defaults.
    if (actor->IsPlayer()) {
        services_.actors->CheckPlayerCast(notice.Serial(), check);
    } else if (actor->IsSecondActor()) {
        services_.actors->CheckSecondActorCast(notice.Serial(), check);
    }
    if (!check.starts_cooldowns) return;
    const uint32_t now = platform::TickCount();
    // kNow is a marker and not a tick, so it must be replaced before the start is stored.
    const uint32_t start = check.start_tick == CastCheck::kNow ? now : static_cast<uint32_t>(check.start_tick);

    if (skills->IsCastTimedSkill(skill_id)) {
        const int64_t duration =
            timing_.SkillDuration(skill_id, owner, notice.FirstArgument(), notice.SecondArgument());
        const auto running =
            std::ranges::find_if(casts_, [&](auto& e) { return e.skill_id == skill_id && e.owner == owner; });
        if (running == casts_.end()) {
            casts_.push_back(
                {notice.Serial(), owner, skill_id, notice.FirstArgument(), notice.SecondArgument(), start, duration});
            return;
        }
        running->cast_serial = notice.Serial();
        running->cast_arg1 = notice.FirstArgument();
        running->cast_arg2 = notice.SecondArgument();
        // What is left is added to the old length and the count starts anew: 3000 ms cast again
        // after 1000 ms becomes 3000 + 2000 = 5000 ms from now. This has to come before start_tick
        // is overwritten, since it reads the old one.
        running->duration_ms += running->duration_ms - platform::TicksBetween(running->start_tick, now);
        running->start_tick = now;
        return;
    }
    StartGroups(skill_id, notice.Serial(), owner, start);
    // The old entry goes without an event: its cooldown starts over rather than finishes, so no
    // flash is due. Erasing it also keeps the list to one entry per skill and owner.
    std::erase_if(skills_, [&](const CooldownEntry& e) { return e.id == skill_id && e.owner == owner; });
    const int64_t duration = timing_.SkillDuration(skill_id, owner, 0, 0);
    if (duration > 0 && IsSkillId(skill_id)) {
        AddEntry(CooldownList::kSkills, {notice.Serial(), owner, skill_id, start, duration});
    }
    // A skill that is not cast-timed ends all the cast-timed entries of its caster, whichever
    // skills they belong to. Cast-timed skills have returned above and do not get here.
    std::erase_if(casts_, [&](const CastCooldownEntry& e) { return e.owner == owner; });
}

void CCoolDownMgr2::StartGroups(int32_t skill_id, int32_t cast_serial, uint64_t caster, uint32_t start) {
    std::vector<int32_t> walked;
    for (int32_t group = SkillGroupOf(services_.skills, skill_id); group != 0;) {
        // The chain comes from the table and could loop: 5, 7, 5 starts groups 5 and 7 and stops
        // at the second 5.
        if (std::ranges::find(walked, group) != walked.end()) return;
        walked.push_back(group);
        const CooldownGroupRow row(group_table_.FindRow(group));
        if (!row) return;
        const int64_t duration = timing_.GroupDuration(row, caster);
        // A group without a duration gets no entry, but the walk goes on to the next one. Entries
        // of earlier casts stay beside the new one, and LatestGroupEntry picks the one that lasts
        // longest.
        if (duration > 0 && group > 0) {
            AddEntry(CooldownList::kGroups, {cast_serial, GroupOwner(group, caster), group, start, duration});
        }
        group = row.NextGroupId();
    }
}

void CCoolDownMgr2::OnMainPlayerInfo(const HostEvent& event) {
    const ByteView body = event.Body();
    const bool whole =
        HoldsRows(body, kOwnRowsAt, body.I8(kOwnRowsCountAt), kMaxOwnRows, CooldownRow::kSize) &&
        HoldsRows(body, kCompanionsAt, body.I8(kCompanionCountAt), kMaxCompanions, CompanionCooldowns::kSize);
    // Checked before anything is cleared: a body too short for its rows leaves the lists as they
    // were, while a message with no body at all empties them.
    if (body && !whole) return;
    ClearLists();
    IActor* player = LocalPlayer(services_.actors);
    if (!body || !player) return;
    const uint32_t now = platform::TickCount();
    // The player's rows go first. A companion's row for the shared group has the player as its
    // owner too, and Holds then skips it if the player's own row is already there.
    if (LoadPlayerRows(body, now, player->GetGuid())) LoadCompanionRows(body, now, player->GetGuid());
}

bool CCoolDownMgr2::LoadPlayerRows(ByteView body, uint32_t now, uint64_t player) {
    for (const CooldownRow row : body.Entries<CooldownRow>(kOwnRowsAt, body.I8(kOwnRowsCountAt), kMaxOwnRows)) {
        if (row.RemainingTenths() < 1) continue;
        const int64_t remaining = int64_t{row.RemainingTenths()} * 100;
        const int32_t id = row.Id();
        if (IsSkillId(id)) {
            if (!services_.skills) return false;
            // The row gives no owner, so the skill service is asked whose skill it is.
            AddSkillRow(id, services_.skills->GetSkillOwner(id), remaining, now);
            continue;
        }
        const CooldownGroupRow group(group_table_.FindRow(id));
        if (!group) continue;
        int64_t duration = timing_.GroupDuration(group, player);
        // The start is chosen so that the end falls right: with 10,000 ms in all and 2,500 left,
        // it lies 7,500 ms before now.
        uint32_t start = Offset(now, remaining - duration);
        // For this kind the length is built from the remaining time instead of GroupDuration:
        // 60,000 ms left gives a duration of 70,000 with a start 10,000 ms ago, which again leaves
        // 60,000.
        if (group.Kind() == CooldownGroupRow::DurationKind::kUntilMidnight) {
            duration = remaining + kGroupBackDateMs;
            start = Offset(now, -kGroupBackDateMs);
        }
        if (!Holds(CooldownList::kGroups, id, player))
            AddEntry(CooldownList::kGroups, {0, player, id, start, duration});
    }
    return true;
}

void CCoolDownMgr2::LoadCompanionRows(ByteView body, uint32_t now, uint64_t player) {
    const auto companions = body.Entries<CompanionCooldowns>(kCompanionsAt, body.I8(kCompanionCountAt), kMaxCompanions);
    for (const CompanionCooldowns companion : companions) {
        for (int slot = 0; slot < CompanionCooldowns::kSlots; ++slot) {
            const int32_t id = companion.SlotId(slot);
            // An id of 0 or less marks an empty slot. The others hold server times, from which
            // nothing can be worked out without the clock.
            if (id <= 0 || !services_.clock) continue;
            const std::optional<int64_t> remaining = MsUntil(companion.SlotExpiry(slot));
            if (!remaining) continue;
            if (IsSkillId(id)) {
                AddSkillRow(id, companion.Owner(), *remaining, now);
                continue;
            }
            const uint64_t owner = id == kSharedGroup ? player : companion.Owner();
            if (owner == 0) return;
            AddGroupRowEndingIn(id, owner, *remaining, now);
        }
    }
}

void CCoolDownMgr2::AddSkillRow(int32_t id, uint64_t owner, int64_t remaining, uint32_t now) {
    const int64_t duration = timing_.SkillDuration(id, owner, 0, 0);
    // An entry that is already held wins over the row. The cast serial is 0, as the row tells of
    // no cast.
    if (!Holds(CooldownList::kSkills, id, owner)) {
        AddEntry(CooldownList::kSkills, {0, owner, id, Offset(now, remaining - duration), duration});
    }
}

void CCoolDownMgr2::AddGroupRowEndingIn(int32_t id, uint64_t owner, int64_t remaining, uint32_t now) {
    // Only the end is known; the group's own length is the best guess at the start.
    const CooldownGroupRow group(group_table_.FindRow(id));
    int64_t duration = timing_.GroupDuration(group, owner);
    // More time left than the group's own length would put the start ahead of now, and HasEnded
    // would drop the entry at the next Update. With a length of 5000 and 8000 left, the duration
    // becomes 8000 and the start is now.
    if (duration < remaining) duration = remaining;
    if (!Holds(CooldownList::kGroups, id, owner)) {
        AddEntry(CooldownList::kGroups, {0, owner, id, Offset(now, remaining - duration), duration});
    }
}

// Gives nothing for a time that has passed or lies too far ahead. The clock must be there;
// LoadCompanionRows tests for it.
std::optional<int64_t> CCoolDownMgr2::MsUntil(ServerTime expiry) const {
    const ServerTime now = services_.clock->GetTime();
    if (expiry.seconds < now.seconds) return std::nullopt;
    const int64_t seconds_left = int64_t{expiry.seconds} - now.seconds;
    if (seconds_left >= kFarExpirySeconds) {
        WriteSystemLog(Kernel(), LogLevel::kInfo, {kSource, 217}, kFarExpiryText.View());
        return std::nullopt;
    }
    // The difference of the microseconds may be negative: 105 s and 200,000 µs against 100 s and
    // 700,000 µs gives 5000 - 500 = 4500 ms.
    const int64_t left = seconds_left * 1000 + (int64_t{expiry.microseconds} - now.microseconds) / 1000;
    if (left <= 0) return std::nullopt;
    return left;
}

void CCoolDownMgr2::OnSkillCooldownList(const HostEvent& event) {
    const ByteView body = event.Body();
    // Byte 1 is the count and the rows start at byte 2, so even 127 of them end at 2 + 127 * 8 =
    // 1018, well before the mark that has to be in the body.
    if (body.U8(0) != kCooldownList || !body.Holds(kListMarkAt, 2) || body.U16(kListMarkAt) != 0) return;
    const uint32_t now = platform::TickCount();
    for (const CooldownRow row : body.Entries<CooldownRow>(2, body.I8(1), kMaxOwnRows)) {
        const int32_t id = row.Id();
        if (row.RemainingTenths() < 0 || !IsSkillId(id)) continue;
        if (!services_.skills) return;
        const uint64_t owner = services_.skills->GetSkillOwner(id);
        const int64_t duration = timing_.SkillDuration(id, owner, 0, 0);
        const auto found = std::ranges::find_if(skills_, [&](auto& e) { return e.id == id && e.owner == owner; });
        // Unlike the rows of the main player record, these replace what is held. A row with
        // nothing left just removes the entry, without an event, and skills that the list does not
        // name stay as they are.
        if (found != skills_.end()) skills_.erase(found);
        if (row.RemainingTenths() > 0) {
            const int64_t remaining = int64_t{row.RemainingTenths()} * 100;
            AddEntry(CooldownList::kSkills, {0, owner, id, Offset(now, remaining - duration), duration});
        }
    }
}

void CCoolDownMgr2::RemoveCategory(int32_t category) {
    RemoveMatching(&IsOfCategory, category, 0, 0, 0, ToNumber(CooldownList::kSkills));
}

void CCoolDownMgr2::OnStageCooldownReset() {
    RemoveCategory(kStageResetCategory);
}

void CCoolDownMgr2::OnCategoryCooldownReset(const HostEvent& event) {
    const ByteView body = event.Body();
    // The message must begin with two zero bytes and then the reset code; anything else is
    // ignored.
    if (!body.Holds(0, 3) || body.U16(0) != 0 || body.U8(2) != kCategoryReset) return;
    for (const int32_t category : kResetCategories) RemoveCategory(category);
}

// Also gets the events that this class posts itself through Announce. A flash that SameAs finds is
// left to run on, so a second event does not start it again.
void CCoolDownMgr2::OnCooldownRemoved(const HostEvent& event) {
    const FinishFlashEntry flash{CooldownList{event.p1.Int()}, event.p2.Int(),
                                 JoinHalves(event.p4.Uint(), event.p3.Uint())};
    if (std::ranges::none_of(flashes_, [&](const FinishFlashEntry& e) { return e.SameAs(flash); })) {
        flashes_.push_back(flash);
    }
}

void CCoolDownMgr2::OnAttackFail(const HostEvent& event) {
    CHaversack* hub = CHaversack::Instance();
    // Seven bytes reach to the end of the cast serial, which takes 4 bytes from offset 3.
    const AttackFailure failure(ByteView(event.p1.As<const uint8_t>(), 7));
    if (!hub || !hub->GetServices().ui.info || !event.p1.As<const uint8_t>()) return;
    WriteSystemLog(Kernel(), LogLevel::kTrace, {kSource, 387}, Format("AttackFail err(%d)", failure.Error()));
    IActor* actor = nullptr;
    if (services_.actors && failure.ActorKind() == 1) actor = services_.actors->GetLocalPlayer();
    if (services_.actors && failure.ActorKind() == 2) actor = services_.actors->GetSecondActor();
    if (!actor) return;
    const uint64_t owner = actor->GetGuid();
    const int32_t serial = failure.CastSerial();
    // The serial ties the entries to the cast that failed. They are erased without an event, so a
    // cooldown that is taken back shows no finish flash.
    std::erase_if(skills_, [&](const CooldownEntry& e) { return e.cast_serial == serial && e.owner == owner; });
    // An entry of the shared group lies under the local player even when the second actor cast the
    // skill, so the owner has to go through GroupOwner.
    std::erase_if(
        groups_, [&](const CooldownEntry& e) { return e.cast_serial == serial && e.owner == GroupOwner(e.id, owner); });
    std::erase_if(casts_, [&](const CastCooldownEntry& e) { return e.cast_serial == serial && e.owner == owner; });
}

void CCoolDownMgr2::CooldownSweepDrawAlt(const Rect& rect, int32_t id, uint64_t owner, int32_t /*reserved*/) {
    float fraction = 0;
    float step = 0;
    // The flash is shown only once nothing runs any more for this id, neither its own cooldown nor
    // one of its groups.
    if (!CooldownQuery(id, owner, &fraction, &step)) {
        if (!flashes_.empty()) DrawFinishFlash(rect, id, owner);
        return;
    }
    CHaversack* hub = CHaversack::Instance();
    const CooldownGroupRow group(group_table_.FindRow(SkillGroupOf(services_.skills, id)));
    // A group of this kind gets the centred text and the digits, however short the time, and
    // returns before the sweep is drawn.
    if (group && group.Kind() == CooldownGroupRow::DurationKind::kUntilMidnight) {
        if (hub) hub->GetCellArt().CenterTextOverRect(rect);
        if (step != 0) CooldownDigitsDraw(6.283185F / step * 0.1F * (1 - fraction), rect);
        return;
    }
    CooldownSweepDraw(rect, fraction, step);
    // The step is still 0 when CooldownQuery says yes without reporting progress, as it does
    // without a skill service. The division below needs this test.
    if (step == 0) return;
    // Turns the step back into seconds: 0.0628 gives 10 for a cooldown of 10,000 ms, and at a
    // fraction of 0.25 the digits get 7.5. Cooldowns of 2 seconds or less and cast-timed skills
    // have the sweep alone.
    const float total = 6.283185F / step * 0.1F;
    const bool cast_timed = services_.skills && services_.skills->IsCastTimedSkill(id);
    if (total > 2.0F && !cast_timed) CooldownDigitsDraw(total * (1 - fraction), rect);
}

// A flash fits if it is for the skill itself or for a group in its chain. Of several, the one with
// the least elapsed time is drawn, which belongs to the cooldown that ended last.
void CCoolDownMgr2::DrawFinishFlash(const Rect& rect, int32_t id, uint64_t owner) {
    const int32_t group = SkillGroupOf(services_.skills, id);
    const CooldownChain chain(group_table_, group);
    const FinishFlashEntry* first = nullptr;
    for (const FinishFlashEntry& flash : flashes_) {
        const bool matches = flash.owner == owner &&
                             ((flash.list == CooldownList::kSkills && flash.id == id) ||
                              (flash.list == CooldownList::kGroups && flash.id != 0 && chain.Contains(flash.id)));
        if (matches && (!first || flash.elapsed_ms < first->elapsed_ms)) first = &flash;
    }
    if (first) overlay_.DrawFlash(rect, first->elapsed_ms);
}

void CCoolDownMgr2::CooldownSweepDraw(const Rect& rect, float fraction, float step) {
    CHaversack* hub = CHaversack::Instance();
    // Without a hub the overlay is given a null display.
    overlay_.DrawSweep(hub ? hub->GetServices().display : nullptr, rect, fraction, step);
}

void CCoolDownMgr2::CooldownDigitsDraw(float seconds, const Rect& rect) {
    overlay_.DrawDigits(seconds, rect);
}

}  // namespace orvandel::inventory
