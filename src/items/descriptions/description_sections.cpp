#include "items/descriptions/description_sections.h"

#include <algorithm>
#include <vector>

#include "framework/player.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/duration_text.h"
#include "items/descriptions/item_description.h"
#include "items/item_facts.h"
#include "sdk/client/item_partners.h"
#include "sdk/client/trade.h"
#include "sdk/modules/items.h"

namespace orvandel::items {
namespace {

constexpr HiddenText kAttributeSeparator = "："_hidden;
constexpr HiddenText kFashionRangeFormat = "（1-%d）"_hidden;
constexpr HiddenText kUseLineFormat = "/C30使用：获得%d%s"_hidden;
constexpr HiddenText kMentorLabel = "师徒值："_hidden;
constexpr HiddenText kRelatedLabel = "可用于："_hidden;
constexpr HiddenText kNextEntryLabel = "　　　　"_hidden;

constexpr HiddenText kCurrencyNames[] = {"银两"_hidden, "银票"_hidden, "金子"_hidden, "金券"_hidden};
constexpr int kNoteCurrency = 1;

constexpr HiddenText kMountGradeLines[] = {
    "/C00减少坐骑被击落概率 ＋5%"_hidden,
    "/C00坐骑移动速度       ＋5%"_hidden,
    "/C00减少上坐骑时间     ＋0.5秒"_hidden,
};

constexpr int32_t kUsesLeftItems[] = {20740391, 20740392, 20740393};
constexpr size_t kMaxFormattedText = 254;
constexpr size_t kMaxUseLine = 259;

/// Subtypes whose bind mode 2 is told apart from mode 1.
bool ShowsBothBindModes(int subtype) {
    return subtype == 230 || subtype == 262;
}

/// 0, 1 and -1 stand for no level bound in a level line.
bool IsShownLevel(int level) {
    return level != -1 && level != 0 && level != 1;
}

std::string_view DescriptionOf(ConsumableDefinition definition) {
    return WholeCharacters(definition.Description());
}

}  // namespace

Describing::Describing(ItemHub& item_hub, IHostItem* host_item, std::string& text)
    : hub(item_hub),
      services(item_hub.GetItemServices()),
      item(host_item),
      definition(DefinitionOf<ConsumableDefinition>(host_item)),
      record(RecordOf(host_item)),
      out(text) {}

void WriteSections(Describing& d, std::span<const Section> sections) {
    for (const Section write : sections) write(d);
}

namespace section {
namespace {

/// `with_host` lets the item's own values into the text.
void DescriptionText(Describing& d, bool with_host) {
    const std::string_view text = DescriptionOf(d.definition);
    IHostItem* host = with_host ? d.item : nullptr;
    if (!text.empty()) {
        if (host && std::ranges::find(kUsesLeftItems, d.ItemId()) != std::end(kUsesLeftItems)) {
            const int32_t uses = host->GetAttribute(ItemAttribute::kUsesLeft);
            if (uses != -1 && uses != 0) d.out << Q(TipColor::kHighlight) << text << uses << Q(TipColor::kPlain) << NL;
        } else if (host && d.Is(ConsumableDefinition::kFunctional, 229)) {
            if (d.record)
                d.out << Q(TipColor::kHighlight) << tip::kCounterLabel << d.record.Value() << NL << text
                      << Q(TipColor::kPlain) << NL;
        } else {
            d.out << NL << Q(TipColor::kHighlight) << text << Q(TipColor::kPlain) << NL;
        }
    }
    if (!host || !d.record) return;
    if (d.Is(ConsumableDefinition::kFunctional, 212)) {
        const int attribute = d.record.AttributeId();
        const int32_t value = d.record.Value();
        IHaversack& haversack = d.Haversack();
        d.out << NL << d.hub.FashionAttrColorCode(attribute, value) << haversack.GetAttributeName(attribute)
              << kAttributeSeparator << value;
        d.out.Formatted(kMaxFormattedText, kFashionRangeFormat, haversack.GetFashionAttrMaxValue(attribute));
        d.out << Q(TipColor::kPlain) << NL;
    }
    if (d.definition.Subtype() == 253) {
        d.out.Formatted(kMaxUseLine, kUseLineFormat, d.record.Value(),
                        d.Haversack().GetRecordText(d.record.AttributeId()));
        d.out << NL;
    }
}

/// `flagged` names the requirement as one of use.
void WriteLevelLine(Describing& d, bool flagged) {
    constexpr int kCompanionSubtype = 23;
    IActorMgr* actors = d.services.actors;
    IActor* actor = nullptr;
    if (actors)
        actor = d.definition.Subtype() == kCompanionSubtype ? actors->GetSecondActor() : actors->GetLocalPlayer();
    const int minimum = d.definition.MinLevel();
    const int maximum = d.definition.MaxLevel();
    bool in_range = false;
    if (actor) {
        const int32_t level = actor->GetAttribute(ActorAttribute::kLevel);
        in_range = (minimum <= 0 || level >= minimum) && (maximum <= 0 || level <= maximum);
    }
    const char* color = in_range ? Q(TipColor::kPlain) : Q(TipColor::kUnmet);
    const auto label = [&] {
        if (flagged) {
            d.out << CategoryName('9') << tip::kLevelLabel << tip::kFlaggedLevelSuffix;
        } else {
            d.out << tip::kLevelLabel << tip::kShortLevelSuffix;
        }
    };
    if (IsShownLevel(maximum)) {
        d.out << NL << color;
        label();
        d.out << minimum << tip::kRangeSeparator << maximum;
    } else if (IsShownLevel(minimum)) {
        d.out << NL << color;
        label();
        d.out << minimum;
    }
}

}  // namespace

void NameLine(Describing& d) {
    WriteItemNameLine(nullptr, d.definition, d.out.Text());
}

void NamedLine(Describing& d, const char* name) {
    WriteItemNameLine(name, d.definition, d.out.Text());
}

void PlainDescription(Describing& d) {
    DescriptionText(d, false);
}

void OwnDescription(Describing& d) {
    DescriptionText(d, true);
}

void LevelLine(Describing& d) {
    WriteLevelLine(d, false);
}

void UseLevelLine(Describing& d) {
    WriteLevelLine(d, true);
}

void NotSellableLine(Describing& d) {
    if (!d.definition.IsSellable()) d.out << tip::kNotSellable << NL;
}

void BindLine(Describing& d) {
    if (d.record && d.record.IsBound()) {
        d.out << tip::kBound << NL;
        return;
    }
    const int mode = d.definition.BindMode();
    if (mode == 0) return;
    if (!ShowsBothBindModes(d.definition.Subtype())) {
        d.out << tip::kBindsOnPickup << NL;
    } else if (mode == 1 || mode == 2) {
        d.out << (mode == 1 ? tip::kBindsOnPickup : tip::kBindsOnEquip) << NL;
    }
}

void SubtypeLine(Describing& d) {
    constexpr int kLastNamedSubtype = 285;
    if (d.definition.HidesSubtype() || d.definition.Subtype() > kLastNamedSubtype) return;
    d.out << d.Haversack().GetItemTypeText(d.definition.Subtype()) << NL;
}

void CategoryNameLine(Describing& d) {
    d.out << CategoryName(d.definition.Category()) << NL;
}

void PriceLine(Describing& d) {
    ITradeNPCSystem* trade = d.services.npc_trade;
    if (!d.item || !trade || !d.definition.IsSellable()) return;
    const uint32_t offered = trade->GetSellPrice(d.item);
    const int64_t price = offered > 0 ? int64_t{offered} : int64_t{d.definition.Price()};
    if (price <= 0) return;
    const int subtype = d.definition.Subtype();
    const int currency = subtype == 121 || subtype == 223 ? kNoteCurrency : std::clamp(d.definition.Currency(), 0, 3);
    d.out << NL << Q(TipColor::kPlain) << tip::kPriceLabel << price << tip::kCurrencySeparator
          << kCurrencyNames[currency];
}

void UseCountLine(Describing& d) {
    if (d.Is(ConsumableDefinition::kFunctional, 211) || d.Is(ConsumableDefinition::kFunctional, 212)) return;
    const int32_t uses = d.definition.ValueB();
    if (!d.item || uses == 0 || d.definition.ValueA() >= uses || !d.HasRecordWithId()) return;
    d.out << tip::kUsesLabel << d.record.Value() << Q(TipColor::kPlain) << NL;
}

void TimeLimitLine(Describing& d) {
    if (!d.HasRecordWithId() || d.definition.TimeLimitType() == 0) return;
    TimeLimit limit{d.definition.TimeLimitType(), 0, 0};
    switch (d.record.GetLayout()) {
        case ItemInstanceRecord::Layout::kCommon: limit = TimeLimit::Of(d.record); break;
        case ItemInstanceRecord::Layout::kEquipment: limit = TimeLimit::Of(d.record.Equip()); break;
        default: break;
    }
    if (limit.seconds_left <= 0) {
        d.out << NL << Q(TipColor::kUnmet) << tip::kExpired;
    } else if (limit.type == TimeLimit::kKeptByServer) {
        d.out << NL << Q(TipColor::kHighlight) << tip::kTimeLeftLabel << FormatDuration(limit.seconds_left)
              << tip::kTimeLeftSuffix << Q(TipColor::kPlain);
    } else if (TimeLimit::EndsOnADate(limit.type)) {
        const std::string date = FormatDate(limit.date);
        if (!date.empty()) d.out << NL << tip::GradeTwo() << date << Q(TipColor::kPlain);
    } else {
        d.out << NL << tip::kRemainingLabel << FormatDuration(limit.seconds_left) << Q(TipColor::kPlain);
    }
}

void TimeLimitTypeLine(Describing& d) {
    if (!d.HasRecordWithId() || d.definition.TimeLimitType() == 0) return;
    const char* name = TimeLimitTypeName(d.definition.TimeLimitType());
    d.out << NL << tip::kTimeLimitTypeLabel << (name ? name : tip::kOtherTimeLimitType.c_str());
}

void MountGradeLines(Describing& d) {
    const int grade = d.definition.Grade();
    if (grade < 2 || grade > 4) return;
    d.out << NL << NL;
    for (int line = 0; line <= grade - 2; ++line) d.out << kMountGradeLines[line] << NL;
}

void MentorLine(Describing& d) {
    constexpr int kMentorSubtype = 144;
    IMentorUILogic* mentor = d.services.mentor;
    if (!mentor || d.definition.Subtype() != kMentorSubtype) return;
    int32_t first = 0;
    int32_t second = 0;
    mentor->GetItemValues(&first, &second, d.ItemId());
    d.out << NL << kMentorLabel << first << tip::kPairSeparator << second << NL;
}

void RelatedEntries(Describing& d) {
    IRelatedEntryService* related = d.services.related_entries;
    std::vector<int32_t> entries;
    VectorListOut<int32_t> entry_list(entries);
    if (!related || !related->ListRelated(d.ItemId(), &entry_list)) return;
    d.out << NL << kRelatedLabel;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) d.out << NL << kNextEntryLabel;
        int32_t count = 0;
        d.out << related->GetEntryText(entries[i], &count);
        if (count != 0) d.out << tip::kCountOpen << count << tip::kCountClose;
    }
}

void OwnCountLine(Describing& d) {
    WriteServiceCountLine(d.hub, d.item, d.out.Text(), true);
}

void ExpiryLines(Describing& d) {
    WriteExpiryLines(d.hub, d.item, d.out.Text());
}

}  // namespace section

}  // namespace orvandel::items
