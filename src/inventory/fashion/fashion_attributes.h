#pragma once

#include <cstdint>

namespace orvandel {
class LuaCall;
}

// The attributes that are embroidered on fashion. An unknown key counts as the first of them.
namespace orvandel::inventory {

int32_t GetFashionAttrMaxValue(int32_t key);
/// The colour of a value, by how near it comes to the highest.
const char* FashionAttrColorCode(int32_t key, int32_t value);
/// The item that holds the attribute; 0 for an unknown key.
int32_t FashionGemOf(int32_t key);

int Fashion_Lua_GetFashionAttrColor(LuaCall& call);
int Fashion_Lua_GetFashinAttrMaxValue(LuaCall& call);

}  // namespace orvandel::inventory
