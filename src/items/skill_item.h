#pragma once

#include "items/item_object.h"

namespace orvandel::items {

/// A consumable that casts a skill, lying in a cell such as one of the shortcut bar. It draws the skill's cooldown.
class CSkillItem final : public ItemObject<ISkillItem> {
public:
    /// Without the item system there is no host item, and without the table of consumables it stays unattached.
    CSkillItem(ItemHub& hub, int32_t skill_id, int32_t item_id);

    void DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t cell_state, ContainerId container,
                  bool quick_draw, Color tint) override;
    void Tick(int32_t elapsed_ms) override { RunCountdown(*this, elapsed_ms, Countdown::kCommon); }
    const char* GetTipText(TipRequest* request, bool single_line, int32_t mode) override;
    void AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) override;
    /// Has only the normal and the small picture.
    IItemImage* MakeStateImage(ItemImageState state) override;

    int32_t GetSkillId() override { return skill_id_; }
    void SetTag(int32_t tag) override { tag_ = tag; }
    int32_t GetTag() override { return tag_; }
    bool IsTimeLeft() override;
    bool IsBound() override { return ItemCore::IsBound(); }

private:
    int32_t tag_ = 0;
    int32_t skill_id_ = 0;
};

}  // namespace orvandel::items
