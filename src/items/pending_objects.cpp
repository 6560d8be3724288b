#include "items/item_texts.h"

namespace orvandel::items {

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
