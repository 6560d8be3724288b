#include "items/descriptions/equip_tooltip.h"

namespace orvandel::items {

const char* GetEquipTipText(ItemHub& /*hub*/, IEquipItem& /*item*/, const TipRequest* /*request*/, bool /*single_line*/,
                            EquipTipMode /*mode*/) {
    return nullptr;
}

}  // namespace orvandel::items
