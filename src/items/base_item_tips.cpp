#include "items/base_item_tips.h"

#include <algorithm>
#include <vector>

#include "framework/player.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/rich_text.h"
#include "sdk/client/skills.h"
#include "sdk/modules/cooldown_mgr.h"
#include "sdk/modules/items.h"
#include "sdk/records/skill.h"

namespace orvandel::items {
namespace {

constexpr HiddenText kFirstValueLabel = "效果数值："_hidden;
constexpr HiddenText kSecondValueLabel = "附加数值："_hidden;
constexpr HiddenText kNoteOpen = "“"_hidden;
constexpr HiddenText kNoteClose = "”"_hidden;
constexpr HiddenText kNotSellableLead = "\n"_hidden;

constexpr HiddenText kTrumpLevel = "等级%d"_hidden;
constexpr HiddenText kClassOpen = "【"_hidden;
constexpr HiddenText kClassClose = "】"_hidden;
constexpr HiddenText kClassTexts[] = {"攻击类"_hidden, "防御类"_hidden, "辅助类"_hidden};
constexpr HiddenText kHpCost = "消耗生命%d"_hidden;
constexpr HiddenText kMpCost = "消耗法力%d"_hidden;
constexpr HiddenText kSpiritCost = "%d点法宝灵力"_hidden;
constexpr HiddenText kCastTime = "施放时间%d秒"_hidden;
constexpr HiddenText kPassive = "被动技能"_hidden;
constexpr HiddenText kConsumes = "消耗%s"_hidden;
constexpr HiddenText kAlwaysActive = "持续生效"_hidden;
constexpr HiddenText kShortDuration = "瞬间"_hidden;
constexpr HiddenText kDurationMinutes = "持续%d分钟"_hidden;
constexpr HiddenText kCooldownSeconds = "冷却%d秒"_hidden;
constexpr HiddenText kDescriptionColor = "/C10"_hidden;
constexpr HiddenText kNextLevel = "下一等级"_hidden;

constexpr size_t kTitleWidth = 24;
constexpr size_t kColumnsWidth = 32;
constexpr size_t kLevelTextBytes = 127;
constexpr size_t kEntryBytes = 63;
constexpr size_t kLongEntryBytes = 127;
constexpr int kShortestDuration = 70;

size_t Gap(size_t width, size_t used) {
    return used < width ? width - used : 0;
}

void WriteTrumpTitle(RichText& out, const SkillRecord& skill, int32_t level) {
    const std::string level_text =
        skill.MaxLevel() > 0 ? std::string(CutText(Format(kTrumpLevel, level), kLevelTextBytes)) : std::string();
    const std::string pad(Gap(kTitleWidth, skill.Name().size() + level_text.size()), ' ');
    out << tip::GradeTwo() << tip::kNameOpen << skill.Name();
    // The level of a trump at its last level is set apart.
    if (level == skill.MaxLevel()) {
        out << Q(TipColor::kPlain) << pad << Q(TipColor::kHighlight) << level_text;
    } else {
        out << pad << level_text;
    }
    out << tip::kNameClose << Q(TipColor::kPlain) << NL;
}

void AddEntry(std::vector<std::string>& column, size_t max_bytes, const std::string& entry) {
    column.emplace_back(CutText(entry, max_bytes));
}

/// The left column: what a use costs, and how long it takes to cast.
std::vector<std::string> TrumpCosts(ItemHub& hub, const SkillRecord& skill) {
    std::vector<std::string> column;
    if (skill.HpCost() > 0) AddEntry(column, kEntryBytes, Format(kHpCost, skill.HpCost()));
    if (skill.MpCost() > 0) AddEntry(column, kEntryBytes, Format(kMpCost, skill.MpCost()));
    if (skill.TrumpSpiritCost() > 0) AddEntry(column, kEntryBytes, Format(kSpiritCost, skill.TrumpSpiritCost()));
    if (skill.CastTimeTenths() > 0) {
        AddEntry(column, kLongEntryBytes, Format(kCastTime, skill.CastTimeTenths() / 10));
    } else if (skill.CastTimeTenths() == 0 && skill.UseFlags() != 0) {
        AddEntry(column, kLongEntryBytes, std::string(kPassive.View()));
    }
    const char* consumed = skill.LinkedItemId() > 0 ? hub.Haversack().GetItemName(skill.LinkedItemId()) : nullptr;
    if (consumed && *consumed) AddEntry(column, kLongEntryBytes, Format(kConsumes, consumed));
    return column;
}

/// The right column: how long the effect lasts, and the cooldown.
std::vector<std::string> TrumpTimings(ItemHub& hub, const SkillRecord& skill) {
    std::vector<std::string> column;
    if (skill.UseFlags() == 0) {
        if (skill.Category() != SkillRecord::kLevelledTrumpCategory)
            AddEntry(column, kEntryBytes, std::string(kAlwaysActive.View()));
    } else if (skill.DurationSeconds() > 0) {
        AddEntry(column, kEntryBytes,
                 skill.DurationSeconds() <= kShortestDuration
                     ? std::string(kShortDuration.View())
                     : Format(kDurationMinutes, (skill.DurationSeconds() + 59) / 60));
    }
    if (ICoolDownMgr2* cooldowns = hub.Haversack().GetCoolDownMgr()) {
        ISkillService* skills = hub.GetItemServices().skills;
        const int32_t cooldown =
            cooldowns->GetCooldownDuration(skill.Id(), skills ? skills->GetSkillOwner(skill.Id()) : 0);
        if (cooldown > 0) AddEntry(column, kEntryBytes, Format(kCooldownSeconds, cooldown / 10));
    }
    return column;
}

void WriteColumns(RichText& out, const std::vector<std::string>& left, const std::vector<std::string>& right) {
    for (size_t row = 0; row < std::max(left.size(), right.size()); ++row) {
        const std::string_view first = row < left.size() ? std::string_view(left[row]) : std::string_view();
        if (row < right.size()) {
            out << first << std::string(Gap(kColumnsWidth, first.size() + right[row].size()), ' ') << right[row] << NL;
        } else {
            out << first << NL;
        }
    }
}

/// A levelled trump below its last level also shows what the next level does.
void WriteNextLevel(RichText& out, ItemHub& hub, IHostItem& item, const SkillRecord& skill, int32_t level) {
    IResourceMgr* resources = hub.GetItemServices().resources;
    if (skill.Category() != SkillRecord::kLevelledTrumpCategory || level >= skill.MaxLevel() || !resources) return;
    if (const SkillRecord next{resources->GetTrumpDefinition(item.GetId() + 1)}) {
        out << std::string(kColumnsWidth, ' ') << tip::kRowBreak << Q(TipColor::kHighlight) << kNextLevel
            << Q(TipColor::kPlain) << tip::kRowBreak << kDescriptionColor << next.Description() << Q(TipColor::kPlain);
    }
}

}  // namespace

void WriteConsumableTip(ItemHub& hub, IHostItem& item, std::string& text) {
    const ConsumableDefinition definition(item.GetDefinition());
    if (!definition) return;
    const ItemInstanceRecord record = RecordOf(&item);
    RichText out(text);
    out << tip::kNameOpen << GradeColor(definition.Grade()) << definition.Name() << Q(TipColor::kPlain) << NL
        << tip::kNameClose;
    if (definition.BindMode() != 0) out << (record.IsBound() ? tip::kBound : tip::kBindsOnPickup) << NL;
    out << NL;
    if (definition.Subtype() != -1 && !definition.HidesSubtype()) {
        const std::string_view type = TextOrEmpty(hub.Haversack().GetItemTypeText(definition.Subtype()));
        if (!type.empty()) out << type << NL;
    }
    if (definition.FirstValue() != -1) out << kFirstValueLabel << definition.FirstValue() << NL;

    const int min_level = definition.MinLevel();
    const int max_level = definition.MaxLevel();
    if (min_level > 0 || max_level > 0) {
        IActor* player = LocalPlayer(hub.GetItemServices().actors);
        const int level = player ? player->GetAttribute(ActorAttribute::kLevel) : 0;
        const bool in_range = player && !(min_level > 0 && level < min_level) && !(max_level > 0 && level > max_level);
        out << Q(in_range ? 1 : 7) << tip::kLevelLabel << tip::kShortLevelSuffix;
        if (min_level > 0) {
            out << min_level;
        } else {
            out << tip::kNoMinimum;
        }
        if (max_level > 0) out << tip::kRangeSeparator << max_level;
        out << NL << Q(TipColor::kPlain);
    }
    if (definition.SubKey() > 0) out << kSecondValueLabel << definition.SubKey() << NL;
    if (!definition.Description().empty()) {
        out << NL << Q(TipColor::kHighlight) << kNoteOpen << definition.Description() << kNoteClose
            << Q(TipColor::kPlain);
    }
    if (!definition.IsSellable()) out << kNotSellableLead << tip::kNotSellable;
}

void WriteTrumpTip(ItemHub& hub, IHostItem& item, std::string& text) {
    const SkillRecord skill(item.GetDefinition());
    if (!skill) return;
    const int32_t level = SkillLevelOf(item.GetId());
    RichText out(text);
    WriteTrumpTitle(out, skill, level);
    if (skill.SkillClass() >= 1 && skill.SkillClass() <= 3) {
        out << Q(TipColor::kHighlight) << kClassOpen << kClassTexts[skill.SkillClass() - 1] << kClassClose
            << Q(TipColor::kPlain) << NL;
    }
    const std::vector<std::string> costs = TrumpCosts(hub, skill);
    const std::vector<std::string> timings = TrumpTimings(hub, skill);
    WriteColumns(out, costs, timings);
    out << kDescriptionColor << skill.Description() << Q(TipColor::kPlain);
    WriteNextLevel(out, hub, item, skill, level);
}

}  // namespace orvandel::items
