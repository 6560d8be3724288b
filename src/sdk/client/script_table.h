#pragma once

#include "sdk/plain_types.h"

struct lua_State;

namespace orvandel {

/// An array is a table whose keys are 1 to n.
enum class ScriptValueKind : int32_t { kNone = 0, kNumber = 1, kString = 2, kArray = 3, kTable = 4, kFunction = 5 };

/// Reads and writes Lua tables. `table` is a stack index, and the stack is left as it was.
class IScriptTable {
public:
    static constexpr int kTop = -1;
    static constexpr int kScriptFailed = -2;

    virtual void SetIntField(lua_State* state, const char* key, int32_t value, int table = kTop) = 0;
    virtual void SetBoolField(lua_State* state, const char* key, bool value, int table = kTop) = 0;
    virtual void SetStringField(lua_State* state, const char* key, const char* value, int table = kTop) = 0;
    virtual void SetFunctionField(lua_State* state, const char* key, int (*function)(lua_State*), int table = kTop) = 0;
    virtual void SetIndexNumber(lua_State* state, int32_t index, double value, int table = kTop) = 0;
    virtual void SetArrayText(lua_State* state, int32_t index, const char* value, int table = kTop) = 0;
    /// Copies the named fields of the global table `name`, with `key_prefix` before each key.
    virtual void FillFromGlobal(lua_State* state, const char* name, const char* key_prefix, int table = kTop) = 0;

    /// A missing field reads as 0, or as an empty text. A text is cut to fit and always terminated.
    virtual int32_t GetIntField(lua_State* state, const char* key, int table = kTop) = 0;
    virtual void GetStringField(lua_State* state, const char* key, char* buffer, int size, int table = kTop) = 0;

    /// The state of the UI scripts, on which the next two work.
    virtual lua_State* GetLuaState() = 0;
    /// Runs Lua source. Gives 0 or `kScriptFailed`.
    virtual int RunScript(const char* script) = 0;
    virtual ScriptValueKind GetTopKind() = 0;

protected:
    ~IScriptTable() = default;
};

}  // namespace orvandel
