#include "framework/lua_call.h"

#include <lua.hpp>

#include <cstdlib>
#include <stdexcept>

#include "framework/numbers.h"

namespace orvandel {

int LuaCall::Count() const {
    return lua_gettop(state_);
}

bool LuaCall::Has(int index) const {
    return index != 0 && std::abs(index) <= Count();
}

bool LuaCall::IsNil(int index) const {
    return !Has(index) || lua_isnil(state_, index);
}

bool LuaCall::IsNumber(int index) const {
    return Has(index) && lua_isnumber(state_, index) != 0;
}

bool LuaCall::IsText(int index) const {
    return Has(index) && lua_isstring(state_, index) != 0;
}

bool LuaCall::IsBool(int index) const {
    return Has(index) && lua_isboolean(state_, index);
}

bool LuaCall::IsTable(int index) const {
    return Has(index) && lua_istable(state_, index);
}

double LuaCall::Number(int index) const {
    return Has(index) ? lua_tonumber(state_, index) : 0;
}

int32_t LuaCall::Int(int index) const {
    return Saturate<int32_t>(Number(index));
}

int64_t LuaCall::Int64(int index) const {
    return Saturate<int64_t>(Number(index));
}

bool LuaCall::Bool(int index) const {
    return Has(index) && lua_toboolean(state_, index) != 0;
}

const char* LuaCall::Text(int index) const {
    return Has(index) ? lua_tostring(state_, index) : nullptr;
}

void LuaCall::MakeRoom() {
    if (lua_checkstack(state_, 1) == 0) throw std::length_error("the Lua stack is full");
}

void LuaCall::Push(std::nullptr_t) {
    MakeRoom();
    lua_pushnil(state_);
}

void LuaCall::Push(bool value) {
    MakeRoom();
    lua_pushboolean(state_, value ? 1 : 0);
}

void LuaCall::Push(double value) {
    MakeRoom();
    lua_pushnumber(state_, value);
}

void LuaCall::Push(const char* text) {
    MakeRoom();
    lua_pushstring(state_, text);
}

void LuaCall::Push(std::string_view text) {
    MakeRoom();
    lua_pushlstring(state_, text.empty() ? "" : text.data(), text.size());
}

void LuaCall::PushNewTable() {
    MakeRoom();
    lua_newtable(state_);
}

void LuaCall::SetMetatable() {
    if (IsTable(-1) && IsTable(-2)) lua_setmetatable(state_, -2);
}

void LuaCall::StoreField() {
    constexpr int kTable = -3;
    constexpr int kKey = -2;
    if (IsTable(kTable) && !IsNil(kKey)) {
        lua_rawset(state_, kTable);
    } else {
        lua_pop(state_, 2);
    }
}

}  // namespace orvandel
