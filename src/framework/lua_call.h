#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "framework/hidden_text.h"

struct lua_State;

namespace orvandel {

/// One call from a script: its arguments, counted from 1, and its results. Whatever the script passed, reading it
/// raises no Lua error; an argument that is missing or of another type reads as 0, false or null.
class LuaCall {
public:
    explicit LuaCall(lua_State* state) : state_(state) {}

    lua_State* State() const { return state_; }
    /// The number of values on the stack: the arguments, until something is pushed.
    int Count() const;

    bool IsNil(int index) const;
    /// As in Lua, a text that spells a number is a number, and a number is a text.
    bool IsNumber(int index) const;
    bool IsText(int index) const;
    bool IsBool(int index) const;
    bool IsTable(int index) const;

    double Number(int index) const;
    /// Without its fraction, and no further out than the type's limits. NaN is 0.
    int32_t Int(int index) const;
    int64_t Int64(int index) const;
    /// The low 32 bits, for a colour or half an id that a script may write signed or unsigned.
    uint32_t Bits32(int index) const { return static_cast<uint32_t>(Int64(index)); }
    /// Lua's truth: all but nil and false, 0 included.
    bool Bool(int index) const;
    /// Valid until the call returns.
    const char* Text(int index) const;

    void Push(std::nullptr_t);
    void Push(bool value);
    void Push(double value);
    /// Null is pushed as nil.
    void Push(const char* text);
    void Push(std::string_view text);
    void Push(HiddenText text) { Push(text.c_str()); }
    template <class Whole>
        requires(std::is_integral_v<Whole> || std::is_enum_v<Whole>)
    void Push(Whole value) {
        Push(static_cast<double>(value));
    }

    /// Pushes the results and gives their number: `return call.Return(count, name);`.
    template <class... Values>
    int Return(const Values&... values) {
        (Push(values), ...);
        return sizeof...(values);
    }

    void PushNewTable();
    /// Takes the table on top of the stack off it and makes it the metatable of the table below. Does nothing, and
    /// takes nothing, unless both are tables.
    void SetMetatable();
    /// Sets an entry of the table on top of the stack, past any metatable. Does nothing when no table is there.
    template <class Key, class Value>
    void SetField(const Key& key, const Value& value) {
        Return(key, value);
        StoreField();
    }

private:
    bool Has(int index) const;
    void MakeRoom();
    void StoreField();

    lua_State* state_;
};

}  // namespace orvandel
