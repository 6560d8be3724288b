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

void SecretBookTypeLine(Describing& d) {
    switch (d.definition.Subtype()) {
        case 40:
        case 42: d.out << kFirstBookType << NL; break;
        case 41:
        case 43: d.out << kSecondBookType << NL; break;
        case 45:
        case 46: d.out << kThirdBookType << NL; break;
        default: break;
    }
}

void CategoryNameOfSecretBooks(Describing& d) {
    d.out << CategoryName('>') << NL;
}

void CardTypeLine(Describing& d) {
    d.out << kCardTypeLabel << NL;
}

/// A ':' 128 item is named after its owner, when its record has one.
void OwnerNameLine(Describing& d) {
    constexpr int kOwnedSubtype = 128;
    const ByteView record = d.record.Bytes();
    if (d.definition.Subtype() != kOwnedSubtype || !d.record || (record.I32(43) == 0 && record.I32(47) == 0)) {
        section::NameLine(d);
        return;
    }
    std::string name(WholeCharacters(record.Text(51)));
    name += kOwnerSeparator.View();
    name += d.Name();
    section::NamedLine(d, name.c_str());
}

void CounterValues(Describing& d) {
    if (!d.record) return;
    d.out << kFirstValueLabel << d.record.Value() << NL;
    d.out << kSecondValueLabel << int64_t{d.definition.ValueA()} * 3 << NL;
    d.out << kThirdValueLabel << d.definition.ValueB() << kValueUnit;
}

void CompletedAchievement(Describing& d) {
    IAchieveSystem* achievements = d.services.achievements;
    if (achievements && achievements->IsCompleted(d.definition.ValueA())) {
        d.out << NL << tip::kSlotThree << kCompletedText << Q(TipColor::kPlain);
    }
}

void TerritoryOwner(Describing& d) {
    if (d.record) d.out << NL << NL << "/C30" << WholeCharacters(d.record.Bytes().Text(51)) << kTerritoryOwnerSuffix;
}

void TrumpHead(Describing& d) {
    if (d.services.trumps) {
        StringTextOut out(d.out.Text());
        d.services.trumps->WriteTipHead(out, d.item);
    }
}

void TrumpBody(Describing& d) {
    if (d.services.trumps) {
        StringTextOut out(d.out.Text());
        d.services.trumps->WriteTipBody(out, d.item);
    }
}

namespace s = section;

constexpr Section kSecretBookSequence[] = {
    s::NameLine,         CategoryNameOfSecretBooks, SecretBookTypeLine, s::BindLine,
    s::PlainDescription, s::UseLevelLine,           s::PriceLine,
};
constexpr Section kCardSequence[] = {
    s::NameLine,     CardTypeLine, s::SubtypeLine,   s::BindLine,          s::PlainDescription,
    s::UseLevelLine, s::PriceLine, s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kCounterValueSequence[] = {s::NameLine, s::BindLine, CounterValues, s::PlainDescription};
constexpr Section kAchievementSequence[] = {
    s::NameLine,  s::BindLine,      s::UseCountLine,      s::OwnDescription,    s::LevelLine,
    s::PriceLine, s::TimeLimitLine, s::TimeLimitTypeLine, CompletedAchievement,
};
constexpr Section kReserveSequence[] = {
    s::NameLine,  s::SubtypeLine, s::BindLine,      family::ReserveLines,
    s::LevelLine, s::PriceLine,   s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kFunctionalSequence[] = {
    OwnerNameLine, s::BindLine,     s::UseCountLine,  s::OwnDescription,    s::LevelLine,
    s::PriceLine,  s::OwnCountLine, s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kTerritorySequence[] = {
    OwnerNameLine, s::BindLine,     s::UseCountLine,  s::OwnDescription,    s::LevelLine,
    s::PriceLine,  s::OwnCountLine, s::TimeLimitLine, s::TimeLimitTypeLine, TerritoryOwner,
};
constexpr Section kMedicineSequence[] = {
    s::NameLine,  s::SubtypeLine, s::BindLine,     s::UseCountLine,  s::PlainDescription,
    s::LevelLine, s::PriceLine,   s::OwnCountLine, s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kTrumpSequence[] = {
    s::NameLine,         s::SubtypeLine, s::BindLine,     TrumpHead,        s::LevelLine,         TrumpBody,
    s::PlainDescription, s::PriceLine,   s::OwnCountLine, s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kBookSequence[] = {
    s::NameLine,           s::SubtypeLine, s::BindLine,      family::BookText,     family::BookExperienceLine,
    family::BookLevelLine, s::PriceLine,   s::TimeLimitLine, s::TimeLimitTypeLine,
};
constexpr Section kGenericSequence[] = {
    s::NameLine,   s::CategoryNameLine, s::BindLine,  s::NotSellableLine, s::PlainDescription,
    s::MentorLine, s::RelatedEntries,   s::PriceLine, s::TimeLimitLine,   s::TimeLimitTypeLine,
};

std::span<const Section> FunctionalSequence(int subtype) {
    switch (subtype) {
        case 78: return kCounterValueSequence;
        case 154: return kAchievementSequence;
        case 262: return kReserveSequence;
        case 268: return kTerritorySequence;
        default: return kFunctionalSequence;
    }
}

/// By category and subtype.
void WriteSequence(Describing& d) {
    const int subtype = d.definition.Subtype();
    switch (d.definition.Category()) {
        case '=': subtype == 48 ? family::SkillLinked(d) : family::SkillItem(d); return;
        case '>': WriteSections(d, kSecretBookSequence); return;
        case 'C': subtype == 230 ? family::SlottedItem(d) : WriteSections(d, kCardSequence); return;
        case ConsumableDefinition::kFunctional:
            subtype == 10 ? family::Goods(d) : WriteSections(d, FunctionalSequence(subtype));
            return;
        case '3': WriteSections(d, kMedicineSequence); return;
        case 'F': WriteSections(d, kTrumpSequence); return;
        case '8':
            if (subtype == 208 || subtype == 209) {
                WriteSections(d, kBookSequence);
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
    WriteSections(d, kDefaultSequence);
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
    // What only the record tells is told even without a definition.
    if (!d.definition) {
        section::ExpiryLines(d);
        return;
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
    out << Q(TipColor::kPlain) << NL << tip::kNameClose;
}

void WriteGenericSections(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    WriteSections(d, kGenericSequence);
}

void WriteDefaultSections(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    WriteSections(d, kDefaultSequence);
}

int WriteSpiritItemDescription(ItemHub& hub, IHostItem* item, std::string& text) {
    Describing d(hub, item, text);
    return family::SpiritItem(d);
}

void WriteServiceCountLine(ItemHub& hub, IHostItem* item, std::string& text, bool own) {
    IItemCountService* counts = hub.GetItemServices().item_counts;
    if (!item || !counts) return;
    const int32_t count = counts->GetCount(item, own);
    if (count > 0) RichText(text) << NL << Q(TipColor::kHighlight) << tip::kCounterLabel << count;
}

}  // namespace orvandel::items
