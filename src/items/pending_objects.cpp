#include "items/item_factory.h"
#include "items/item_texts.h"

namespace orvandel::items {

IHostItem* CreateItemWithObject(ItemHub& hub, ItemKind kind, int32_t item_id) {
    IContainerManager* item_system = hub.GetItemServices().item_system;
    IHostItem* item = item_system ? item_system->CreateHostItem(kind, item_id) : nullptr;
    if (item) item->SetDefinition(hub.Haversack().GetItemDefinition(item_id), 0);
    return item;
}

const char* FindAttributeName(int32_t) {
    return nullptr;
}
const char* ItemTypeText(int32_t) {
    return "";
}
const char* FindItemSourceText(int) {
    return nullptr;
}
const char* GradeColor(int grade) {
    return kGradeColorCodes[grade];
}

}  // namespace orvandel::items
