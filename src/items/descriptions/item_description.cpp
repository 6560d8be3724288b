#include "items/descriptions/item_description.h"

#include "items/descriptions/description_texts.h"
#include "items/descriptions/rich_text.h"
#include "items/item_facts.h"
#include "sdk/client/item_partners.h"
#include "sdk/modules/items.h"

namespace orvandel::items {

void WriteItemNameLine(const char* name, ConsumableDefinition definition, std::string& text) {
    RichText out(text);
    out << tip::kNameOpen << GradeColor(definition.Grade());
    if (name) {
        out << name;
    } else {
        out << definition.Name();
    }
    out << Q(1) << NL << tip::kNameClose;
}

void WriteServiceCountLine(ItemHub& hub, IHostItem* item, std::string& text, bool own) {
    IItemCountService* counts = hub.GetItemServices().item_counts;
    if (!item || !counts) return;
    const int32_t count = counts->GetCount(item, own);
    if (count > 0) RichText(text) << NL << Q(6) << tip::kCounterLabel << count;
}

void WriteItemDescription(ItemHub& /*hub*/, IHostItem* /*item*/, std::string& /*text*/) {}
void WriteExpiryLines(ItemHub& /*hub*/, IHostItem* /*item*/, std::string& /*text*/) {}
void WriteRemainingTime(ItemHub& /*hub*/, int32_t /*expiry*/, std::string& /*text*/, bool /*show_expired*/) {}
void WriteGenericSections(ItemHub& /*hub*/, IHostItem* /*item*/, std::string& /*text*/) {}
void WriteDefaultSections(ItemHub& /*hub*/, IHostItem* /*item*/, std::string& /*text*/) {}
int WriteSpiritItemDescription(ItemHub& /*hub*/, IHostItem* /*item*/, std::string& /*text*/) {
    return 0;
}

}  // namespace orvandel::items
