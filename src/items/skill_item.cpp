#include "items/skill_item.h"

#include "items/descriptions/rich_text.h"
#include "items/expend_item.h"
#include "sdk/client/skills.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/records/skill.h"

namespace orvandel::items {

CSkillItem::CSkillItem(ItemHub& hub, int32_t skill_id, int32_t item_id) : skill_id_(skill_id) {
    // The tag starts as the skill's cooldown.
    tag_ = SkillRecord(hub.GetDefinitionTable(ItemKind::kSkill).FindRow(skill_id)).CooldownTenths();
    if (AttachNew(*this, hub, ItemKind::kSkillItem, item_id)) JoinTimedListIfLimited(*this, hub);
}

void CSkillItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    // The definition is a consumable's, but the client has always been told the size of a card's.
    constexpr int32_t kHandedSize = CardDefinition::kSize;
    Attach(*this, host_item, definition, count, kHandedSize);
}

IItemImage* CSkillItem::MakeStateImage(ItemImageState state) {
    if (state != ItemImageState::kNormal && state != ItemImageState::kSmall) return nullptr;
    return ItemObject::MakeStateImage(state);
}

void CSkillItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                          ContainerId /*container*/, bool /*quick_draw*/, Color /*tint*/) {
    DrawPlainIcon(*this, cell, draw_flags,
                  {.has_large_image = false, .short_count = true, .counts_without_image = true, .greys_expired = true});
    ItemHub* hub = Hub();
    if (!hub || !IsSkillId(skill_id_)) return;
    ISkillService* skills = hub->GetItemServices().skills;
    ICoolDownMgr2* cooldowns = hub->Haversack().GetCoolDownMgr();
    const uint64_t owner = skills ? skills->GetSkillOwner(PlainSkillKey(skill_id_)) : 0;
    if (cooldowns) cooldowns->CooldownSweepDrawAlt(cell.rect, skill_id_, owner, 0);
}

bool CSkillItem::IsTimeLeft() {
    return HasTimeLeft(Record());
}

const char* CSkillItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    static TipBuffer buffer;
    return DescribeInto(buffer);
}

}  // namespace orvandel::items
