#include "items/descriptions/item_description.h"

#include <algorithm>

#include "framework/player.h"
#include "items/descriptions/description_sections.h"
#include "items/descriptions/description_texts.h"
#include "items/item_facts.h"
#include "platform/clock.h"
#include "sdk/client/companions.h"
#include "sdk/client/item_partners.h"
#include "sdk/modules/items.h"

namespace orvandel::items {
namespace {

constexpr HiddenText kLockedForGoodText = "该物品已被永久锁定"_hidden;
constexpr HiddenText kLockedByOwnerText = "该物品已锁定，需手动解锁"_hidden;
constexpr HiddenText kLockedUntilLabel = "解锁剩余时间："_hidden;
constexpr HiddenText kLockedUntilSuffix = ""_hidden;
constexpr HiddenText kUnlockedText = "该物品已解除锁定"_hidden;
constexpr HiddenText kLockDaysFormat = "%d天%d小时%d分钟"_hidden;
constexpr HiddenText kLockHoursFormat = "%d小时%d分钟"_hidden;
constexpr HiddenText kLockMinutesFormat = "%d分钟"_hidden;
constexpr HiddenText kDeadlineFormat = "%d年%d月%d日%d时前不可交易"_hidden;

constexpr HiddenText kFirstBookType = "初级秘籍"_hidden;
constexpr HiddenText kSecondBookType = "高级秘籍"_hidden;
constexpr HiddenText kThirdBookType = "绝学秘籍"_hidden;
constexpr HiddenText kCardTypeLabel = "类型：卡片"_hidden;
constexpr HiddenText kFirstValueLabel = "当前数值："_hidden;
constexpr HiddenText kSecondValueLabel = "最大数值："_hidden;
constexpr HiddenText kThirdValueLabel = "每次消耗："_hidden;
constexpr HiddenText kValueUnit = "点"_hidden;
constexpr HiddenText kCompletedText = "已完成"_hidden;
constexpr HiddenText kOwnerSeparator = "的"_hidden;
constexpr HiddenText kTerritoryOwnerSuffix = "领地所属"_hidden;

constexpr size_t kMaxTimeText = 259;
constexpr int32_t kCounterItems[] = {20758010, 20758020, 20758030, 20758040};

/// The name of a ':' 128 item names its owner, when its record has one.
std::string OwnerFormOfName(const Describing& d) {
    const ByteView record = d.record.Bytes();
    if (!d.record || (record.I32(43) == 0 && record.I32(47) == 0)) return std::string(d.definition.Name());
    std::string name(WholeCharacters(record.Text(51)));
    name += kOwnerSeparator.View();
    name += d.definition.Name();
    return name;
}

void WriteBookSequence(Describing& d) {
    section::NameLine(d);
    section::SubtypeLine(d);
    section::BindLine(d);
    family::BookText(d);
    family::BookExperienceLine(d);
    family::BookLevelLine(d);
    section::PriceLine(d);
    section::TimeLimitLine(d);
    section::TimeLimitTypeLine(d);
}

void WriteSecretBookSequence(Describing& d) {
    section::NameLine(d);
    d.out << CategoryName('>') << NL;
    switch (d.definition.Subtype()) {
        case 40:
        case 42: d.out << kFirstBookType << NL; break;
        case 41:
        case 43: d.out << kSecondBookType << NL; break;
        case 45:
        case 46: d.out << kThirdBookType << NL; break;
        default: break;
    }
    section::BindLine(d);
    section::DescriptionText(d, false);
    section::LevelLine(d, true);
    section::PriceLine(d);
}

void WriteCardSequence(Describing& d) {
    section::NameLine(d);
    d.out << kCardTypeLabel << NL;
    section::SubtypeLine(d);
    section::BindLine(d);
    section::DescriptionText(d, false);
    section::LevelLine(d, true);
    section::PriceLine(d);
    section::TimeLimitLine(d);
    section::TimeLimitTypeLine(d);
}

void WriteTimeLimitLines(Describing& d) {
    section::TimeLimitLine(d);
    section::TimeLimitTypeLine(d);
}

/// The functional items without a family of their own.
void WriteFunctionalSequence(Describing& d) {
    constexpr int kOwnedSubtype = 128;
    if (d.definition.Subtype() == kOwnedSubtype) {
        section::NameLine(d, OwnerFormOfName(d).c_str());
    } else {
        section::NameLine(d);
    }
    section::BindLine(d);
    section::UseCountLine(d);
    section::DescriptionText(d, true);
    section::LevelLine(d);
    section::PriceLine(d);
    section::ServiceCountLine(d, true);
    WriteTimeLimitLines(d);
}

void WriteFunctionalItem(Describing& d) {
    switch (d.definition.Subtype()) {
        case 10: family::Goods(d); return;
        case 78:
            section::NameLine(d);
            section::BindLine(d);
            if (d.record) {
                d.out << kFirstValueLabel << d.record.Value() << NL;
                d.out << kSecondValueLabel << int64_t{d.definition.ValueA()} * 3 << NL;
                d.out << kThirdValueLabel << d.definition.ValueB() << kValueUnit;
            }
            section::DescriptionText(d, false);
            return;
        case 154:
            section::NameLine(d);
            section::BindLine(d);
            section::UseCountLine(d);
            section::DescriptionText(d, true);
            section::LevelLine(d);
            section::PriceLine(d);
            WriteTimeLimitLines(d);
            if (d.services.achievements && d.services.achievements->IsCompleted(d.definition.ValueA())) {
                d.out << NL << tip::kSlotThree << kCompletedText << Q(1);
            }
            return;
        case 262:
            section::NameLine(d);
            section::SubtypeLine(d);
            section::BindLine(d);
            family::ReserveLines(d);
            section::LevelLine(d);
            section::PriceLine(d);
            WriteTimeLimitLines(d);
            return;
        case 268:
            WriteFunctionalSequence(d);
            if (d.record) {
                d.out << NL << NL << "/C30" << WholeCharacters(d.record.Bytes().Text(51)) << kTerritoryOwnerSuffix;
            }
            return;
        default: WriteFunctionalSequence(d); return;
    }
}

void WriteTrumpSequence(Describing& d) {
    ITrumpSystem* trumps = d.services.trumps;
    section::NameLine(d);
    section::SubtypeLine(d);
    section::BindLine(d);
    if (trumps) trumps->WriteTipHead(d.out.Text(), d.item);
    section::LevelLine(d);
    if (trumps) trumps->WriteTipBody(d.out.Text(), d.item);
    section::DescriptionText(d, false);
    section::PriceLine(d);
    section::ServiceCountLine(d, true);
    WriteTimeLimitLines(d);
}

void WriteMedicineSequence(Describing& d) {
    section::NameLine(d);
    section::SubtypeLine(d);
    section::BindLine(d);
    section::UseCountLine(d);
    section::DescriptionText(d, false);
    section::LevelLine(d);
    section::PriceLine(d);
    section::ServiceCountLine(d, true);
    WriteTimeLimitLines(d);
}

/// By category and subtype.
void WriteSequence(Describing& d) {
    const int subtype = d.definition.Subtype();
    switch (d.definition.Category()) {
        case '=': subtype == 48 ? family::SkillLinked(d) : family::SkillItem(d); return;
        case '>': WriteSecretBookSequence(d); return;
        case 'C': subtype == 230 ? family::SlottedItem(d) : WriteCardSequence(d); return;
        case ConsumableDefinition::kFunctional: WriteFunctionalItem(d); return;
        case '3': WriteMedicineSequence(d); return;
        case 'F': WriteTrumpSequence(d); return;
        case '8':
            if (subtype == 208 || subtype == 209) {
                WriteBookSequence(d);
                return;
            }
            break;
        case 'H':
            if (subtype == 259 || subtype == 260) {
                family::EssenceItem(d);
                return;
            }
            break;
        default: break;
    }
    WriteDefaultSequence(d);
}

int64_t Now(ItemHub& hub) {
    return ServerNow(hub.GetItemServices().sync).seconds;
}

std::string LockTimeText(int64_t seconds) {
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds % 86400 / 3600;
    const int64_t minutes = seconds % 3600 / 60;
    std::string text;
    if (days >= 1) {
        text = Format(kLockDaysFormat, days, hours, minutes);
    } else if (hours > 0) {
        text = Format(kLockHoursFormat, hours, minutes);
    } else {
        text = Format(kLockMinutesFormat, minutes);
    }
    return std::string(CutText(text, kMaxTimeText));
}

void WriteDeadlineLine(ItemHub& hub, ItemInstanceRecord record, std::string& text) {
    RichText out(text);
    const int64_t deadline = record.Deadline();
    if (deadline <= Now(hub)) return;
    const std::tm date = platform::LocalCalendar(deadline);
    // A day of the month is never 0, except in what could not be converted.
    if (date.tm_mday == 0) return;
    out << NL;
    out.Formatted(kMaxTimeText, kDeadlineFormat, date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, date.tm_hour);
    out << NL;
}

}  // namespace

void WriteItemDescription(ItemHub& hub, IHostItem* item, std::string& text) {
    if (!item) return;
    Describing d(hub, item, text);
    switch (item->GetKind()) {
        case ItemKind::kEquipment:
        case ItemKind::kFlyingMount: return;
        case ItemKind::kSpirit: family::SpiritItem(d); return;
        case ItemKind::kTerritoryAnimal: family::TerritoryAnimal(d); return;
        default: break;
    }
    if (std::ranges::find(kCounterItems, d.ItemId()) != std::end(kCounterItems)) {
        family::CounterItem(d);
        return;
    }
    WriteSequence(d);
    section::ExpiryLines(d);
}

void WriteExpiryLines(ItemHub& hub, IHostItem* item, std::string& text) {
    const bool shows_expired = item && FactsOf(item->GetKind(), item->GetDefinition()).shows_expired;
    WriteRemainingTime(hub, GetItemExpiry(item), text, shows_expired);
    WriteDeadlineLine(hub, RecordOf(item), text);
}

void WriteRemainingTime(ItemHub& hub, int32_t expiry, std::string& text, bool show_expired) {
    RichText out(text);
    const int64_t now = Now(hub);
    if (expiry == kLockedForGood) {
        out << NL << kLockedForGoodText << NL;
    } else if (expiry == kLockedByOwner) {
        out << NL << kLockedByOwnerText << NL;
    } else if (now < expiry) {
        out << NL << kLockedUntilLabel << LockTimeText(expiry - now) << kLockedUntilSuffix << NL;
    } else if (show_expired) {
        out << NL << kUnlockedText << NL;
    }
}

void WriteItemNameLine(const char* name, ConsumableDefinition definition, std::string& text) {
    RichText out(text);
    out << tip::kNameOpen << GradeColor(definition.Grade());
    if (name) {
        out << name;
    } else {
        out << WholeCharacters(definition.Name());
    }
    out << Q(1) << NL << tip::kNameClose;
}

void WriteGenericSections(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    section::NameLine(d);
    section::CategoryNameLine(d);
    section::BindLine(d);
    if (!d.definition.IsSellable()) d.out << tip::kNotSellable << NL;
    section::DescriptionText(d, false);
    section::MentorLine(d);
    section::RelatedEntries(d);
    section::PriceLine(d);
    WriteTimeLimitLines(d);
}

void WriteDefaultSections(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    WriteDefaultSequence(d);
}

int WriteSpiritItemDescription(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    return family::SpiritItem(d);
}

void WriteServiceCountLine(ItemHub& hub, IHostItem* item, std::string& text, bool own) {
    IItemCountService* counts = hub.GetItemServices().item_counts;
    if (!item || !counts) return;
    const int32_t count = counts->GetCount(item, own);
    if (count > 0) RichText(text) << NL << Q(6) << tip::kCounterLabel << count;
}

}  // namespace orvandel::items
