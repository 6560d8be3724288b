/*
 * Fills in what a consumable adds to ItemObject: attaching to a host item, the look in a cell, the
 * name and the tip. The constructor goes through AttachNew, which calls back into AttachHostItem
 * here, and joins the hub's timed list only when that worked. DrawIcon works out the look anew at
 * each call, so a change of level, value or remaining time shows without any stored state. The hub
 * may be gone before the item, so methods fetch it when they run and check it for null.
 */
#include "items/expend_item.h"

#include <algorithm>

#include "framework/player.h"
#include "framework/text.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/item_description.h"
#include "items/descriptions/rich_text.h"
#include "sdk/client/skills.h"
#include "sdk/records/skill.h"

namespace orvandel::items {
namespace {

/// The subtype of the items that cast the skill of their record or of their definition.
constexpr int kSkillCarrierSubtype = 48;
/// The subtype of the slotted items, which are spent when their value is.
constexpr int kSlottedSubtype = 230;
/// The subtype of the items that only players of some levels may use.
constexpr int kLevelledSubtype = 73;
/// The container of the cell in which a slotted item is filled; there it stays usable.
constexpr int32_t kRefillContainer = 99;

// A bound of zero or less is no bound, and the bounds themselves are inside: with 0 and 30, level
// 30 passes and level 31 is outside.
constexpr bool IsOutside(int level, int min_level, int max_level) {
    return (min_level > 0 && level < min_level) || (max_level > 0 && level > max_level);
}

}  // namespace

CExpendItem::CExpendItem(ItemHub& hub, int32_t item_id) {
    if (AttachNew(*this, hub, ItemKind::kConsumable, item_id)) JoinTimedListIfLimited(*this, hub);
}

void CExpendItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    ItemHub* hub = Hub();
    // Only a missing definition is replaced, and only while the hub lives; otherwise the item is
    // attached without one.
    if (!definition && hub) definition = hub->GetDefinitionTable(ItemKind::kConsumable).FindRow(kFallbackItemId);
    Attach(*this, host_item, definition, count, ConsumableDefinition::kSize);
}

void CExpendItem::GetNameAndColor(char* name, int32_t name_size, char* color, int32_t color_size) {
    const ConsumableDefinition definition(Definition());
    const char* grade_color = QualityColor(QualityOfGrade(definition.Grade()));
    // The plain name is written first, so the early return below still leaves a usable name and
    // colour.
    CopyNameAndColor(definition.Name(), grade_color, name, name_size, color, color_size);

    const ItemInstanceRecord record = Record();
    ItemHub* hub = Hub();
    ISkillService* skills = hub ? hub->GetItemServices().skills : nullptr;
    if (!name || !color || !definition || definition.Subtype() != kSkillCarrierSubtype || !record || !skills) return;
    // A skill in the record goes before that of the definition: 0 in the record and 512 in the
    // definition give 512.
    const int32_t skill_id = record.LinkedSkillId() > 0 ? record.LinkedSkillId() : definition.LinkedSkillId();
    if (const SkillRecord skill{skills->GetSkillRecord(skill_id)}) {
        // One place is kept for the closing null, and the lower limit keeps a size of 0 from
        // turning into a huge size_t.
        CopyText(name, name_size,
                 tip::JoinSkillName(definition.Name(), skill.Name(), static_cast<size_t>(std::max(name_size - 1, 0))));
    }
}

bool HasTimeLeft(ItemInstanceRecord record) {
    return !record || record.TimeLimitType() == 0 || record.SecondsLeft() > 0;
}

bool CExpendItem::IsTimeLeft() {
    return HasTimeLeft(Record());
}

bool CExpendItem::IsUnusable(ContainerId container) const {
    ItemHub* hub = Hub();
    const ConsumableDefinition definition(Definition());
    if (!hub) return false;

    const SkillRecord skill(hub->GetDefinitionTable(ItemKind::kSkill).FindRow(definition.LinkedSkillId()));
    // A class code of zero or less restricts nobody, and neither does a skill that the table
    // lacks.
    if (skill && skill.ClassCode() > 0 && !hub->Haversack().MatchesPlayerClass(skill.ClassCode())) return true;

    const ItemInstanceRecord record = Record();
    if (record && definition.Subtype() == kSlottedSubtype && record.Value() <= 0 &&
        ToNumber(container) != kRefillContainer) {
        return true;
    }
    const int level = LocalPlayerAttribute(hub->GetItemServices().actors, ActorAttribute::kLevel);
    return definition.Subtype() == kLevelledSubtype && IsOutside(level, definition.MinLevel(), definition.MaxLevel());
}

void CExpendItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                           ContainerId container, bool /*quick_draw*/, Color tint) {
    IItemImage* image = ImageFor(*this, cell, draw_flags, true);
    const bool pressed = (draw_flags & kDrawPressed) != 0;

    const bool greyed = HasExpired(Countdown::kCommon) || IsFullyLinked();
    if (greyed) {
        DrawPlainIcon(*this, cell, draw_flags,
                      {.hides_count_in_trade_cells = true, .counts_without_image = true, .greys_linked = false});
        DrawGreyCover(cell);
    }
    // This comes after the grey branch without a return between them, so an item that is both
    // greyed and unusable gets the unusable look on top.
    if (Definition() && IsUnusable(container)) {
        DrawUnusable(image, cell, true);
        return;
    }
    if (greyed) return;
    if (image) DrawImage(*image, cell, pressed, tint == 0 ? colors::kWhite : tint);
    DrawCount(cell, false);
}

const char* CExpendItem::GetTipText(TipRequest* request, bool /*single_line*/, int32_t /*mode*/) {
    // One buffer serves all consumables, so a caller should copy the text before it asks for
    // another tip.
    static TipBuffer buffer;
    const char* kept = DescribeInto(buffer);
    if (request && kept) CopyText(request->text, kept);
    return kept;
}

}  // namespace orvandel::items
