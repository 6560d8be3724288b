/*
 * Supplies the pet's part of the shared item object: attaching, range-checked modes, and a value
 * and tooltip read from the host item.
 */
#include "items/pet_item.h"

#include "items/pet_tooltip.h"

namespace orvandel::items {

CPetItem::CPetItem(ItemHub& hub, int32_t item_id) {
    AttachNew(*this, hub, ItemKind::kPet, item_id);
}

void CPetItem::AttachHostItem(IHostItem* host_item, WritableBytes definition, int32_t count) {
    Attach(*this, host_item, definition, count, PetDefinition::kSize);
}

// Ignores a mode outside 0 to 2; the unsigned cast turns -1 into a huge number, so one comparison
// covers both ends.
void CPetItem::SetMode(int32_t mode) {
    if (static_cast<uint32_t>(mode) <= 2) mode_ = mode;
}

void CPetItem::SetSubMode(int32_t mode) {
    if (static_cast<uint32_t>(mode) <= 3) sub_mode_ = mode;
}

// A value of 0 in the record counts as unset, and the definition's default replaces it.
int CPetItem::GetInstanceShort92() {
    const PetData pet = PetData::Of(Record());
    if (pet && pet.InstanceValue() != 0) return pet.InstanceValue();
    return PetDefinition(Definition()).DefaultInstanceValue();
}

const char* CPetItem::GetTipText(TipRequest* request, bool single_line, int32_t /*mode*/) {
    ItemHub* hub = Hub();
    return hub && host_ ? GetPetTipText(*hub, *host_, request, single_line) : nullptr;
}

}  // namespace orvandel::items
