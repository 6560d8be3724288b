/*
 * Recognises fashion that carries embroidery and builds the question shown when such a piece has
 * expired. The text is put together from an opening, one bracketed gem name for each embroidered
 * hole with a known attribute, and a closing question.
 */
#include "inventory/fashion/expired_fashion.h"

#include <algorithm>

#include "framework/format.h"
#include "framework/ui.h"
#include "inventory/fashion/fashion_attributes.h"
#include "sdk/modules/haversack.h"
#include "sdk/modules/items.h"

namespace orvandel::inventory {
namespace {

constexpr HiddenText kOpening = "该时装已过期，销毁后将返还："_hidden;
constexpr HiddenText kClosing = "是否销毁？"_hidden;
constexpr HiddenText kCaption = "时装过期"_hidden;
constexpr size_t kColorCodeSize = 4;

bool IsFashion(IHostItem* item) {
    return item && item->GetKind() == ItemKind::kEquipment && DefinitionOf<EquipDefinition>(item).IsFashion();
}

bool IsEmbroidered(const FashionHole& hole) {
    return hole.GetState() == FashionHole::State::kEmbroidered;
}

/// Puts brackets between a coloured name and its two codes.
void AppendBracketed(std::string& text, std::string_view colored) {
    // A name of eight bytes or fewer has nothing between its codes and is left out. "/C34Ring/C00"
    // has 12 bytes, so the name takes 12 - 8 = 4 and the result is "/C34【Ring】/C00".
    if (colored.size() <= 2 * kColorCodeSize) return;
    const size_t name_size = colored.size() - 2 * kColorCodeSize;
    AppendFormat(text, "%s【%s】%s"_hidden, colored.substr(0, kColorCodeSize),
                 colored.substr(kColorCodeSize, name_size), colored.substr(kColorCodeSize + name_size));
}

}  // namespace

bool IsEmbroideredFashion(IHostItem* item) {
    const ItemInstanceRecord record = RecordOf(item);
    // The layout is checked before the holes are read as equipment data.
    return IsFashion(item) && record.GetLayout() != ItemInstanceRecord::Layout::kCommon &&
           std::ranges::any_of(record.Equip().FashionHoles(), IsEmbroidered);
}

void ShowExpiredFashionDialog(IHaversack& hub, const Ui& ui, IHostItem* item) {
    if (!IsFashion(item)) return;
    std::string text(kOpening.View());
    for (const FashionHole hole : RecordOf(item).Equip().FashionHoles()) {
        // The id is 0 for a hole without embroidery and for an attribute without a gem, so both
        // are skipped.
        const int32_t gem_id = IsEmbroidered(hole) ? FashionGemOf(hole.Attribute()) : 0;
        if (gem_id != 0) AppendBracketed(text, hub.GetColoredItemNameText(gem_id));
    }
    text += kClosing.View();
    ui.ShowMessageBox({.text = text.c_str(), .caption = kCaption, .style = BoxStyle::kExpiredItem});
}

}  // namespace orvandel::inventory
