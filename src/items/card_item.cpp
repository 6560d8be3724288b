#include "items/card_item.h"

#include <utility>

#include "items/descriptions/attribute_line.h"
#include "items/descriptions/description_texts.h"
#include "items/descriptions/item_description.h"
#include "sdk/client/trade.h"

namespace orvandel::items {
namespace {

constexpr HiddenText kCardType = "镶嵌物品\n"_hidden;
constexpr HiddenText kVanishes = "拆除后消失"_hidden;
constexpr HiddenText kAttributeLead = "+"_hidden;
constexpr HiddenText kPercent = "%"_hidden;
constexpr HiddenText kAttributeClose = "/C00\n"_hidden;
constexpr HiddenText kDescriptionLabel = "说明："_hidden;
constexpr HiddenText kPartListLabel = "可镶嵌部位："_hidden;
constexpr HiddenText kNotice = "右键点击装备进行镶嵌"_hidden;
constexpr size_t kNameWidth = 12;
constexpr int kPartsPerRow = 3;
constexpr size_t kPartListIndent = 12;

}  // namespace

CCardItem::CCardItem(ItemHub& hub, int32_t item_id) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    const WritableBytes definition = hub.GetDefinitionTable(ItemKind::kCard).FindRow(item_id);
    if (item_system && definition) AttachHostItem(item_system->CreateHostItem(ItemKind::kCard, item_id), definition, 1);
}

void CCardItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    if (host_item && definition) Attach(*this, host_item, definition, count, CardDefinition::kSize);
}

int CCardItem::GetCardGrade() {
    const uint32_t digit = static_cast<uint32_t>(host_ ? host_->GetId() : 0) / 10'000 % 10;
    return digit == 2 ? 2 : 1;
}

CardData CCardItem::GetInstanceData() {
    const ItemInstanceRecord record = Record();
    return record ? record.Card() : CardData();
}

const char* CCardItem::GetTipText(TipRequest* /*request*/, bool /*single_line*/, int32_t /*mode*/) {
    static TipBuffer buffer;
    const CardDefinition definition = GetDefinition();
    ItemHub* hub = Hub();
    if (!definition || !hub) return nullptr;

    std::string text;
    RichText out(text);
    out << tip::kNameOpen << GradeColor(definition.Grade()) << definition.Name() << Q(TipColor::kPlain) << NL
        << tip::kNameClose << kCardType;
    if (definition.ShowsBinding()) out << tip::kNameClose << (IsBound() ? tip::kBound : tip::kBindsOnPickup) << NL;
    if (definition.VanishesWhenRemoved()) out << kVanishes << NL;
    WriteAttributes(*hub, out);
    if (!definition.Description().empty()) out << NL << kDescriptionLabel << definition.Description() << NL;
    WritePartList(out);
    WritePrice(*hub, out);
    WriteServiceCountLine(*hub, host_, text, true);
    out << NL << Q(TipColor::kHighlight) << kNotice;
    WriteExpiryLines(*hub, host_, text);
    return buffer.Keep(text);
}

void CCardItem::WriteAttributes(ItemHub& hub, RichText& out) {
    const CardDefinition definition = GetDefinition();
    const Entries<AttributeEntry> attributes = definition.Attributes();
    bool first = true;
    for (int index = 0; index < attributes.size(); ++index) {
        const AttributeEntry entry = attributes[index];
        if (!entry.IsSet()) continue;
        // The card keeps the attribute as it is shown.
        const AttributeEntry shown = ShowInPlace(host_->GetDefinition(), attributes, index);
        if (std::exchange(first, false)) out << NL;
        out << tip::GradeTwo() << PaddedText(TextOrEmpty(hub.Haversack().GetAttributeName(shown.id)), kNameWidth)
            << kAttributeLead << AttributeValueWithUnit(shown, kPercent) << kAttributeClose;
    }
}

void CCardItem::WritePartList(RichText& out) {
    const CardDefinition definition = GetDefinition();
    int written = 0;
    for (int index = 0; index < CardDefinition::kPositionCount; ++index) {
        const char* part = FindEquipPartName(definition.Position(index));
        if (!part) continue;
        if (written == 0) {
            out << kPartListLabel;
        } else if (written % kPartsPerRow == 0) {
            out << tip::kRowBreak << std::string(kPartListIndent, ' ');
        } else {
            out << tip::kListSeparator;
        }
        out << part;
        ++written;
    }
    if (written > 0) out << NL;
}

void CCardItem::WritePrice(ItemHub& hub, RichText& out) {
    ITradeNPCSystem* trade = hub.GetItemServices().npc_trade;
    if (!trade || !host_) return;
    const uint32_t price = trade->GetSellPrice(host_);
    if (price > 0) {
        out << Q(TipColor::kPlain) << tip::kPriceLabel << static_cast<int64_t>(price) << tip::kEquipmentPriceSuffix
            << NL;
    } else if (GetDefinition().Price() > 0) {
        out << Q(TipColor::kPlain) << tip::kPriceLabel << GetDefinition().Price() << tip::kEquipmentPriceSuffix;
    }
}

}  // namespace orvandel::items
