#include "items/base_item.h"

#include "items/base_item_tips.h"
#include "items/descriptions/item_description.h"
#include "items/descriptions/rich_text.h"

namespace orvandel::items {

CBaseItem::CBaseItem(ItemHub& hub, ItemKind kind, int32_t item_id) {
    // Only task items count their time limit down.
    if (AttachNew(*this, hub, kind, item_id) && kind == ItemKind::kTaskItem) JoinTimedListIfLimited(*this, hub);
}

void CBaseItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    ItemHub* hub = Hub();
    if (!host_item || !hub) return;
    const ItemKind kind = host_item->GetKind();
    if (!definition) definition = hub->GetDefinitionTable(kind).FindRow(kFallbackItemId);
    Attach(*this, host_item, definition, count, hub->Haversack().GetDefinitionRecordSize(kind));
}

void CBaseItem::DrawIcon(const CellDrawRecord& cell, int32_t draw_flags, int32_t /*cell_state*/,
                         ContainerId /*container*/, bool /*quick_draw*/, Color /*tint*/) {
    DrawPlainIcon(*this, cell, draw_flags, {.hides_count_in_trade_cells = true, .greys_expired = true});
}

const char* CBaseItem::GetTipText(TipRequest* request, bool /*single_line*/, int32_t /*mode*/) {
    // Each kind of text has a buffer of its own.
    static TipBuffer consumable_buffer;
    static TipBuffer task_buffer;
    static TipBuffer trump_buffer;
    static TipBuffer described_buffer;
    static TipBuffer spirit_buffer;

    ItemHub* hub = Hub();
    if (!host_ || !hub) return nullptr;
    std::string text;
    switch (host_->GetKind()) {
        case ItemKind::kConsumable:
        case ItemKind::kMaterial: WriteConsumableTip(*hub, *host_, text); return consumable_buffer.Keep(text);
        case ItemKind::kTaskItem: WriteGenericSections(*hub, host_, text); return task_buffer.Keep(text);
        case ItemKind::kTrumpActiveSkill:
        case ItemKind::kTrumpPassiveSkill:
        case ItemKind::kTrumpAttribute:
        case ItemKind::kPetSkill:
        case ItemKind::kTrumpSkill: WriteTrumpTip(*hub, *host_, text); return trump_buffer.Keep(text);
        case ItemKind::kPetEgg:
        case ItemKind::kTrump:
        case ItemKind::kTerritoryAnimal: WriteItemDescription(*hub, host_, text); return described_buffer.Keep(text);
        case ItemKind::kSpirit: WriteSpiritTip(*hub, request, text); return spirit_buffer.Keep(text);
        default: return nullptr;
    }
}

void CBaseItem::WriteSpiritTip(ItemHub& hub, TipRequest* request, std::string& text) const {
    constexpr int kSpiritSubtype = 221;
    const ConsumableDefinition definition(hub.GetDefinitionTable(ItemKind::kSpirit).FindRow(host_->GetId()));
    if (!definition) return;
    if (definition.Subtype() != kSpiritSubtype) {
        WriteDefaultSections(hub, host_, text);
        return;
    }
    const int answer = WriteSpiritItemDescription(hub, host_, text);
    if (request) request->SetOutputWord(answer);
}

}  // namespace orvandel::items
