#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct lua_State;

namespace orvandel::host {

/// A value that a module passes to the UI: nil, a boolean, a number or a GBK text.
using ScriptValue = std::variant<std::monostate, bool, double, std::string>;

/// The values of a variadic call whose format is an argument list, such as "0, %d,'%s'". Each conversion takes one
/// value, and a literal is an argument too. The format is only parsed, so no text can turn into code.
std::vector<ScriptValue> TakeArguments(const char* format, va_list values);

/// As the arguments of a trace line.
std::string DescribeArguments(const std::vector<ScriptValue>& values);

void PushValue(lua_State* state, const ScriptValue& value);

/// A value on the Lua stack, in UTF-8: `nil`, `3`, `"text"`, or `{1, 2, name="x"}` with the names in order.
std::string DescribeLuaValue(lua_State* state, int index);

}  // namespace orvandel::host
