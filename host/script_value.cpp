#include "host/script_value.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

#include "framework/lua_call.h"
#include "framework/text.h"
#include "host/trace.h"

namespace orvandel::host {
namespace {

constexpr std::string_view kSeparators = ", ";
constexpr int kMaxTableDepth = 8;

std::string_view TakeUntil(std::string_view& text, size_t end) {
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(taken.size());
    return taken;
}

double TakeSigned(va_list* values, bool wide) {
    return wide ? static_cast<double>(va_arg(*values, long long)) : va_arg(*values, int);
}

double TakeUnsigned(va_list* values, bool wide) {
    return wide ? static_cast<double>(va_arg(*values, unsigned long long)) : va_arg(*values, unsigned);
}

ScriptValue TakeConverted(std::string_view conversion, va_list* values) {
    const bool wide = conversion.find("ll") != std::string_view::npos;
    // The letter after the flags, the width, the precision and the length says what the value is.
    const size_t letter = conversion.find_first_not_of("-+ #0123456789.hl", 1);
    switch (letter == std::string_view::npos ? 'u' : conversion[letter]) {
        case 's': return std::string(TextOrEmpty(va_arg(*values, const char*)));
        case 'f':
        case 'g': return va_arg(*values, double);
        case 'd': return TakeSigned(values, wide);
        default: return TakeUnsigned(values, wide);
    }
}

ScriptValue ValueOfWord(std::string_view word, bool quoted, va_list* values) {
    // A percent sign written twice is text, and takes no value.
    if (word == "%%") return std::string("%");
    if (word.starts_with('%')) return TakeConverted(word, values);
    if (quoted) return std::string(word);
    if (word == "nil") return {};
    if (word == "true" || word == "false") return word == "true";
    return std::strtod(std::string(word).c_str(), nullptr);
}

std::string DescribeAt(lua_State* state, int index, int depth);

std::string DescribeTable(lua_State* state, int index, int depth) {
    const auto length = static_cast<int>(lua_objlen(state, index));
    std::vector<std::string> entries(length, "nil");
    for (lua_pushnil(state); lua_next(state, index) != 0; lua_pop(state, 1)) {
        const int top = lua_gettop(state);
        const std::string value = DescribeAt(state, top, depth + 1);
        const bool numbered = lua_type(state, -2) == LUA_TNUMBER;
        const int position = numbered ? LuaCall(state).Int(-2) : 0;
        if (position >= 1 && position <= length) {
            entries[position - 1] = value;
        } else if (lua_type(state, -2) == LUA_TSTRING) {
            entries.push_back(lua_tostring(state, -2) + ("=" + value));
        } else {
            entries.push_back("[" + DescribeAt(state, top - 1, depth + 1) + "]=" + value);
        }
    }
    std::sort(entries.begin() + length, entries.end());

    std::string text;
    for (const std::string& entry : entries) text += (text.empty() ? "" : ", ") + entry;
    return "{" + text + "}";
}

std::string DescribeAt(lua_State* state, int index, int depth) {
    std::string text;
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN: Describe(text, lua_toboolean(state, index) != 0); break;
        case LUA_TNUMBER: Describe(text, lua_tonumber(state, index)); break;
        case LUA_TSTRING: Describe(text, lua_tostring(state, index)); break;
        case LUA_TTABLE:
            return depth < kMaxTableDepth && lua_checkstack(state, 4) != 0 ? DescribeTable(state, index, depth)
                                                                           : "{...}";
        default: return luaL_typename(state, index);
    }
    return text;
}

}  // namespace

std::vector<ScriptValue> TakeArguments(const char* format, va_list values) {
    va_list remaining;
    va_copy(remaining, values);
    std::vector<ScriptValue> arguments;
    std::string_view rest = TextOrEmpty(format);
    for (TakeUntil(rest, rest.find_first_not_of(kSeparators)); !rest.empty();
         TakeUntil(rest, rest.find_first_not_of(kSeparators))) {
        const char first = rest.front();
        const bool quoted = first == '\'' || first == '"';
        if (quoted) TakeUntil(rest, 1);
        const size_t end = quoted ? rest.find(first) : rest.starts_with("%%") ? 2 : rest.find_first_of(", %", 1);
        const std::string_view word = TakeUntil(rest, end);
        if (quoted) TakeUntil(rest, 1);
        arguments.push_back(ValueOfWord(word, quoted, &remaining));
    }
    va_end(remaining);
    return arguments;
}

std::string DescribeArguments(const std::vector<ScriptValue>& values) {
    std::string text;
    for (const ScriptValue& value : values) {
        if (!text.empty()) text += ", ";
        std::visit(
            [&]<class Value>(const Value& held) {
                if constexpr (std::is_same_v<Value, std::monostate>) {
                    text += "nil";
                } else {
                    Describe(text, held);
                }
            },
            value);
    }
    return text;
}

void PushValue(lua_State* state, const ScriptValue& value) {
    std::visit(
        [&]<class Value>(const Value& held) {
            if constexpr (std::is_same_v<Value, std::monostate>) {
                LuaCall(state).Push(nullptr);
            } else {
                LuaCall(state).Push(held);
            }
        },
        value);
}

std::string DescribeLuaValue(lua_State* state, int index) {
    return DescribeAt(state, index < 0 ? lua_gettop(state) + index + 1 : index, 0);
}

}  // namespace orvandel::host
