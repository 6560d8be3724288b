/*
 * Keeps the skills that the player knows and finds their records. Learn makes a host item and a
 * SkillEntry that are tied to each other, gives the entry its level and record, and keeps the host
 * item under the skill's key. FindSkillEntry goes from the kept item back to its entry.
 * OnServicesCreated has to run before a record is looked up, as it fetches the table that the
 * lookups read.
 */
#include "host/services/skills.h"

#include "framework/numbers.h"
#include "host/client.h"
#include "host/services/actors.h"
#include "host/services/item_system.h"

namespace orvandel::host {
namespace {

constexpr int32_t kSkillTable = 3;
constexpr int64_t kLevelsPerKey = 100;

}  // namespace

SkillEntry::SkillEntry(Trace& trace, IHostItem& host_item, int32_t key)
    : trace_(trace), host_item_(host_item), key_(key) {
    host_item.SetItemObject(this);
}

int32_t SkillEntry::GetSkillIdAt(int32_t index) {
    // The product is taken in 64 bits, as kLevelsPerKey is an int64_t, and then the sum is cut to
    // 32. Key 12 at index 3 gives 1203.
    return Wrap32(key_ * kLevelsPerKey + index);
}

void SkillEntry::Setup(int32_t new_level, WritableBytes new_record) {
    level = new_level;
    record = new_record;
}

void SkillEntry::DrawIcon(const CellDrawRecord& cell, int32_t /*draw_flags*/, int32_t /*cell_state*/,
                          ContainerId /*container*/, bool /*quick_draw*/, Color tint) {
    trace_.Record("Skill", "DrawIcon", key_, cell.rect.x, cell.rect.y, tint);
}

void PlayerSkills::SetSkill(int32_t skill_id, int32_t level) {
    Record("SetSkill", skill_id, level);
    current_skill = skill_id;
}

void PlayerSkills::SetSkillTarget(int32_t actor_id) {
    Record("SetSkillTarget", actor_id);
    target_id = actor_id;
}

ByteView SkillCaster::FindSkill(int32_t skill_id) {
    return client_.Get<SkillService>().GetSkillRecord(skill_id);
}

void SkillService::OnServicesCreated() {
    records_ = &client_.Get<ResourceMgr>().TableAt(kSkillTable);
}

SkillEntry& SkillService::Learn(int32_t key, int32_t level) {
    SkillEntry& entry = *CreateSkillEntry(key);
    entry.Setup(level, Records().FindRow(entry.GetSkillIdAt(level)));
    entry.GetHostItem()->SetDefinition(entry.record, 0);
    // From here on known_ holds the host item; an entry made by CreateSkillEntry alone is not
    // found by FindSkillEntry.
    known_[key].reset(entry.GetHostItem());
    return entry;
}

ISkillEntry* SkillService::FindSkillEntry(int32_t key, int32_t /*scope*/, int32_t /*option*/) {
    const auto found = known_.find(key);
    // SkillEntry has two bases, so the way from the item object to ISkillEntry leads through the
    // whole class.
    return found == known_.end() ? nullptr : static_cast<SkillEntry*>(found->second->GetItemObject());
}

SkillEntry* SkillService::CreateSkillEntry(int32_t key) {
    IHostItem* host_item = client_.Get<ItemSystem>().CreateHostItem(ItemKind::kSkill, key);
    host_item->SetAttribute(ItemAttribute::kStackCount, 1);
    return new SkillEntry(client_.trace, *host_item, key);
}

uint64_t SkillService::GetSkillOwner(int32_t skill_id) {
    return ValueOr(owners, skill_id, ActorMgr::kPlayerGuid);
}

IHostItem* SkillService::GetCellObject(Cell cell) {
    return client_.Get<ItemSystem>().GetCell(cell);
}

}  // namespace orvandel::host
