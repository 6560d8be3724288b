/*
 * Answers questions about fashion attributes from one fixed table: the highest value, the colour
 * of a value and the gem. The Lua functions wrap the first two and return null when the number of
 * arguments is wrong.
 */
#include "inventory/fashion/fashion_attributes.h"

#include <algorithm>

#include "framework/lua_call.h"

namespace orvandel::inventory {
namespace {

struct FashionAttribute {
    int32_t key;
    int32_t max;
    int32_t second_band;
    int32_t third_band;
    int32_t gem_id;
};

constexpr FashionAttribute kFashionAttributes[] = {
    {21, 120, 68, 100, 20721010}, {18, 120, 68, 100, 20721011},    {26, 60, 34, 50, 20721012},
    {25, 60, 34, 50, 20721013},   {5, 2000, 1140, 1670, 20721014}, {6, 3000, 1710, 2505, 20721015},
    {14, 100, 57, 83, 20721016},  {62, 160, 91, 134, 20721017},    {63, 240, 137, 200, 20721018},
};

// Never fails: an unknown key gets the first row, so its maximum reads as 120.
const FashionAttribute& AttributeOf(int32_t key) {
    const auto* found = std::ranges::find(kFashionAttributes, key, &FashionAttribute::key);
    return found == std::end(kFashionAttributes) ? kFashionAttributes[0] : *found;
}

}  // namespace

int32_t GetFashionAttrMaxValue(int32_t key) {
    return AttributeOf(key).max;
}

// For key 21, values up to 67 give /C34, 68 to 99 /C37, 100 to 119 /C40 and exactly 120 /C17. A
// value above the maximum falls back to /C34.
const char* FashionAttrColorCode(int32_t key, int32_t value) {
    const FashionAttribute& attribute = AttributeOf(key);
    if (value < attribute.second_band || value > attribute.max) return "/C34";
    if (value < attribute.third_band) return "/C37";
    return value < attribute.max ? "/C40" : "/C17";
}

// Compares the key again, because AttributeOf gives the first row for an unknown key.
int32_t FashionGemOf(int32_t key) {
    const FashionAttribute& attribute = AttributeOf(key);
    return attribute.key == key ? attribute.gem_id : 0;
}

int Fashion_Lua_GetFashionAttrColor(LuaCall& call) {
    return call.Count() == 2 ? call.Return(FashionAttrColorCode(call.Int(1), call.Int(2))) : call.Return(nullptr);
}

int Fashion_Lua_GetFashinAttrMaxValue(LuaCall& call) {
    return call.Count() == 1 ? call.Return(GetFashionAttrMaxValue(call.Int(1))) : call.Return(nullptr);
}

}  // namespace orvandel::inventory
